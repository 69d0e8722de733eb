/*
 * Runs each viewer test in a scratch directory. SetUp switches the working directory there,
 * captures message boxes and shows the main form; TearDown destroys the form before the capture
 * and restores the directory. The helpers drive the result viewer as a user would: they press
 * buttons with the mouse, choose a listed file by clicking it and type key by key. Others read
 * back what the viewer drew by sampling pixels of its two pictures. SmallResult supplies a small
 * tally set with a diagonal and a few marked pixels.
 */
#include "viewer_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include "platform/windows/controls.h"
#include "platform/windows/picture.h"

namespace viewer_test {

void ViewerTest::SetUp() {
    // The caller's working directory is saved so TearDown can return to it after the tests work
    // inside dir_.
    previous_dir_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
    QCoreApplication::setApplicationName(QStringLiteral("shadowbench"));
    messages_ = std::make_unique<platform::MessageCapture>();
    module_ = std::make_unique<frontend::Module1>();
    form_ = std::make_unique<frontend::Form2>(*module_);
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
}

void ViewerTest::TearDown() {
    form_.reset();
    messages_.reset();
    std::filesystem::current_path(previous_dir_);
}

void ViewerTest::WriteResult(const std::string& name, const frontend::ResultTallies& tallies) {
    dir_.write(name, ResultFileBytes(tallies));
}

void ViewerTest::OpenViewer() {
    Press(form_->Command4);
    ASSERT_TRUE(viewer().isVisible());
}

void ViewerTest::ChooseFile(const QString& name) {
    frontend::Form1& v = viewer();
    // Exactly one exact match is required. The item is scrolled into view first so that its visual
    // rectangle lies inside the viewport the click goes to.
    const QList<QListWidgetItem*> found = v.File1->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString() << " is listed";
    v.File1->scrollToItem(found.front());
    QTest::mouseClick(v.File1->viewport(), Qt::LeftButton, Qt::NoModifier,
                      v.File1->visualItemRect(found.front()).center());
}

void ViewerTest::Load(const QString& name) {
    ChooseFile(name);
    Press(viewer().Command14);
}

void ViewerTest::Press(QWidget* button) {
    // A disabled button would ignore the click, so the test fails here instead of going on as if
    // it had been pressed.
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button->height() / 2));
}

void ViewerTest::Type(QWidget* box, const QString& text) {
    // Selecting all and pressing Delete clears the old text, so the box ends up holding only the
    // typed text, entered through key events.
    auto* edit = static_cast<QLineEdit*>(box);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void ViewerTest::PressEnter(QWidget* box) {
    QTest::keyClick(box, Qt::Key_Return);
}

void ViewerTest::MoveMouse(double y) {
    platform::Picture* picture = viewer().Picture1;
    // Picture coordinate (300, y) is mapped to widget pixels. The move is sent with no button
    // held.
    const QPointF at = picture->to_widget(QPointF(300, y));
    QMouseEvent move(QEvent::MouseMove, at, picture->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(picture, &move);
}

void ViewerTest::ClickImageArea(double y) {
    platform::Picture* picture = viewer().Picture1;
    QTest::mouseClick(picture, Qt::LeftButton, Qt::NoModifier, picture->to_widget(QPointF(300, y)).toPoint());
}

// Cell (i, j) of panel k is a 2 x 2 block, with panels 400 pixels apart. For k 2, i 3, j 4 the
// block starts at (405, 7). The result is -1 if the four pixels differ or the colour is not grey.
int ViewerTest::DrawnGrey(int k, int i, int j) const {
    const QImage& image = form_->form1().Picture1->image();
    const int left = 400 * (k - 1) + 2 * i - 1, top = 2 * j - 1;
    const QColor c = image.pixelColor(left, top);
    for (int dx = 0; dx < 2; ++dx)
        for (int dy = 0; dy < 2; ++dy)
            if (image.pixelColor(left + dx, top + dy) != c) return -1;
    if (c.red() != c.green() || c.red() != c.blue()) return -1;
    return c.red();
}

// Averages the x of the red pixels on row 0 and inverts x = 2r − 1. For example, red at 8, 9 and
// 10 gives a mean of 9 and row 5. The result is -1 when row 0 has no red.
int ViewerTest::ProfiledPeakRow() const {
    const QImage& image = form_->form1().Picture2->image();
    const QColor red(255, 0, 0);
    int sum = 0, count = 0;
    for (int x = 0; x < 400; ++x)
        if (image.pixelColor(x, 0) == red) {
            sum += x;
            ++count;
        }
    if (count == 0) return -1;
    // The peak of row r stands at x = 2r − 1.
    return static_cast<int>(std::lround((static_cast<double>(sum) / count + 1) / 2));
}

bool ViewerTest::NoProfileBelowTheTopEdge() const {
    const QImage& image = form_->form1().Picture2->image();
    const QColor red(255, 0, 0);
    // Every row is scanned, row 0 included, and the scan returns false at the first red pixel.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == red) return false;
    return true;
}

std::unique_ptr<frontend::ResultTallies> SmallResult() {
    auto t = std::make_unique<frontend::ResultTallies>();
    // Layer 1 gets 510 on its diagonal and 2000 at (5, 150). Layer 2 gets 253 at (50, 60), and 100
    // sits at rows 30 and 31 of column 40 in layers 1 and 2.
    for (int r = 1; r <= frontend::kPixels; ++r) t->image[1][r][r] = 510;
    t->image[1][5][150] = 2000;
    t->image[2][50][60] = 253;
    t->image[1][30][40] = 100;
    t->image[2][31][40] = 100;
    return t;
}

}  // namespace viewer_test
