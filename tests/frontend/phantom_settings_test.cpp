// The phantom and field settings: defaults, the thickness rules, what "OK" and "Cancel" leave in Module1.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "frontend/form3.h"
#include "frontend/form4.h"
#include "frontend/form5.h"
#include "frontend/phantom_schematic.h"
#include "platform/windows/controls.h"
#include "platform/windows/picture.h"
#include "frontend_fixture.h"

namespace frontend_test {
namespace {

// Fixture whose tests all begin with the phantom window open. Module1's four phantom fields start
// at zero, so any non-zero value there can only come from an accepted "OK".
class PhantomSettings : public FrontEndTest {
  public:
    // A snapshot of the four phantom fields. The defaulted == lets EXPECT_EQ compare a whole
    // snapshot at once, and PrintTo below shows it when a comparison fails.
    struct Values {
        int type;
        double thickness, field;
        int grid;
        bool operator==(const Values&) const = default;
    };

  protected:
    // The main window's Command2 is the button the tests press to open the phantom window again,
    // so every test starts from that window's first opening.
    void SetUp() override {
        FrontEndTest::SetUp();
        Press(form_->Command1);
        Press(form_->Command2);
    }
    frontend::Form3& f() { return form_->form3(); }

    // Reads module_ afresh on each call, so the snapshot shows what "OK" or "Cancel" left in
    // Module1 rather than what the controls show.
    Values Module() const {
        return {module_->PhantomType, module_->PhantomThickness, module_->FieldSize, module_->GridFlag};
    }
};

// Argument-dependent lookup finds this printer because it lives in the same namespace as Values;
// without it, googletest would print a failing snapshot as raw bytes.
void PrintTo(const PhantomSettings::Values& v, std::ostream* os) {
    *os << "{" << v.type << ", " << v.thickness << ", " << v.field << ", " << v.grid << "}";
}

TEST_F(PhantomSettings, OpenWithTheirDefaultsEveryTime) {
    // Two rounds: the second checks that the first round's changes, left through "Cancel", do not
    // reach the next opening.
    for (int opening = 0; opening < 2; ++opening) {
        ASSERT_TRUE(f().isVisible());
        EXPECT_EQ(f().windowTitle(), "Phantom");
        EXPECT_TRUE(f().Option1->isChecked());
        EXPECT_TRUE(f().Option6->isChecked());
        EXPECT_TRUE(f().Option7->isChecked());
        EXPECT_EQ(f().Text1->text(), "20");
        // Change everything, leave with "Cancel", open again.
        Press(f().Option3);
        Press(f().Option4);
        Press(f().Option8);
        Type(f().Text1, QStringLiteral("7"));
        Press(f().Command2);
        EXPECT_FALSE(f().isVisible());
        // Opens the phantom window again for the next round.
        Press(form_->Command2);
    }
    EXPECT_EQ(Module(), (Values{0, 0, 0, 0})) << "nothing was accepted";
    // Command3 of the main window, which opens the run start, stays disabled until the phantom
    // settings are accepted.
    EXPECT_FALSE(form_->Command3->isEnabled());
}

// Below 1 cm, and above what the result file's five columns with one decimal hold: 999.9 at most, as
// 999.95 would be written 1000.0.
TEST_F(PhantomSettings, RefuseAWaterThicknessBelowOneCentimetreOrAboveWhatTheResultFileShows) {
    // Each text is refused. Empty, blank and letter-only texts hold no number. 0.5 and -3 are
    // below 1. 1000, 999.95 and 1e4 are above 999.9. 1e999 does not fit in a double.
    for (const char* text : {"", "0.5", "abc", " ", "-3", "1000", "999.95", "1e4", "1e999"}) {
        Type(f().Text1, QString::fromUtf8(text));
        Press(f().Command1);
        EXPECT_EQ(Messages(), std::vector<QString>{QStringLiteral("ファントム厚を入力して下さい")}) << text;
        // Cleared so that each text's check sees only its own warning.
        messages_->clear();
        EXPECT_TRUE(f().isVisible()) << text;
        EXPECT_EQ(Module(), (Values{0, 0, 0, 0})) << text;
        EXPECT_FALSE(form_->Command3->isEnabled()) << text;
        EXPECT_FALSE(form_->form5().isVisible()) << text;
    }
    // 999.9 is the largest thickness accepted; field option 6 stores a field of 34.
    AcceptPhantom(1, QStringLiteral("999.9"), 6, false);
    EXPECT_EQ(Module(), (Values{1, 999.9, 34, 0}));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(PhantomSettings, TakeTheWaterThicknessAsItsLeadingNumberAndTheChosenField) {
    // Field option 4 stores 10, option 5 stores 20 and option 6 stores 34; the grid box stores 1
    // or 0. Only the text's leading number counts, so "15cm" gives 15.
    const struct {
        const char* text;
        int field_option;
        bool grid;
        Values values;
    } cases[] = {
        {"1", 4, false, {1, 1, 10, 0}},
        {"15cm", 5, true, {1, 15, 20, 1}},
        {"12.5", 6, false, {1, 12.5, 34, 0}},
        {"200", 4, true, {1, 200, 10, 1}},
    };
    for (const auto& c : cases) {
        AcceptPhantom(1, QString::fromUtf8(c.text), c.field_option, c.grid);
        EXPECT_EQ(Module(), c.values) << c.text;
        EXPECT_TRUE(Messages().empty()) << c.text;
        EXPECT_FALSE(f().isVisible());
        // "OK" hides the phantom window, so it is opened again before the next case.
        Press(form_->Command2);
    }
}

// With phantoms 2 and 3 the thickness text is never read, even when empty or "abc", and 20 is
// stored. Phantom 2 stores field 34 under option 4, phantom 3 stores 36 under option 5, and the
// grid choice is still taken.
TEST_F(PhantomSettings, PhantomsTwoAndThreeIgnoreThicknessAndField) {
    AcceptPhantom(2, QString(), 4, false);
    EXPECT_EQ(Module(), (Values{2, 20, 34, 0}));
    Press(form_->Command2);
    AcceptPhantom(3, QStringLiteral("abc"), 5, true);
    EXPECT_EQ(Module(), (Values{3, 20, 36, 1}));
    EXPECT_TRUE(Messages().empty());
}

// Accepting enables Command3 and opens the run start (Form5) with an empty name and 100000000
// histories.
TEST_F(PhantomSettings, OkUnlocksTheRunAndOpensTheRunStartFresh) {
    AcceptPhantom(1, QStringLiteral("20"), 6, false);
    EXPECT_TRUE(form_->Command3->isEnabled());
    frontend::Form5& run = form_->form5();
    ASSERT_TRUE(run.isVisible());
    EXPECT_EQ(run.Text1->text(), "");
    EXPECT_EQ(run.Text2->text(), "100000000");
    // The run start opened again, from the main window, is fresh again.
    Type(run.Text1, QStringLiteral("x"));
    // The typed "x" is dropped by "Cancel"; reopening through Command3 shows the defaults again.
    Press(run.Command2);
    Press(form_->Command3);
    EXPECT_EQ(run.Text1->text(), "");
    EXPECT_EQ(run.Text2->text(), "100000000");
}

TEST_F(PhantomSettings, CancelKeepsTheValuesAcceptedBefore) {
    // Accepts 15 cm, field option 5 and the grid, then closes the run start before changing the
    // phantom window and cancelling.
    AcceptPhantom(1, QStringLiteral("15"), 5, true);
    Press(form_->form5().Command2);
    Press(form_->Command2);
    Press(f().Option3);
    Press(f().Option7);
    Press(f().Command2);
    EXPECT_EQ(Module(), (Values{1, 15, 20, 1}));
    EXPECT_TRUE(form_->Command3->isEnabled());
}

TEST_F(PhantomSettings, TheSchematicIsDrawnFromTheVoxelMaps) {
    // The phantom window's Command3 opens the schematic window, Form4.
    Press(f().Command3);
    frontend::Form4& schematic = f().form4();
    ASSERT_TRUE(schematic.isVisible());
    EXPECT_EQ(schematic.windowTitle(), "Phantom (2)");
    const QImage& image = schematic.Picture1->image();
    ASSERT_EQ(image.size(), QSize(frontend::kSchematicWidth, frontend::kSchematicHeight));
    // Front views, 5 pixels to the cm from (30 + 260 (type - 1), 66): water in the middle of the water
    // phantom; the bone rod of the bone-lung phantom at x = 12 cm, its lung at x = 28 cm.
    const QColor water(120, 180, 230), lung(250, 200, 210), bone(240, 225, 140);
    EXPECT_EQ(image.pixelColor(30 + 100, 66 + 100), water);
    EXPECT_EQ(image.pixelColor(30 + 5, 66 + 100), Qt::white) << "air beside the water";
    EXPECT_EQ(image.pixelColor(290 + 60, 66 + 100), bone);
    EXPECT_EQ(image.pixelColor(290 + 140, 66 + 100), lung);
    Press(schematic.Command1);
    EXPECT_FALSE(schematic.isVisible());

    // A map that is not there is named in its panel; the others are drawn.
    std::filesystem::remove(work() / "Phantom_Chest.dat");
    Press(f().Command3);
    const QImage& redrawn = schematic.Picture1->image();
    // Counts pure red pixels over the third panel, which starts at x = 30 + 260 × 2 = 550 and runs
    // 200 rows down from y = 66.
    int red = 0;
    for (int y = 66; y < 266; ++y)
        for (int x = 550; x < 780; ++x) red += redrawn.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_GT(red, 0);
    // The bone-lung panel is still drawn after the chest map is removed.
    EXPECT_EQ(redrawn.pixelColor(290 + 60, 66 + 100), bone);
}

}  // namespace
}  // namespace frontend_test
