/*
 * Tests the window layer against the design's units and looks: twips to pixels at fifteen to one,
 * the sixteen-colour palette, design font names mapped to installed families and sized for a
 * 96-dot screen, fixed-size windows, centring and scrolling of windows larger than the screen, and
 * the program's event and ending calls. The font tests draw or lay out real text and inspect the
 * result, so they depend on the substitute fonts being installed. Each test builds its own widgets
 * on the single QApplication made by the test main.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRawFont>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/windows/colors.h"
#include "platform/windows/fonts.h"
#include "platform/windows/program.h"
#include "platform/windows/twips.h"
#include "platform/windows/window.h"

namespace {

TEST(TwipsTest, FifteenTwipsToThePixel) {
    struct Case {
        double twips;
        int pixels;
    };
    // Rounding is to the nearest pixel: 7/15 = 0.47 gives 0, 8/15 = 0.53 gives 1, 14505/15 = 967
    // exactly, and -30 gives -2.
    for (Case c :
         {Case{0, 0}, Case{15, 1}, Case{7, 0}, Case{8, 1}, Case{14505, 967}, Case{10020, 668}, Case{-30, -2}})
        EXPECT_EQ(platform::twips_to_pixels(c.twips), c.pixels) << c.twips << " twips";
    // The reverse conversion has no rounding to check: 967 × 15 = 14505.
    EXPECT_EQ(platform::pixels_to_twips(967), 14505);
}

TEST(TwipsTest, PlacesControlsInTheParentsClientArea) {
    QWidget form;
    QWidget control(&form);
    // Each twips value is divided by fifteen: 240 → 16, 6840 → 456, 10695 → 713 and 2775 → 185,
    // relative to the form's client area.
    platform::place(&control, 240, 6840, 10695, 2775);
    EXPECT_EQ(control.geometry(), QRect(16, 456, 713, 185));
}

TEST(PaletteTest, SixteenColours) {
    struct Case {
        int index;
        QColor color;
    };
    for (Case c : {Case{0, QColor(0, 0, 0)}, Case{1, QColor(0, 0, 128)}, Case{7, QColor(192, 192, 192)},
                   Case{8, QColor(128, 128, 128)}, Case{9, QColor(0, 0, 255)}, Case{10, QColor(0, 255, 0)},
                   Case{11, QColor(0, 255, 255)}, Case{12, QColor(255, 0, 0)}, Case{13, QColor(255, 0, 255)},
                   Case{14, QColor(255, 255, 0)}, Case{15, QColor(255, 255, 255)}})
        EXPECT_EQ(platform::palette_color(c.index), c.color) << "palette " << c.index;
    // Only indexes 0 to 15 are valid; one past either end throws instead of wrapping or clamping.
    EXPECT_THROW(platform::palette_color(16), std::out_of_range);
    EXPECT_THROW(platform::palette_color(-1), std::out_of_range);
}

TEST(FontsTest, DesignNamesMapToInstalledSubstitutes) {
    struct Case {
        const char* name;
        const char* family;
    };
    for (Case c : {Case{"HG丸ｺﾞｼｯｸM-PRO", "MotoyaLMaru"}, Case{"ＭＳ ゴシック", "VL Gothic"},
                   Case{"ＭＳ Ｐゴシック", "IPAPGothic"}, Case{"メイリオ", "IPAPGothic"},
                   Case{"Times New Roman", "Liberation Serif"}, Case{"Century", "C059"}}) {
        EXPECT_EQ(platform::substitute_family(c.name), QString::fromLatin1(c.family)) << c.name;
        // The substitute is really there: the font database gives that family (perhaps with its foundry,
        // "C059 [UKWN]"), not a fallback.
        EXPECT_EQ(QFontInfo(platform::design_font(c.name, 12)).family().section(QStringLiteral(" ["), 0, 0),
                  QString::fromLatin1(c.family))
            << c.name << " (is scripts/setup's font package installed?)";
    }
    // A name with no substitute passes through unchanged.
    EXPECT_EQ(platform::substitute_family("Arial"), QStringLiteral("Arial"));
}

// Ink pixels of one character drawn black on white, and how many of them have no ink at their mirror
// position about the middle of the ink's bounding box.
struct GlyphInk {
    int pixels = 0;
    int unmirrored = 0;
};

// Returns zero pixels when nothing is drawn: left stays 128 and right stays -1, so the counting
// loop never runs.
GlyphInk InkOf(const QFont& font, QChar c) {
    QImage image(128, 128, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 0, 128, 128), Qt::AlignCenter, QString(c));
    }
    // Anything darker than mid-grey counts as ink, so antialiased edges lighter than that are left
    // out.
    auto ink = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    int left = 128, right = -1;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            if (ink(x, y)) left = std::min(left, x), right = std::max(right, x);
    GlyphInk result;
    for (int y = 0; y < 128; ++y)
        for (int x = left; x <= right; ++x)
            if (ink(x, y)) {
                ++result.pixels;
                // The mirror is taken about the centre of the ink's horizontal extent: with left
                // 40 and right 60, x = 45 is checked against x = 55.
                result.unmirrored += !ink(left + right - x, y);
            }
    return result;
}

// The family of the font that draws a text, as a line laid out with that font picks it.
QString DrawingFamily(const QFont& font, const QString& text) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // Text drawn by a fallback font for some of its characters splits into more than one run, and
    // empty text gives no runs; both return an empty family, so the caller's comparison fails.
    return runs.size() == 1 ? runs.front().rawFont().familyName() : QString();
}

TEST(FontsTest, TheFixedPitchFontShowsSourceTextAsItCompiles) {
    // At the source list's size, one font draws ASCII and Japanese, a Japanese character two columns wide.
    const QFont font = platform::design_font("ＭＳ ゴシック", 14.25);
    for (const char* text : {"#include \"a.h\"", "表示"})
        EXPECT_EQ(DrawingFamily(font, QString::fromUtf8(text)), QStringLiteral("VL Gothic")) << text;
    const QFontMetricsF metrics(font);
    const double column = metrics.horizontalAdvance(QLatin1Char('0'));
    // Every printable ASCII character from space to tilde must advance exactly one column, the
    // width of '0'.
    for (char c = ' '; c <= '~'; ++c) EXPECT_EQ(metrics.horizontalAdvance(QLatin1Char(c)), column) << c;
    EXPECT_EQ(metrics.horizontalAdvance(QString::fromUtf8("表")), 2 * column);
    // Straight quotes are their own mirror image; a curly or slanted one (” for ") is not. Large, so that
    // the glyph is many pixels.
    const QFont large = platform::design_font("ＭＳ ゴシック", 48);
    for (char c : {'"', '\''}) {
        const GlyphInk ink = InkOf(large, QLatin1Char(c));
        // Checked first so that a glyph that drew nothing, or almost nothing, cannot pass the
        // mirror test by having too few pixels.
        ASSERT_GT(ink.pixels, 20) << c;
        // Fewer than one ink pixel in ten may lack a mirror partner; antialiasing alone leaves a
        // few.
        EXPECT_LT(ink.unmirrored, ink.pixels / 10) << c << " is drawn slanted or curled";
    }
}

TEST(FontsTest, PointSizesOfTheNinetySixDotScreen) {
    struct Case {
        double points;
        int pixels;
    };
    // Pixel size is points × 96 / 72: 12 → 16, 11.25 → 15, 14.25 → 19, 15.75 → 21 and 9 → 12.
    for (Case c :
         {Case{12, 16}, Case{11.25, 15}, Case{15.75, 21}, Case{14.25, 19}, Case{24, 32}, Case{9, 12}})
        EXPECT_EQ(platform::design_font("Times New Roman", c.points).pixelSize(), c.pixels) << c.points;
    // With the fourth argument true and the third false, the font comes out italic and not bold.
    QFont italic = platform::design_font("Times New Roman", 24, false, true);
    EXPECT_TRUE(italic.italic());
    EXPECT_FALSE(italic.bold());
}

TEST(FixedWindowTest, ClientSizeCaptionAndNoMinimiseOrMaximiseBox) {
    for (auto border : {platform::BorderStyle::FixedSingle, platform::BorderStyle::FixedDialog}) {
        QWidget window;
        platform::make_fixed_window(&window, QStringLiteral("任意フィルター設定"), 5535, 2565, border);
        // 5535 and 2565 twips divided by fifteen give the 369 × 171 client size.
        EXPECT_EQ(window.size(), QSize(369, 171));
        // Equal minimum and maximum sizes mean the user cannot resize the window.
        EXPECT_EQ(window.minimumSize(), window.maximumSize());
        EXPECT_EQ(window.windowTitle(), QStringLiteral("任意フィルター設定"));
        const Qt::WindowFlags flags = window.windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(window.isWindow(), true);
    }
}

TEST(FixedWindowTest, CentredOnTheScreen) {
    QWidget window;
    platform::make_fixed_window(&window, QStringLiteral("x"), 5535, 2565);
    platform::center_on_screen(&window);
    const QRect area = window.screen()->availableGeometry();
    // A tolerance of one pixel allows for integer halving when the difference in size is odd.
    EXPECT_LE(std::abs(window.geometry().center().x() - area.center().x()), 1);
    EXPECT_LE(std::abs(window.geometry().center().y() - area.center().y()), 1);
}

// A window of twice the screen's free area with a button in each corner and one hidden label.
struct LargeWindow {
    QWidget window;
    QPushButton* corners[4];
    QLabel* hidden;
    QSize design;

    // The buttons and the label are parented to the window, which deletes them, so the raw
    // pointers here are never freed directly.
    LargeWindow() {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        design = area.size() * 2;
        // The design size is converted to twips because make_fixed_window takes twips, the same
        // input as a form of that size.
        platform::make_fixed_window(&window, QStringLiteral("x"), design.width() * platform::kTwipsPerPixel,
                                    design.height() * platform::kTwipsPerPixel);
        const QPoint at[4] = {{0, 0},
                              {design.width() - 80, 0},
                              {0, design.height() - 30},
                              {design.width() - 80, design.height() - 30}};
        for (int k = 0; k < 4; ++k) {
            corners[k] = new QPushButton(QString::number(k), &window);
            corners[k]->setGeometry(QRect(at[k], QSize(80, 30)));
        }
        hidden = new QLabel(QStringLiteral("hidden"), &window);
        hidden->hide();
    }
};

TEST(FixedWindowTest, AWindowLargerThanTheScreenScrollsSoEveryControlStaysReachable) {
    LargeWindow w;
    // Centring is the step that fits the window to the screen and adds the scroll area, because
    // the window is larger than the available area.
    platform::center_on_screen(&w.window);
    const QRect area = w.window.screen()->availableGeometry();
    EXPECT_LE(w.window.width(), area.width());
    EXPECT_LE(w.window.height(), area.height());
    EXPECT_GE(w.window.y(), area.top());
    auto* scroll = w.window.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    w.window.show();
    // Waits until the window is really shown, so that visibility and mapped positions reflect the
    // final layout.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    for (QPushButton* button : w.corners) {
        // At its place on the page, and scrolled into the window's view when wanted.
        EXPECT_TRUE(button->isVisible());
        // Margins of zero scroll just far enough for the whole button to come into view.
        scroll->ensureWidgetVisible(button, 0, 0);
        const QRect shown(button->mapTo(&w.window, QPoint(0, 0)), button->size());
        EXPECT_TRUE(w.window.rect().contains(shown)) << button->text().toStdString();
    }
    // The far corner keeps its design coordinates: scrolling moves the page, not the controls on
    // it.
    EXPECT_EQ(w.corners[3]->pos(), QPoint(w.design.width() - 80, w.design.height() - 30));
    // Wrapping the controls in the scroll area must not make a hidden control visible.
    EXPECT_FALSE(w.hidden->isVisible());
}

TEST(FixedWindowTest, AWindowThatFitsKeepsItsControlsOnItself) {
    QWidget window;
    platform::make_fixed_window(&window, QStringLiteral("x"), 5535, 2565);
    auto* button = new QPushButton(QStringLiteral("b"), &window);
    platform::center_on_screen(&window);
    EXPECT_EQ(window.size(), QSize(369, 171));
    EXPECT_EQ(button->parentWidget(), &window);
    // A window that fits is not wrapped, so its controls keep it as their direct parent.
    EXPECT_EQ(window.findChild<QScrollArea*>(), nullptr);
}

TEST(ProgramTest, PendingEventsRunWhenAsked) {
    bool ran = false;
    // A zero-delay timer is only queued, so the flag is still false until queued events are
    // processed.
    QTimer::singleShot(0, [&ran] { ran = true; });
    platform::process_pending_events();
    EXPECT_TRUE(ran);
}

TEST(ProgramTest, EndingTheProgramHidesEveryWindow) {
    QWidget main_window, picker;
    main_window.show();
    picker.show();
    platform::end_program();
    EXPECT_FALSE(main_window.isVisible());
    EXPECT_FALSE(picker.isVisible());
}

TEST(ProgramTest, EndingTheProgramLeavesTheEventLoopWithItsStatus) {
    // The call is queued before exec because exec blocks; when the timer fires inside the loop,
    // end_program(3) makes exec return that status.
    QTimer::singleShot(0, [] { platform::end_program(3); });
    EXPECT_EQ(QApplication::exec(), 3);
}

}  // namespace
