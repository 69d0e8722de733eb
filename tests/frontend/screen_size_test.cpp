// The result viewer on the screen it is shown on: unchanged where it fits, scrolled where the screen is
// smaller (ctest runs this suite on a desktop's screen and again on a laptop's 1366 x 768), with every
// control reachable.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTableWidget>
#include <QTest>

#include "frontend/figures_panel.h"
#include "platform/windows/controls.h"
#include "platform/windows/picture.h"
#include "viewer_fixture.h"

namespace viewer_test {
namespace {

// The viewer's client area as built: its own 21390 x 11145 twips and the figures panel's 6000.
const QSize kViewerSize(1826, 743);

TEST_F(ViewerTest, OnThisScreenEveryControlOfTheViewerIsReachable) {
    OpenViewer();
    frontend::Form1& v = viewer();
    const QRect area = v.screen()->availableGeometry();
    auto* scroll = v.findChild<QScrollArea*>(QStringLiteral("window_scroll"));
    // Room for the window manager's frame and title bar.
    if (kViewerSize.width() <= area.width() - 16 && kViewerSize.height() <= area.height() - 40) {
        EXPECT_EQ(scroll, nullptr);
        EXPECT_EQ(v.size(), kViewerSize);
        return;
    }
    ASSERT_NE(scroll, nullptr) << "a viewer larger than the screen scrolls";
    EXPECT_LE(v.width(), area.width());
    EXPECT_LE(v.height(), area.height());
    QWidget* controls[] = {v.File1,    v.Command14, v.Command4,       v.Text2,
                           v.Command5, v.Command6,  v.Command1,       v.Picture1,
                           v.Text1,    v.Picture2,  v.Figures->Table, v.Figures->ReportButton};
    for (QWidget* control : controls) {
        scroll->ensureWidgetVisible(control, 0, 0);
        const QRect shown(control->mapTo(&v, QPoint(0, 0)), control->size());
        EXPECT_TRUE(v.rect().contains(shown))
            << control->metaObject()->className() << " at " << shown.x() << "," << shown.y();
    }
}

}  // namespace
}  // namespace viewer_test
