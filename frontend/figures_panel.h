#pragma once

#include <QWidget>
#include <filesystem>

class QLabel;
class QPushButton;
class QTableWidget;

namespace figures {
struct ResultFigures;
}

namespace frontend {

// The result viewer's figures beside its images: every figure the batch tool's `render` prints for the
// loaded result, by its Japanese name with its unit and standard error, and the button that writes the
// lab report of that result and opens it in the desktop's browser.
class FiguresPanel : public QWidget {
    Q_OBJECT

  public:
    explicit FiguresPanel(QWidget* parent);

    // Reads the figures of a result file (with its side tallies and the data files beside it or in the
    // current directory) as `render` does and shows them; a result that cannot be read gives a warning.
    void Load(const std::filesystem::path& result);
    // Nothing shown, the report button off.
    void Clear();
    // Writes the report of the loaded result next to it (HTML and PDF), opens the page, says where.
    void Command_Report_Click();

    QLabel* Heading;
    // Two columns: the figure's name, and its value with its standard error and unit; the figure's key
    // is the name item's Qt::UserRole data.
    QTableWidget* Table;
    QLabel* Note;  // why a row shows n/a
    QPushButton* ReportButton;
    QLabel* ReportStatus;

  private:
    void ShowFigures(const figures::ResultFigures& result);
    QString Name(const std::string& key) const;

    std::filesystem::path result_;
};

}  // namespace frontend
