#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "frontend/module1.h"

class QLabel;
class QPushButton;

namespace platform {
class InputError;
class TextBox;
}  // namespace platform

namespace frontend {

// The run start: the number of histories and the result name; "Go" writes "Phantom.dat" from them and the
// phantom settings, and starts the engine build that matches the grid setting.
class Form5 : public QWidget {
    Q_OBJECT

  public:
    explicit Form5(Module1& module);

    // Opened from the main window and from the phantom settings' "OK": an empty name, 100000000 histories.
    void Open();

    void Command1_Click();
    void Command2_Click();

    QLabel* Label4;
    platform::TextBox* Text2;
    QLabel* Label1;
    platform::TextBox* Text1;
    QLabel* Label8;
    QLabel* Label3;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label2;
    QPushButton* Command1;
    QPushButton* Command2;

  private:
    // The checks of "Go", each with its message; nothing is written or started unless all pass.
    bool NameAccepted();
    std::optional<double> AcceptedHistories();
    static QString SpectrumFileProblem(const platform::InputError& error);
    // An earlier result of that name is replaced only when the user says so.
    bool MayWriteResult(const QString& result);

    Module1& m_;
};

}  // namespace frontend
