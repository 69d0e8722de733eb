/*
 * Drives the spectrum window through the fixture's simulated mouse and keyboard, then checks what
 * a user would see: box texts, enabled states, the pixel colours of Picture3's plot and Picture1's
 * filter list, the captured message boxes, and the spectrum file in the working directory. Most
 * tests first press Command1 to compute a spectrum, because the later buttons and the mouse
 * read-out depend on one existing. Refusal tests take a WindowState snapshot with StateOf before
 * the action and compare it afterwards with ExpectUnchanged. Expected numbers are derived from
 * module_'s fields (Spectrum, SpectrumMax, N, filters) rather than fixed in the test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "platform/windows/controls.h"
#include "platform/text/number_pattern.h"
#include "platform/windows/objects.h"
#include "platform/windows/picture.h"
#include "spectrum_window_fixture.h"
#include "tubegen/form1.h"

namespace tubegen_gui {
namespace {

// Exact RGB values: PlotPixel and CountPlotPixels compare whole colours, so a pixel of any other
// shade is not counted as curve, frame or grid.
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kBlack(0, 0, 0);
const QColor kGrey(128, 128, 128);
const QColor kWhite(255, 255, 255);
const QColor kLightYellow(255, 255, 192);

// Read from the Active group's Text role; the window recolours Text8 and Text9 with the pen of the
// latest curve, as the blue-overlay test checks.
QColor TextColor(const QWidget* w) {
    return w->palette().color(QPalette::Active, QPalette::Text);
}

// The Base role is the box background, which ticking Check2 switches between white and light
// yellow for Text2.
QColor BackColor(const QWidget* w) {
    return w->palette().color(QPalette::Base);
}

TEST_F(SpectrumWindowTest, StartsWithTheDefaultsAndAnEmptyFrame) {
    EXPECT_EQ(form_->windowTitle(), QStringLiteral(" X-ray spectrum by Tucker's formula "));
    EXPECT_EQ(form_->size(), QSize(967, 668));
    EXPECT_EQ(form_->Text1->text(), QStringLiteral("100"));
    EXPECT_EQ(form_->Text5->text(), QStringLiteral("12"));
    EXPECT_EQ(form_->Text2->text(), QStringLiteral("2.5"));
    EXPECT_EQ(form_->Text3->text(), QStringLiteral("0"));
    EXPECT_EQ(form_->Text4->text(), QStringLiteral("0"));
    EXPECT_TRUE(form_->Text13->text().isEmpty());
    EXPECT_FALSE(form_->Command7->isEnabled());
    EXPECT_FALSE(form_->Check2->isEnabled());
    EXPECT_TRUE(form_->Option7->isChecked());
    EXPECT_TRUE(form_->Option10->isChecked());
    EXPECT_TRUE(form_->Option13->isChecked());
    EXPECT_TRUE(form_->Option1->isChecked());
    EXPECT_EQ(TextColor(form_->Text8), kRed);
    EXPECT_FALSE(form_->Line6->isVisible());
    EXPECT_FALSE(form_->Line7->isVisible());
    // The two controls below the client area exist but lie out of sight.
    EXPECT_GE(form_->Frame3->y(), form_->height());
    EXPECT_GE(form_->Check1->y(), form_->height());

    // Plot user coordinates: the frame starts at x = 1000 and y = 100, each 0.5 keV bin is 15
    // units wide, so x = 1300 is 20 bins or 10 keV, and y runs down to 2100 at zero.
    EXPECT_EQ(PlotPixel(3250, 100), kBlack);   // the frame's top edge
    EXPECT_EQ(PlotPixel(1000, 1100), kBlack);  // its left edge
    EXPECT_EQ(PlotPixel(1300, 1000), kGrey);   // a 10 keV grid line
    EXPECT_EQ(PlotPixel(2000, 1100), kGrey);   // a horizontal grid line
    EXPECT_EQ(PlotPixel(2050, 1000), kWhite);
    EXPECT_EQ(CountPlotPixels(kRed), 0);
    // Axis texts: something is written where "Relative", "Photon" and "number" begin.
    platform::Picture* p = form_->Picture3;
    // Each anchor is scanned over a 30 × 20 pixel box to its lower right for any non-white pixel;
    // only the presence of ink is checked, not the glyphs.
    for (QPointF at : {QPointF(200, 500), QPointF(230, 700), QPointF(260, 900), QPointF(3750, 2250)}) {
        const QPoint px = p->to_pixels(at).toPoint();
        bool inked = false;
        for (int dy = 0; dy < 20 && !inked; ++dy)
            for (int dx = 0; dx < 30 && !inked; ++dx)
                inked = p->image().pixelColor(px + QPoint(dx, dy)) != kWhite;
        EXPECT_TRUE(inked) << "no text at " << at.x() << ", " << at.y();
    }
}

// The defaults are 100 kV, 12 degrees, 2.5 mm Al inherent filtration and no added filters, the
// values the header below repeats.
TEST_F(SpectrumWindowTest, DefaultComputationWritesTheSpectrumFileAndDrawsARedStaircase) {
    Press(form_->Command1);
    EXPECT_TRUE(messages_->messages().empty());

    const std::vector<std::string> lines = SpectrumFileLines();
    // Nine header lines and 301 data rows; row index 8 + k holds bin k at 0.5·k keV, so index 208
    // is bin 200 at 100.0 keV, the tube voltage, where the count is already zero.
    ASSERT_EQ(lines.size(), 310u);
    const std::vector<std::string> header = {
        "定電圧",
        " 管電圧 = 100 kV",
        " ターゲット角度 = 12度",
        " 固有ろ過 = 2.5 mmAl",
        " 付加フィルタ Al = 0 mm",
        " 付加フィルタ Cu = 0 mm",
        " 任意フィルタ(1) =  : 0 mm",
        " 任意フィルタ(2) =  : 0 mm",
        " 任意フィルタ(3) =  : 0 mm",
    };
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 9), header);
    EXPECT_EQ(lines[9], "0000.5  0.00000");
    EXPECT_EQ(lines[208], "0100.0  0.00000");
    EXPECT_EQ(lines[209], "0100.5  0.00000");

    // The staircase rises to the frame's top edge and no higher; the frame is drawn over it.
    const int frame_top = static_cast<int>(std::lround(form_->Picture3->to_pixels(QPointF(0, 100)).y()));
    const int top_red = TopmostPlotRow(kRed);
    EXPECT_GE(top_red, frame_top - 1);
    EXPECT_LE(top_red, frame_top + 2);
    EXPECT_EQ(PlotPixel(3250, 100), kBlack);
    EXPECT_GT(CountPlotPixels(kRed), 500);

    // Both half-value boxes use a fixed format with exactly three decimals.
    const QRegularExpression hvl(QStringLiteral("^[0-9]+\\.[0-9]{3}$"));
    EXPECT_TRUE(hvl.match(form_->Text9->text()).hasMatch()) << form_->Text9->text().toStdString();
    EXPECT_TRUE(hvl.match(form_->Text8->text()).hasMatch()) << form_->Text8->text().toStdString();
    EXPECT_EQ(TextColor(form_->Text9), kRed);
    EXPECT_EQ(TextColor(form_->Text8), kRed);
    EXPECT_TRUE(form_->Command7->isEnabled());
    EXPECT_TRUE(form_->Check2->isEnabled());
    // The display-mode options stay locked while a curve is on the plot; Command3 unlocks them
    // again.
    EXPECT_FALSE(form_->Option10->isEnabled());
    EXPECT_FALSE(form_->Option11->isEnabled());
    EXPECT_FALSE(form_->Option12->isEnabled());
    // Focus returns to the compute button once the computation has ended.
    EXPECT_EQ(QApplication::focusWidget(), form_->Command1);
}

// 160 kV is above 150 and is replaced by 150 both in the box and in the file's voltage line; 150
// kV is also the energy of the last bin.
TEST_F(SpectrumWindowTest, ClampedVoltageIsShownAndWritten) {
    Type(form_->Text1, QStringLiteral("160"));
    Press(form_->Command1);
    EXPECT_EQ(form_->Text1->text(), QStringLiteral("150"));
    ASSERT_GT(SpectrumFileLines().size(), 1u);
    EXPECT_EQ(SpectrumFileLines()[1], " 管電圧 = 150 kV");
}

// Option2 only changes the pen for the next curve: the red curve drawn first stays, and the second
// is added in blue.
TEST_F(SpectrumWindowTest, SecondCurveInBlueOverlaysAndClearingRemovesBoth) {
    Press(form_->Command1);
    Choose(form_->Option2);  // BLUE
    Type(form_->Text1, QStringLiteral("80"));
    Press(form_->Command1);
    EXPECT_GT(CountPlotPixels(kRed), 100);
    EXPECT_GT(CountPlotPixels(kBlue), 100);
    EXPECT_EQ(TextColor(form_->Text9), kBlue);
    // The cursor line Line6 takes the latest curve's colour.
    EXPECT_EQ(form_->Line6->color(), kBlue);

    // Command3 clears both curves, redraws the empty frame and undoes every state change the
    // computations made.
    Press(form_->Command3);
    EXPECT_EQ(CountPlotPixels(kRed), 0);
    EXPECT_EQ(CountPlotPixels(kBlue), 0);
    EXPECT_EQ(PlotPixel(3250, 100), kBlack);  // the empty frame again
    EXPECT_EQ(PlotPixel(1300, 1000), kGrey);
    EXPECT_TRUE(form_->Option10->isEnabled());
    EXPECT_TRUE(form_->Option11->isEnabled());
    EXPECT_TRUE(form_->Option12->isEnabled());
    EXPECT_FALSE(form_->Command7->isEnabled());
    EXPECT_FALSE(form_->Check2->isEnabled());
    EXPECT_TRUE(form_->Text8->text().isEmpty());
    EXPECT_TRUE(form_->Text9->text().isEmpty());
    EXPECT_EQ(module_.SpectrumMax, 0);
}

// Option12 sets display mode 3 and relabels the vertical axis before any computation.
TEST_F(SpectrumWindowTest, DisplayModeChangesTheAxisWordAndTheCurve) {
    Choose(form_->Option12);  // エネルギー
    EXPECT_EQ(form_->Label25->text(), QStringLiteral("相対エネルギー"));
    EXPECT_EQ(module_.DisplayMode, 3);
    Press(form_->Command1);
    // The energy form peaks higher in energy than the photon numbers.
    int peak = 2;
    for (int k = 2; k <= 300; ++k)
        if (module_.Spectrum[k] > module_.Spectrum[peak]) peak = k;
    EXPECT_DOUBLE_EQ(module_.Spectrum[peak], module_.SpectrumMax);
    // Bin k lies at 0.5·k keV, so in this mode its value is energy times photon count N[k]; bin
    // 100, for instance, holds 50 · N[100]. The highest bin must equal SpectrumMax.
    EXPECT_DOUBLE_EQ(module_.Spectrum[peak], 0.5 * peak * module_.N[peak]);
    Press(form_->Command3);
    Choose(form_->Option11);
    EXPECT_EQ(form_->Label25->text(), QStringLiteral("相対照射線量"));
    Choose(form_->Option10);
    EXPECT_EQ(form_->Label25->text(), QStringLiteral("相対光子数"));
}

// Ticking Check1 makes the next curve the scale for the curves after it.
TEST_F(SpectrumWindowTest, ReferenceSpectrumScalesTheLaterCurves) {
    Choose(form_->Check1);  // below the client area, reached here as by the keyboard
    Press(form_->Command1);
    EXPECT_FALSE(form_->Check1->isChecked());
    EXPECT_FALSE(form_->Check1->isEnabled());
    // ReferenceState reaches 2 once the reference curve is computed, and Check1 is then cleared
    // and locked.
    EXPECT_EQ(module_.ReferenceState, 2);
    const double reference = module_.SpectrumMax;
    EXPECT_EQ(module_.ReferenceMax, reference);

    // A 60 kV curve is softer than the 100 kV reference, so with the reference's maximum kept as
    // SpectrumMax all its values stay below it.
    Type(form_->Text1, QStringLiteral("60"));
    Press(form_->Command1);
    EXPECT_EQ(module_.SpectrumMax, reference);  // the softer curve keeps the first one's scale
    double highest = 0;
    for (double v : module_.Spectrum) highest = std::max(highest, v);
    EXPECT_LT(highest, reference);

    Press(form_->Command3);
    EXPECT_EQ(module_.ReferenceState, 0);
    EXPECT_TRUE(form_->Check1->isEnabled());
}

// Computing first and then deleting the file lets SpectrumFileExists show that the refused
// computation wrote nothing.
TEST_F(SpectrumWindowTest, MatchingWithoutMeasuredHvlOnlyShowsTheMessage) {
    Press(form_->Command1);
    ASSERT_TRUE(QFile::remove(dir_.filePath(QStringLiteral("B_tubegen.dat"))));
    Choose(form_->Check2);
    EXPECT_EQ(BackColor(form_->Text2), kLightYellow);
    EXPECT_EQ(module_.MatchFlag, 1);
    // Snapshot taken with matching already on, so the refusal can be shown to leave the plot pixel
    // for pixel.
    const QImage before = form_->Picture3->image();

    Press(form_->Command1);
    ASSERT_EQ(messages_->texts(), std::vector<QString>{QStringLiteral("実測半価層を入力して下さい")});
    EXPECT_EQ(messages_->messages()[0].title, QStringLiteral("tubegen"));
    EXPECT_EQ(messages_->messages()[0].icon, platform::MessageIcon::Warning);
    EXPECT_FALSE(SpectrumFileExists());
    EXPECT_EQ(form_->Picture3->image(), before);
    EXPECT_TRUE(form_->Command1->isEnabled());
    // The spectrum was cleared before the refusal: the read-out shows 0 until the next computation.
    MoveMouse(2500, 1000);
    EXPECT_EQ(form_->Text7->text(), QStringLiteral("0.000"));

    Choose(form_->Check2);  // cleared again
    EXPECT_EQ(BackColor(form_->Text2), kWhite);
    EXPECT_EQ(module_.MatchFlag, 0);
}

TEST_F(SpectrumWindowTest, MatchingMovesTheInherentFiltrationToTheMeasuredHvl) {
    Press(form_->Command1);
    Choose(form_->Check2);
    Type(form_->Text13, QStringLiteral("3"));
    Press(form_->Command1);
    EXPECT_TRUE(messages_->messages().empty());
    EXPECT_NE(form_->Text2->text(), QStringLiteral("2.5"));
    EXPECT_EQ(form_->Text2->text().section('.', 1).size(), 3);  // "0.000"
    EXPECT_NEAR(form_->Text9->text().toDouble(), 3.0, 0.01);
    ASSERT_GT(SpectrumFileLines().size(), 3u);
    EXPECT_EQ(SpectrumFileLines()[3], " 固有ろ過 = " + form_->Text2->text().toStdString() + " mmAl");
    EXPECT_TRUE(form_->Check2->isChecked());
}

// Each case types one bad value, expects exactly its message and no file, curve or enabled
// Command7, then clears the plot and puts Text3, Text4 and Text5 back to their defaults so the
// next case starts from the default state.
TEST_F(SpectrumWindowTest, ComputationErrorsAreShownAndWriteNothing) {
    struct Case {
        QWidget* box;
        QString text;
        QString message;
    };
    const Case cases[] = {
        {form_->Text4, QStringLiteral("100000"),
         QStringLiteral("スペクトルの光子数がすべて 0 です。フィルタが厚すぎます。")},
        {form_->Text5, QStringLiteral("0"),
         QStringLiteral("ターゲット角度の正接が正になりません。ターゲット角度を確かめて下さい。")},
        // A character that the file's code page has no form for.
        {form_->Text3, QStringLiteral("0 ☃"),
         QStringLiteral("入力欄に Shift-JIS で書けない文字があります。")},
    };
    for (const Case& c : cases) {
        Type(c.box, c.text);
        Press(form_->Command1);
        ASSERT_EQ(messages_->texts(), std::vector<QString>{c.message}) << c.text.toStdString();
        EXPECT_FALSE(SpectrumFileExists());
        EXPECT_EQ(CountPlotPixels(kRed), 0);
        EXPECT_FALSE(form_->Command7->isEnabled());
        EXPECT_TRUE(form_->Command1->isEnabled());
        messages_->clear();
        Press(form_->Command3);
        Type(form_->Text3, QStringLiteral("0"));
        Type(form_->Text4, QStringLiteral("0"));
        Type(form_->Text5, QStringLiteral("12"));
    }
}

// What a refused computation must leave as it was: the boxes, the curves and the spectrum file.
struct WindowState {
    // The eight box texts in StateOf's fixed order: the five inputs, both half-value results, then
    // the measured value.
    std::vector<QString> boxes;
    QImage plot;
    QImage filter_list;
    std::string file;
};

WindowState StateOf(const tubegen::Form2& f, const QString& spectrum_file) {
    WindowState s;
    for (const platform::TextBox* box :
         {f.Text1, f.Text5, f.Text2, f.Text3, f.Text4, f.Text9, f.Text8, f.Text13})
        s.boxes.push_back(box->text());
    s.plot = f.Picture3->image();
    s.filter_list = f.Picture1->image();
    QFile file(spectrum_file);
    // A file that cannot be opened leaves `file` empty, so having no file both before and after
    // also counts as unchanged.
    if (file.open(QIODevice::ReadOnly)) s.file = file.readAll().toStdString();
    return s;
}

void ExpectUnchanged(const WindowState& before, const WindowState& after, const QString& what) {
    EXPECT_EQ(after.boxes, before.boxes) << what.toStdString();
    EXPECT_TRUE(after.plot == before.plot) << what.toStdString() << ": the plot changed";
    EXPECT_TRUE(after.filter_list == before.filter_list) << what.toStdString() << ": the filter list changed";
    EXPECT_EQ(after.file, before.file) << what.toStdString() << ": the spectrum file changed";
}

// The ASSERT returns only from this helper; the calling test goes on after a wrong message count.
void ExpectOneWarning(const platform::MessageCapture& messages, const QString& text) {
    ASSERT_EQ(messages.texts(), std::vector<QString>{text});
    EXPECT_EQ(messages.messages()[0].title, QStringLiteral("tubegen"));
    EXPECT_EQ(messages.messages()[0].icon, platform::MessageIcon::Warning);
}

TEST_F(SpectrumWindowTest, SoftBeamWithoutFiltrationShowsAPositiveHvl) {
    Type(form_->Text1, QStringLiteral("20"));
    Type(form_->Text2, QStringLiteral("0"));
    // Both inherent filtration and added filters are zero here, so the half value falls inside the
    // first aluminium step.
    Press(form_->Command1);
    EXPECT_TRUE(messages_->messages().empty());
    // One 0.1 mm step already halves this beam: 50 % lies between no aluminium and that step.
    EXPECT_EQ(form_->Text9->text(), QStringLiteral("0.045"));
    EXPECT_GT(form_->Text8->text().toDouble(), 0);
}

// Each case sets one thickness box to -1 after a successful computation and expects a warning
// naming that box's caption, with boxes, plot, filter list and file as they were; the box's old
// text is typed back afterwards.
TEST_F(SpectrumWindowTest, NegativeThicknessIsRefusedNamingTheBox) {
    Press(form_->Command1);
    const QString file = dir_.filePath(QStringLiteral("B_tubegen.dat"));
    struct Case {
        platform::TextBox* box;
        QString caption;
    };
    const Case cases[] = {{form_->Text2, QStringLiteral("固有ろ過（AL当量）")},
                          {form_->Text3, QStringLiteral("アルミ付加フィルタ")},
                          {form_->Text4, QStringLiteral("銅付加フィルタ")}};
    for (const Case& c : cases) {
        const QString typed = c.box->text();
        Type(c.box, QStringLiteral("-1"));
        messages_->clear();
        const WindowState before = StateOf(*form_, file);
        Press(form_->Command1);
        ExpectOneWarning(*messages_,
                         QStringLiteral("「") + c.caption +
                             QStringLiteral("」に負の値は使えません。0 以上の厚さを入力して下さい。"));
        ExpectUnchanged(before, StateOf(*form_, file), c.caption);
        EXPECT_TRUE(form_->Command1->isEnabled());
        Type(c.box, typed);
    }
}

TEST_F(SpectrumWindowTest, MatchingBelowTheUnfilteredHvlIsRefused) {
    Press(form_->Command1);
    Choose(form_->Check2);
    const QString file = dir_.filePath(QStringLiteral("B_tubegen.dat"));
    // Non-numeric text and values below the unfiltered half-value layer get the same refusal, and
    // Check2 stays ticked.
    for (const char* measured : {"abc", "0", "0.01"}) {
        Type(form_->Text13, QString::fromLatin1(measured));
        messages_->clear();
        const WindowState before = StateOf(*form_, file);
        Press(form_->Command1);
        // 100 kV without inherent filtration has an aluminium layer of 0.077 mm with the shipped data.
        ExpectOneWarning(*messages_,
                         QStringLiteral("実測半価層が、固有ろ過なしでこの管球が出す半価層（0.077 mm "
                                        "AL）より小さいため、合致させられません。実測値を確かめて下さい。"));
        ExpectUnchanged(before, StateOf(*form_, file), QString::fromLatin1(measured));
        EXPECT_TRUE(form_->Check2->isChecked());
    }
}

TEST_F(SpectrumWindowTest, PickerRefusesANegativeThickness) {
    Press(form_->Command1);
    const QString file = dir_.filePath(QStringLiteral("B_tubegen.dat"));
    const WindowState before = StateOf(*form_, file);
    // AddFilter leaves the picker open after the warning, so the retry below types into it
    // directly.
    AddFilter(QStringLiteral("Bone-ICRU.mix"), QStringLiteral("-1"));
    ExpectOneWarning(
        *messages_,
        QStringLiteral("フィルターの「厚さ」に負の値は使えません。0 以上の厚さを入力して下さい。"));
    EXPECT_TRUE(form_->picker()->isVisible());
    EXPECT_EQ(module_.filters.FilterCount, 0);
    ExpectUnchanged(before, StateOf(*form_, file), QStringLiteral("picker"));

    // Zero is a filter that lets everything through, and is taken.
    messages_->clear();
    Type(form_->picker()->Text2, QStringLiteral("0"));
    Press(form_->picker()->Command1);
    EXPECT_TRUE(messages_->messages().empty());
    EXPECT_EQ(module_.filters.FilterCount, 1);
}

TEST_F(SpectrumWindowTest, UnwritableSpectrumFileIsReportedAndEndsTheProgram) {
    // A directory with the spectrum file's name makes writing it fail; the result is one critical
    // message and the main window hidden.
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("B_tubegen.dat")));
    Press(form_->Command1);
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->messages()[0].icon, platform::MessageIcon::Critical);
    EXPECT_FALSE(form_->isVisible());
}

TEST_F(SpectrumWindowTest, ButtonsAreDisabledWhileAComputationRuns) {
    bool checked = false;
    // Runs at the computation's pending-event point, as a click waiting in the queue would.
    QTimer::singleShot(0, [&] {
        checked = true;
        EXPECT_TRUE(form_->computing());
        for (QWidget* b : {form_->Command1, form_->Command3, form_->Command4, form_->Command5})
            EXPECT_FALSE(b->isEnabled());
        form_->Command1->click();  // refused: disabled
        form_->Command1_Click();   // and a direct call is refused too
    });
    Press(form_->Command1);
    EXPECT_TRUE(checked);
    EXPECT_FALSE(form_->computing());
    for (QWidget* b : {form_->Command1, form_->Command3, form_->Command4, form_->Command5, form_->Command7})
        EXPECT_TRUE(b->isEnabled());
    EXPECT_EQ(CountPlotPixels(kRed) > 0, true);
}

TEST_F(SpectrumWindowTest, MouseReadOutAtTheBinEdges) {
    Press(form_->Command1);
    // x = 2500 is the right edge of bin 100 (50.0 keV); a unit further lies in bin 101.
    ASSERT_EQ(form_->Picture3->to_user(form_->Picture3->to_pixels(QPointF(2500, 1000))).x(), 2500);
    MoveMouse(2500, 1000);
    EXPECT_EQ(form_->Text6->text(), QStringLiteral("50.0"));
    EXPECT_EQ(form_->Text7->text().toStdString(),
              platform::format_number(100 * module_.Spectrum[100] / module_.SpectrumMax, "##0.000"));
    EXPECT_TRUE(form_->Line6->isVisible());
    EXPECT_TRUE(form_->Line7->isVisible());
    EXPECT_DOUBLE_EQ(form_->Line6->x1(), 2500);
    // Line7 sits at y = 2100 − 2000 × relative value: 0 % at 2100, 100 % at the frame top, y =
    // 100.
    EXPECT_DOUBLE_EQ(form_->Line7->y1(), 2100 - 2000 * module_.Spectrum[100] / module_.SpectrumMax);
    // 2501 lies in (2500, 2515], the span of bin 101, read as 50.5 keV.
    MoveMouse(2501, 1000);
    EXPECT_EQ(form_->Text6->text(), QStringLiteral("50.5"));
    EXPECT_EQ(module_.CursorBin, 101);

    int peak = 2;
    for (int k = 2; k <= 300; ++k)
        if (module_.Spectrum[k] > module_.Spectrum[peak]) peak = k;
    // 1000 + 15·peak − 7 lies inside the peak bin's span (1000 + 15·(peak − 1), 1000 + 15·peak],
    // where the relative value is exactly 100.
    MoveMouse(1000 + 15 * peak - 7, 1000);
    EXPECT_EQ(form_->Text7->text(), QStringLiteral("100.000"));
    EXPECT_DOUBLE_EQ(form_->Line7->y1(), 100);

    MoveMouse(900, 1000);  // off the frame
    EXPECT_FALSE(form_->Line6->isVisible());
    EXPECT_FALSE(form_->Line7->isVisible());
    EXPECT_TRUE(form_->Text6->text().isEmpty());
    EXPECT_TRUE(form_->Text7->text().isEmpty());
    PressKey(Qt::Key_Right);  // the arrows do nothing without the cursor
    EXPECT_TRUE(form_->Text6->text().isEmpty());
}

TEST_F(SpectrumWindowTest, ArrowKeysStopAtTheFirstAndLastBin) {
    Press(form_->Command1);
    struct Case {
        double x;
        Qt::Key key;
        const char* before;
        const char* after;
    };
    // x = 1005 lies in bin 1 (0.5 keV) and x = 5495 in bin 300 (150.0 keV); an arrow key moves one
    // bin and stops at either end.
    for (Case c : {Case{1005, Qt::Key_Left, "0.5", "0.5"}, Case{1005, Qt::Key_Right, "0.5", "1.0"},
                   Case{5495, Qt::Key_Right, "150.0", "150.0"}, Case{5495, Qt::Key_Left, "150.0", "149.5"}}) {
        MoveMouse(c.x, 1000);
        EXPECT_EQ(form_->Text6->text(), QString::fromLatin1(c.before));
        PressKey(c.key);
        EXPECT_EQ(form_->Text6->text(), QString::fromLatin1(c.after)) << c.x << " key " << c.key;
    }
}

TEST_F(SpectrumWindowTest, ThreeFiltersDisableSetteiAndKaijoEnablesIt) {
    // Up to three filters can be set; the third disables Command4, and Command5 removes them all.
    AddFilter(QStringLiteral("13_Al.ele"), QStringLiteral("1.5"));
    EXPECT_FALSE(form_->picker()->isVisible());
    EXPECT_EQ(module_.filters.FilterCount, 1);
    EXPECT_TRUE(form_->Command4->isEnabled());
    AddFilter(QStringLiteral("29_Cu.ele"), QStringLiteral("0.1"));
    AddFilter(QStringLiteral("Water.mix"), QStringLiteral("10"));
    EXPECT_EQ(module_.filters.FilterCount, 3);
    EXPECT_FALSE(form_->Command4->isEnabled());
    EXPECT_TRUE(messages_->messages().empty());

    Press(form_->Command1);
    const std::vector<std::string> lines = SpectrumFileLines();
    ASSERT_GT(lines.size(), 9u);
    // The material name comes from the file name: 13_Al.ele is listed as Al and Water.mix as
    // Water, each followed by its thickness.
    EXPECT_EQ(lines[6], " 任意フィルタ(1) = Al : 1.5 mm");
    EXPECT_EQ(lines[7], " 任意フィルタ(2) = Cu : 0.1 mm");
    EXPECT_EQ(lines[8], " 任意フィルタ(3) = Water : 10 mm");
    // Each filter is listed on its row of Picture1: name from x = 2, thickness from x = 90.
    platform::Picture* list = form_->Picture1;
    for (int s = 1; s <= 3; ++s)
        for (double x : {2.0, 90.0}) {
            // Slot s is written at list y = 20s − 12, giving 8, 28 and 48; a 12 × 16 pixel box at
            // each of the two x positions must hold ink.
            const QPoint at = list->to_pixels(QPointF(x, 20 * s - 12)).toPoint();
            bool inked = false;
            for (int dy = 0; dy < 16; ++dy)
                for (int dx = 0; dx < 12; ++dx)
                    inked |= list->image().pixelColor(at + QPoint(dx, dy)) != kWhite;
            EXPECT_TRUE(inked) << "slot " << s << " x " << x;
        }

    Press(form_->Command5);
    EXPECT_TRUE(form_->Command4->isEnabled());
    EXPECT_EQ(module_.filters.FilterCount, 0);
    // A white image of the same size and format: after Command5 every pixel of the list must be
    // white.
    EXPECT_EQ(list->image(), [&] {
        QImage blank(list->image().size(), list->image().format());
        blank.fill(kWhite);
        return blank;
    }());
    EXPECT_GT(CountPlotPixels(kRed), 0);  // the curves stay
}

TEST_F(SpectrumWindowTest, PickerRefusesAMissingFileOrThicknessAndCancelChangesNothing) {
    Press(form_->Command4);
    tubegen::Form1* picker = form_->picker();
    ASSERT_TRUE(QTest::qWaitForWindowActive(picker));
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("任意フィルター設定"));
    EXPECT_EQ(picker->size(), QSize(369, 171));
    // The expected order is character by character, not numeric: 47_Ag.ele comes before 4_Be.ele,
    // which comes before 50_Sn.ele.
    EXPECT_EQ(picker->File1->names(),
              (QStringList{"13_Al.ele", "22_Ti.ele", "29_Cu.ele", "42_Mo.ele", "45_Rh.ele", "47_Ag.ele",
                           "4_Be.ele", "50_Sn.ele", "64_Gd.ele", "68_Er.ele", "74_W.ele", "82_Pb.ele",
                           "Air.mix", "Bone-ICRU.mix", "PMMA.mix", "Water.mix"}));
    Type(picker->Text2, QStringLiteral("1"));
    Press(picker->Command1);
    EXPECT_EQ(messages_->texts(), std::vector<QString>{QStringLiteral("フィルター材質が未選択です。")});
    EXPECT_TRUE(picker->isVisible());

    messages_->clear();
    // Selecting a file shows its name without the extension in Label5 and moves focus to the
    // thickness box.
    picker->File1->select(QStringLiteral("PMMA.mix"));
    EXPECT_EQ(picker->Label5->text(), QStringLiteral("PMMA"));
    EXPECT_EQ(QApplication::focusWidget(), picker->Text2);
    Type(picker->Text2, QString());
    Press(picker->Command1);
    EXPECT_EQ(messages_->texts(), std::vector<QString>{QStringLiteral("フィルターの厚さを入力して下さい。")});
    EXPECT_EQ(module_.filters.FilterCount, 0);

    Type(picker->Text2, QStringLiteral("2"));
    QTest::keyClick(picker->Text2, Qt::Key_Return);  // Enter moves on to "OK" without pressing it
    EXPECT_EQ(QApplication::focusWidget(), picker->Command1);
    Press(picker->Command2);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(module_.filters.FilterCount, 0);

    // Reopening clears the name and the thickness, but File1 keeps the last selection.
    Press(form_->Command4);
    EXPECT_TRUE(picker->Label5->text().isEmpty());
    EXPECT_TRUE(picker->Text2->text().isEmpty());
    EXPECT_EQ(picker->File1->file_name(), QStringLiteral("PMMA.mix"));
}

TEST_F(SpectrumWindowTest, KetteiAndTheCloseBoxEndTheProgram) {
    Press(form_->Command1);
    Press(form_->Command4);
    ASSERT_TRUE(form_->picker()->isVisible());
    // Closing the main window also closes the open picker; after show() brings it back, Command7
    // hides it too.
    form_->close();
    EXPECT_FALSE(form_->isVisible());
    EXPECT_FALSE(form_->picker()->isVisible());

    form_->show();
    Press(form_->Command7);
    EXPECT_FALSE(form_->isVisible());
}

}  // namespace
}  // namespace tubegen_gui
