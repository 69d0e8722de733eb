/*
 * Runs each spectrum-window test in a temporary directory holding copies of the shipped data, with
 * a shown Form2 and captured message boxes. The helpers drive the window with real mouse and key
 * events. Results are read back from the output file B_tubegen.dat and from pixels of the plot
 * image. SetUp must finish before any helper runs. TearDown destroys the window before the message
 * capture and then restores the directory.
 */
#include "spectrum_window_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <sstream>

#include "platform/windows/controls.h"
#include "platform/text/cp932.h"
#include "platform/windows/picture.h"
#include "tubegen/form1.h"

namespace tubegen_gui {

void SpectrumWindowTest::SetUp() {
    // An ASSERT inside SetUp only ends SetUp, so the checks that follow it stop the setup at the
    // first failure.
    ASSERT_TRUE(dir_.isValid());
    const QDir data(QStringLiteral(SHADOWBENCH_DATA));
    for (const QString& name : data.entryList({"Mus-shadowbench.dat", "*.ele", "*.mix"}, QDir::Files))
        ASSERT_TRUE(QFile::copy(data.filePath(name), dir_.filePath(name))) << name.toStdString();
    // Saved because the window reads and writes in the current directory, which TearDown puts
    // back.
    previous_dir_ = QDir::currentPath();
    QDir::setCurrent(dir_.path());
    QCoreApplication::setApplicationName(QStringLiteral("tubegen"));
    messages_ = std::make_unique<platform::MessageCapture>();
    form_ = std::make_unique<tubegen::Form2>(module_);
    form_->show();
    // The window is made active and exposed before any test runs, so synthetic key and mouse
    // events reach it.
    QApplication::setActiveWindow(form_.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
}

void SpectrumWindowTest::TearDown() {
    // Destroys the window first, so anything it does while closing happens while the capture still
    // exists.
    form_.reset();
    messages_.reset();
    QDir::setCurrent(previous_dir_);
}

void SpectrumWindowTest::Press(QWidget* button) {
    // Clicking a disabled control would do nothing, so this turns that into a failure.
    ASSERT_TRUE(button->isEnabled());
    // Clicks 8 pixels in from the left, at half height, so the point falls inside the control
    // whatever its width.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button->height() / 2));
}

void SpectrumWindowTest::Type(QWidget* box, const QString& text) {
    // The caller must pass a QLineEdit.
    auto* edit = static_cast<QLineEdit*>(box);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // One key event per character, carrying its text, as a keyboard or an input method delivers it; QTest's
    // own typing knows only ASCII.
    for (QChar c : text) {
        // A digit gets its own key code, so '7' gives Qt::Key_0 + 7. Every other character goes
        // out as Key_unknown, with the character as the event's text.
        QKeyEvent press(QEvent::KeyPress, c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_unknown,
                        Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
        QApplication::sendEvent(edit, &release);
    }
}

void SpectrumWindowTest::MoveMouse(double x, double y) {
    platform::Picture* picture = form_->Picture3;
    // to_widget maps a point in the plot's own coordinates to widget coordinates. The global
    // position is derived from that point.
    const QPointF at = picture->to_widget(QPointF(x, y));
    QMouseEvent move(QEvent::MouseMove, at, picture->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(picture, &move);
}

void SpectrumWindowTest::PressKey(Qt::Key key) {
    QWidget* focus = QApplication::focusWidget();
    // Falls back to the window when nothing has focus.
    QTest::keyClick(focus ? focus : form_.get(), key);
}

std::vector<std::string> SpectrumWindowTest::SpectrumFileLines() const {
    // Read in binary mode so the CR LF line ends reach the check below.
    std::ifstream in(dir_.filePath(QStringLiteral("B_tubegen.dat")).toStdString(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::vector<std::string> lines;
    std::string all = bytes.str();
    // Splits on CR LF and converts each line from CP932. Trailing bytes with no CR LF are recorded
    // as a failure and dropped.
    for (std::size_t start = 0; start < all.size();) {
        std::size_t end = all.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
        if (end == std::string::npos) break;
        lines.push_back(platform::from_cp932(all.substr(start, end - start)));
        start = end + 2;
    }
    return lines;
}

bool SpectrumWindowTest::SpectrumFileExists() const {
    return QFile::exists(dir_.filePath(QStringLiteral("B_tubegen.dat")));
}

QColor SpectrumWindowTest::PlotPixel(double x, double y) const {
    // Maps plot coordinates to a pixel of the plot's image, not of the widget.
    const QPointF p = form_->Picture3->to_pixels(QPointF(x, y));
    return form_->Picture3->image().pixelColor(p.toPoint());
}

int SpectrumWindowTest::CountPlotPixels(const QColor& color) const {
    const QImage& image = form_->Picture3->image();
    int n = 0;
    // Counts exact colour matches only, so antialiased edges in other shades do not count.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == color;
    return n;
}

int SpectrumWindowTest::TopmostPlotRow(const QColor& color) const {
    const QImage& image = form_->Picture3->image();
    // Scans rows from the top and returns the first row holding the colour, or −1 if no pixel has
    // it.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == color) return y;
    return -1;
}

void SpectrumWindowTest::AddFilter(const QString& file, const QString& thickness_mm) {
    Press(form_->Command4);
    tubegen::Form1* picker = form_->picker();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->isVisible());
    // The file name must match exactly one list item.
    const QList<QListWidgetItem*> items = picker->File1->findItems(file, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << file.toStdString();
    picker->File1->scrollToItem(items.front());
    // Scrolls the item into view first, so the centre of its rectangle lies inside the viewport
    // the click goes to.
    QTest::mouseClick(picker->File1->viewport(), Qt::LeftButton, Qt::NoModifier,
                      picker->File1->visualItemRect(items.front()).center());
    // The thickness is typed into the picker before its OK-style button is pressed, which needs
    // the button enabled.
    Type(picker->Text2, thickness_mm);
    Press(picker->Command1);
}

}  // namespace tubegen_gui
