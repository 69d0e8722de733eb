#pragma once

#include <QObject>
#include <QUrl>
#include <vector>

namespace viewer_test {

// Takes the place of the desktop's browser for file URLs while it lives: notes every URL it is asked to
// open.
class UrlCatcher : public QObject {
    Q_OBJECT

  public:
    UrlCatcher();
    ~UrlCatcher() override;

    std::vector<QUrl> opened;

  public slots:
    void Open(const QUrl& url) { opened.push_back(url); }
};

}  // namespace viewer_test
