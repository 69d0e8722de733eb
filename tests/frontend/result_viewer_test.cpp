// The result viewer through its real controls: the file list, the description, "OK" with its three images,
// "Profile" with mouse, click and typed row selection, "Reset", the close button, and files that are not
// result files.
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "frontend/form6.h"
#include "platform/windows/controls.h"
#include "platform/windows/fonts.h"
#include "platform/windows/objects.h"
#include "platform/windows/picture.h"
#include "viewer_fixture.h"

namespace viewer_test {
namespace {

// Fill colour of the image picture when nothing is drawn on it.
const QColor kBlack(0, 0, 0);
// Fill colour of the profile and description pictures when they are empty.
const QColor kLightYellow(255, 255, 192);

// Whether every pixel of a picture's drawing has one colour.
bool AllOf(const QImage& image, const QColor& color) {
    // Returns false at the first pixel that differs. An image with no pixels gives true.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != color) return false;
    return true;
}

// Fixture holding two result files that differ only at image[2][150][120] and one text file. The
// list is expected to leave the text file out, and the viewer is open before each test.
class ResultViewer : public ViewerTest {
  protected:
    void SetUp() override {
        ViewerTest::SetUp();
        WriteResult("small.data", *SmallResult());
        auto other = SmallResult();
        // A scatter tally of 102 at one pixel, which draws as grey 204 where small.data draws 255.
        other->image[2][150][120] = 102;
        WriteResult("other.data", *other);
        // Not a result file: the list shows only the two .data files.
        WriteFile("notes.txt", "not listed\r\n");
        OpenViewer();
    }
};

TEST_F(ResultViewer, OpensWithTheResultFilesListedAndOnlyTheListUsable) {
    frontend::Form1& v = viewer();
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Simulated image, profile and spectra"));
    // The files are listed in name order, "other" before "small".
    EXPECT_EQ(v.File1->names(), QStringList({"other.data", "small.data"}));
    // Command14 ("OK"), Command4 ("Profile") and Command5 stay disabled until a file is chosen or
    // loaded; only Command1 ("Reset") can be pressed.
    EXPECT_FALSE(v.Command14->isEnabled());
    EXPECT_FALSE(v.Command4->isEnabled());
    EXPECT_FALSE(v.Command5->isEnabled());
    EXPECT_TRUE(v.Command1->isEnabled());
    EXPECT_FALSE(v.Line1->isVisible());
    EXPECT_TRUE(AllOf(v.Picture1->image(), kBlack));
    EXPECT_TRUE(AllOf(v.Picture2->image(), kLightYellow));

    // With nothing chosen "OK" asks for a file.
    v.Command14_Click();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], QStringLiteral("ファイルを選択して下さい"));
}

TEST_F(ResultViewer, ChoosingAFileShowsItsThirteenLinesDecoded) {
    frontend::Form1& v = viewer();
    ChooseFile(QStringLiteral("small.data"));
    EXPECT_TRUE(v.Command14->isEnabled());

    // The same lines printed in the same font on a box of the same size.
    platform::Picture expected;
    expected.resize(v.Picture4->size());
    expected.setFont(v.Picture4->font());
    expected.set_back_color(kLightYellow);
    for (const std::string& line : WaterRunDescription()) expected.print_line(QString::fromStdString(line));
    EXPECT_EQ(v.Picture4->image(), expected.image());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ResultViewer, OkDrawsTheThreeImagesInGreysOfTheOneScale) {
    // Load chooses the file and presses "OK", which enables "Profile" and Command5.
    Load(QStringLiteral("small.data"));
    frontend::Form1& v = viewer();
    EXPECT_TRUE(v.Command4->isEnabled());
    EXPECT_TRUE(v.Command5->isEnabled());

    // k is the image (1 primary, 2 scatter, 3 the sum), i and j the pixel, and grey the level
    // drawn. Ties round to even, so 128.5 is drawn as 128.
    const struct {
        int k, i, j, grey;
        const char* what;
    } pixels[] = {
        {1, 100, 100, 0, "M is black"},
        {3, 100, 100, 0, "M is black in the sum"},
        {1, 21, 21, 0, "the central part's corner"},
        {1, 5, 150, 0, "above M in the edge is black"},
        {3, 5, 150, 0, "above M in the edge is black in the sum"},
        {2, 100, 100, 255, "no scatter there"},
        {1, 150, 120, 255, "untouched"},
        {2, 150, 120, 255, "untouched"},
        {3, 150, 120, 255, "untouched"},
        {2, 50, 60, 128, "128.5 goes to the even 128"},
        {3, 50, 60, 128, "the sum of nothing and 253"},
        {1, 50, 60, 255, "no primary there"},
        {1, 30, 40, 205, "equal tallies"},
        {2, 31, 40, 205, "equal tallies"},
        {3, 30, 40, 205, "equal tallies"},
        {3, 31, 40, 205, "equal tallies"},
        {3, 200, 200, 0, "the last value"},
    };
    // Each pixel is checked separately, and a failure names its case and its (k, i, j).
    for (const auto& p : pixels)
        EXPECT_EQ(DrawnGrey(p.k, p.i, p.j), p.grey)
            << p.what << ": (" << p.k << ", " << p.i << ", " << p.j << ")";

    // Pixel row 0 and column 0 of the area stay black; so do the few rows below the images.
    const QImage& image = v.Picture1->image();
    // Row 0 and column 0 of the drawing area, and the rows below 400 and columns past 1200, are
    // never painted by the images.
    EXPECT_EQ(image.pixelColor(0, 300), kBlack);
    EXPECT_EQ(image.pixelColor(300, 0), kBlack);
    EXPECT_EQ(image.pixelColor(1100, 401), kBlack);
    EXPECT_EQ(image.pixelColor(1201, 300), kBlack);
    EXPECT_TRUE(Messages().empty());
}

// Choosing another file only shows its description; the images change only after "OK" is pressed
// again.
TEST_F(ResultViewer, ChoosingAnotherFileChangesTheDescriptionButNotTheImages) {
    Load(QStringLiteral("small.data"));
    frontend::Form1& v = viewer();
    const QImage images = v.Picture1->image();
    ChooseFile(QStringLiteral("other.data"));
    EXPECT_EQ(v.Picture1->image(), images);
    Press(v.Command14);
    // Only after "OK" is the image drawn from other.data's scatter of 102 at that pixel.
    EXPECT_EQ(DrawnGrey(2, 150, 120), 204) << "other.data has scatter there";
}

TEST_F(ResultViewer, ProfileWithoutTheMouseDrawsRow100AndShows200Twice) {
    Load(QStringLiteral("small.data"));
    frontend::Form1& v = viewer();
    // Without the mouse, "Profile" selects height 200, shows it in both Text1 and Text2, puts the
    // cursor line there and profiles row 100, half the height.
    Press(v.Command4);
    EXPECT_EQ(v.ProfileMode, 1);
    EXPECT_EQ(v.Text1->text(), QStringLiteral("200"));
    EXPECT_EQ(v.Text2->text(), QStringLiteral("200"));
    EXPECT_TRUE(v.Line1->isVisible());
    EXPECT_EQ(v.Line1->y1(), 200);
    EXPECT_EQ(ProfiledPeakRow(), 100);
    // The same peak in the sum image, 800 pixels to the right; the scatter of row 100 lies at the bottom.
    const QImage& profiles = v.Picture2->image();
    // Column 999 lies 800 pixels to the right of the primary profile's peak.
    EXPECT_EQ(profiles.pixelColor(999, 0), QColor(255, 0, 0));
    // Column 599 falls in the scatter profile, which for row 100 runs along the bottom, so it is
    // not red at the top.
    EXPECT_NE(profiles.pixelColor(599, 0), QColor(255, 0, 0));
}

TEST_F(ResultViewer, TypedHeightsOutsideTheImagesChangeOnlyText2) {
    Load(QStringLiteral("small.data"));
    frontend::Form1& v = viewer();
    Press(v.Command4);
    const QImage profiles = v.Picture2->image();
    // Heights 0, -5 and 401 fall outside the images' 1 to 400: the text is taken as typed, but
    // neither the cursor line nor the profiles change.
    for (const QString& typed : {QStringLiteral("0"), QStringLiteral("-5"), QStringLiteral("401")}) {
        Type(v.Text1, typed);
        PressEnter(v.Text1);
        EXPECT_EQ(v.Text2->text(), typed);
        EXPECT_EQ(v.Text1->text(), typed);
        EXPECT_EQ(v.Line1->y1(), 200) << typed.toStdString();
        EXPECT_EQ(v.Picture2->image(), profiles) << typed.toStdString();
    }
    // A text without a leading number counts as 0.
    Type(v.Text1, QStringLiteral("abc"));
    PressEnter(v.Text1);
    EXPECT_EQ(v.Text2->text(), QStringLiteral("0"));
    EXPECT_EQ(v.Picture2->image(), profiles);
}

TEST_F(ResultViewer, TypedHeightsSelectHalfTheirValueHalvesToEven) {
    Load(QStringLiteral("small.data"));
    frontend::Form1& v = viewer();
    Press(v.Command4);
    const struct {
        const char* typed;
        int row;
    } cases[] = {{"201", 100}, {"203", 102}, {"  150.2 px", 75}, {"400", 200}};
    for (const auto& c : cases) {
        Type(v.Text1, QString::fromLatin1(c.typed));
        PressEnter(v.Text1);
        EXPECT_EQ(ProfiledPeakRow(), c.row) << c.typed;
        // Text2 takes the height the cursor line was moved to.
        EXPECT_EQ(v.Text2->text().toDouble(), v.Line1->y1()) << c.typed;
    }
    EXPECT_EQ(v.Text2->text(), QStringLiteral("400"));

    // y = 1 names row 0, which holds no data: no curve below the top edge, where the other rows run
    // along the bottom between their peaks.
    ASSERT_FALSE(NoProfileBelowTheTopEdge());
    Type(v.Text1, QStringLiteral("1"));
    PressEnter(v.Text1);
    EXPECT_EQ(v.Line1->y1(), 1);
    EXPECT_EQ(v.Text2->text(), QStringLiteral("1"));
    EXPECT_TRUE(NoProfileBelowTheTopEdge());
}

TEST_F(ResultViewer, TheMouseMovesTheCursorAndAClickSelectsItsRow) {
    Load(QStringLiteral("small.data"));
    frontend::Form1& v = viewer();
    Press(v.Command4);
    // Moving the mouse follows the cursor in Text1 and Line1 only. The click then selects the row,
    // and 203 selects row 102 as typing does.
    MoveMouse(203);
    EXPECT_EQ(v.Text1->text(), QStringLiteral("203"));
    EXPECT_EQ(v.Line1->y1(), 203);
    EXPECT_EQ(v.Text2->text(), QStringLiteral("200")) << "moving alone selects nothing";
    EXPECT_EQ(ProfiledPeakRow(), 100);
    ClickImageArea(203);
    EXPECT_EQ(v.Text2->text(), QStringLiteral("203"));
    EXPECT_EQ(ProfiledPeakRow(), 102);

    // Below the images' last pixel row a click names no row.
    const QImage profiles = v.Picture2->image();
    // Height 402 lies below pixel row 400: Text1 follows the mouse, but the click keeps the
    // earlier selection and the plot.
    MoveMouse(402);
    ClickImageArea(402);
    EXPECT_EQ(v.Text1->text(), QStringLiteral("402"));
    EXPECT_EQ(v.Text2->text(), QStringLiteral("203"));
    EXPECT_EQ(v.Picture2->image(), profiles);

    // A click at height 0 does select it, unlike typing 0, and draws row 0's empty profile.
    MoveMouse(0);
    ClickImageArea(0);
    EXPECT_EQ(v.Text2->text(), QStringLiteral("0"));
    EXPECT_TRUE(NoProfileBelowTheTopEdge());
}

// Before "Profile" is pressed, ProfileMode is 0 and mouse moves, clicks and Enter all leave Text2,
// Line1 and the profile plot alone.
TEST_F(ResultViewer, BeforeProfileTheMouseAndEnterDoNothing) {
    Load(QStringLiteral("small.data"));
    frontend::Form1& v = viewer();
    MoveMouse(150);
    ClickImageArea(150);
    Type(v.Text1, QStringLiteral("150"));
    PressEnter(v.Text1);
    EXPECT_EQ(v.Text2->text(), QString());
    EXPECT_FALSE(v.Line1->isVisible());
    EXPECT_TRUE(AllOf(v.Picture2->image(), kLightYellow));
}

// Pressing "OK" again sets ProfileMode back to 0 and clears the cursor, both texts and the profile
// plot.
TEST_F(ResultViewer, OkAgainLeavesTheProfileMode) {
    Load(QStringLiteral("small.data"));
    frontend::Form1& v = viewer();
    Press(v.Command4);
    Press(v.Command14);
    EXPECT_EQ(v.ProfileMode, 0);
    EXPECT_FALSE(v.Line1->isVisible());
    EXPECT_EQ(v.Text1->text(), QString());
    EXPECT_EQ(v.Text2->text(), QString());
    EXPECT_TRUE(AllOf(v.Picture2->image(), kLightYellow));
}

TEST_F(ResultViewer, ResetClearsTheWindowAndKeepsTheChoiceAndTheData) {
    Load(QStringLiteral("small.data"));
    frontend::Form1& v = viewer();
    Press(v.Command4);
    Press(v.Command5);
    ASSERT_TRUE(v.form6().isVisible());
    // The scatter value at one pixel, kept so the test can show that "Reset" leaves the loaded
    // data in Module1.
    const double grey = module_->ImageData[2][50][60];

    // "Reset" blanks all three pictures, disables the three buttons, hides the spectra view and
    // leaves profile mode, while File1 keeps its choice.
    Press(v.Command1);
    EXPECT_TRUE(AllOf(v.Picture1->image(), kBlack));
    EXPECT_TRUE(AllOf(v.Picture2->image(), kLightYellow));
    EXPECT_TRUE(AllOf(v.Picture4->image(), kLightYellow));
    EXPECT_FALSE(v.Line1->isVisible());
    EXPECT_FALSE(v.Command14->isEnabled());
    EXPECT_FALSE(v.Command4->isEnabled());
    EXPECT_FALSE(v.Command5->isEnabled());
    EXPECT_EQ(v.Text1->text(), QString());
    EXPECT_EQ(v.Text2->text(), QString());
    EXPECT_EQ(v.ProfileMode, 0);
    EXPECT_FALSE(v.form6().isVisible());
    EXPECT_EQ(v.File1->file_name(), QStringLiteral("small.data"));
    EXPECT_EQ(module_->ImageData[2][50][60], grey);

    // The file still chosen can be picked again to load it.
    ChooseFile(QStringLiteral("small.data"));
    EXPECT_TRUE(v.Command14->isEnabled());
    EXPECT_FALSE(AllOf(v.Picture4->image(), kLightYellow));
}

TEST_F(ResultViewer, ReopeningClearsThePicturesButKeepsTheProfileMode) {
    Load(QStringLiteral("small.data"));
    frontend::Form1& v = viewer();
    Press(v.Command4);
    // Opening the viewer again blanks the pictures and the texts but leaves ProfileMode at 1 and
    // Module1's data in place.
    OpenViewer();
    EXPECT_TRUE(AllOf(v.Picture1->image(), kBlack));
    EXPECT_TRUE(AllOf(v.Picture2->image(), kLightYellow));
    EXPECT_TRUE(AllOf(v.Picture4->image(), kLightYellow));
    EXPECT_FALSE(v.Line1->isVisible());
    EXPECT_FALSE(v.Command4->isEnabled());
    EXPECT_EQ(v.Text1->text(), QString());
    EXPECT_EQ(v.ProfileMode, 1);

    // The data loaded before still answer the mouse.
    MoveMouse(201);
    EXPECT_EQ(v.Text1->text(), QStringLiteral("201"));
    ClickImageArea(201);
    EXPECT_EQ(v.Text2->text(), QStringLiteral("201"));
    EXPECT_EQ(ProfiledPeakRow(), 100);
}

TEST_F(ResultViewer, TheCloseButtonHidesTheViewerAndTheSpectraView) {
    Load(QStringLiteral("small.data"));
    frontend::Form1& v = viewer();
    Press(v.Command5);
    ASSERT_TRUE(v.form6().isVisible());
    // Command6 closes the viewer, and the spectra view (form6) closes with it.
    Press(v.Command6);
    EXPECT_FALSE(v.isVisible());
    EXPECT_FALSE(v.form6().isVisible());
}

// Files that are not whole result files: each is refused with a warning in Japanese naming it, the line
// and what that line holds, and the data and pictures of the file loaded before stay.
struct BadCase {
    const char* name;
    int line;
    // Whether the first 13 lines read, so choosing the file draws a description and enables "OK".
    // When false, the warning comes at choice time.
    bool description_readable;  // so "OK" can be pressed
    const char* message;
};

// Adds four damaged files to the fixture's two good ones, each one case of BadCase.
class BadResultFiles : public ResultViewer, public testing::WithParamInterface<BadCase> {
  protected:
    void SetUp() override {
        ResultViewer::SetUp();
        const std::string good = ResultFileBytes(*SmallResult());
        auto lines_of = [&](int count) {
            std::size_t at = 0;
            for (int n = 0; n < count; ++n) at = good.find("\r\n", at) + 2;
            return good.substr(0, at);
        };
        WriteFile("short.data", lines_of(2500));
        std::string letter = good;
        const std::size_t line_500 = lines_of(499).size();
        letter.replace(line_500 + 11 * 6, 11, "  .5I00E+03");
        WriteFile("letter.data", letter);
        WriteFile("conditions.data", "01\r\n20.0\r\n34.0\r\n00\r\n1.00E+06\r\nreal.data\r\n");
        WriteFile("picture.data", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
        // The list was read in SetUp before these files existed, so it is read again.
        v().File1->refresh();
    }
    frontend::Form1& v() { return viewer(); }
};

TEST_P(BadResultFiles, AreRefusedNamingTheLineAndThePreviousDataStay) {
    // Loads good data and enters profile mode first, so the test can show that a refused file
    // changes none of this state.
    Load(QStringLiteral("small.data"));
    Press(v().Command4);
    // Copies Module1's image array so it can be compared after the refusal.
    const auto data = std::make_unique<frontend::ImageArray>(module_->ImageData);
    const QImage images = v().Picture1->image();
    const QImage profiles = v().Picture2->image();

    const QString name = QString::fromLatin1(GetParam().name);
    ChooseFile(name);
    if (GetParam().description_readable) {
        EXPECT_TRUE(Messages().empty());
        Press(v().Command14);
    } else {
        EXPECT_FALSE(v().Command14->isEnabled()) << "nothing to load";
    }
    ASSERT_EQ(Messages().size(), 1u);
    const QString message = Messages()[0];
    EXPECT_TRUE(message.contains(name)) << message.toStdString();
    // The line number appears as "N 行目" in the warning, next to the file's name.
    EXPECT_TRUE(message.contains(QStringLiteral("%1 行目").arg(GetParam().line))) << message.toStdString();
    EXPECT_EQ(message, QString::fromUtf8(GetParam().message));

    EXPECT_TRUE(*data == module_->ImageData);
    EXPECT_EQ(v().Picture1->image(), images);
    EXPECT_EQ(v().Picture2->image(), profiles);
    EXPECT_EQ(v().ProfileMode, 1);
    // The profiles still come from the data shown.
    Type(v().Text1, QStringLiteral("203"));
    PressEnter(v().Text1);
    EXPECT_EQ(ProfiledPeakRow(), 102);
}

INSTANTIATE_TEST_SUITE_P(
    Viewer, BadResultFiles,
    testing::Values(
        BadCase{"short.data", 2501, true,
                "結果ファイル short.data の 2501 行目を読み込めません。\n2501 行目には散乱線の画像の値（0 "
                "以上の数が 20 個）が必要ですが、ファイルがその前で終わっています"},
        BadCase{"letter.data", 500, true,
                "結果ファイル letter.data の 500 行目を読み込めません。\n500 行目には一次線の画像の値（0 "
                "以上の数が 20 個）が必要ですが、「.5I00E+03」があります"},
        BadCase{"conditions.data", 7, false,
                "結果ファイル conditions.data の 7 行目を読み込めません。\n7 行目には計算条件の説明（13 "
                "行）が必要ですが、ファイルがその前で終わっています"},
        BadCase{"picture.data", 4, false,
                "結果ファイル picture.data の 4 行目を読み込めません。\n4 行目には計算条件の説明（13 "
                "行）が必要ですが、ファイルがその前で終わっています"}),
    [](const testing::TestParamInfo<BadCase>& info) {
        // Test names drop the extension, so "short.data" becomes "short".
        std::string name = info.param.name;
        return name.substr(0, name.find('.'));
    });

TEST_F(ResultViewer, ASpectrumLineThatCannotBeReadIsNamedInJapanese) {
    std::string bytes = ResultFileBytes(*SmallResult());
    // The last line: the scattered count of bin 300 negative.
    bytes.replace(bytes.size() - 2 - 11, 11, " -.1000E+01");
    WriteFile("negative.data", bytes);
    viewer().File1->refresh();
    Load(QStringLiteral("negative.data"));
    EXPECT_EQ(
        Messages(),
        std::vector<QString>{QStringLiteral(
            "結果ファイル negative.data の 4313 行目を読み込めません。\n4313 行目にはスペクトルの値（"
            "エネルギーと入射・一次線・散乱線の光子数、0 以上の数が 4 個）が必要ですが、「-1」があります")});
}

TEST_F(ResultViewer, AFileGoneSinceTheListWasReadCannotBeOpened) {
    // Removed after the list was read, so the name is still listed but the file can no longer be
    // opened.
    std::filesystem::remove(dir_.path() / "other.data");
    ChooseFile(QStringLiteral("other.data"));
    EXPECT_EQ(Messages(),
              std::vector<QString>{QStringLiteral(
                  "結果ファイル other.data を開けません。\nファイルがあり、読み込めることを確かめて下さい")});
    EXPECT_FALSE(viewer().Command14->isEnabled());
}

TEST_F(ResultViewer, NoFluenceInTheCentralPartGivesWhiteImagesAndFlatProfiles) {
    // Two edge tallies and nothing else, so the central part has no fluence at all.
    auto edges = std::make_unique<frontend::ResultTallies>();
    edges->image[1][3][100] = 40;  // a few photons in the edge, none in the central part
    edges->image[2][199][7] = 12;
    WriteResult("empty.data", *edges);
    frontend::Form1& v = viewer();
    v.File1->refresh();
    Load(QStringLiteral("empty.data"));
    EXPECT_TRUE(Messages().empty());
    // Every 3rd pixel of every 7th column of all three images is white, and so is the edge pixel
    // that holds 40 photons.
    for (int k = 1; k <= 3; ++k)
        for (int j = 1; j <= frontend::kPixels; j += 7)
            for (int i = 1; i <= frontend::kPixels; i += 3) ASSERT_EQ(DrawnGrey(k, i, j), 255) << k << i << j;
    EXPECT_EQ(DrawnGrey(1, 3, 100), 255);

    Press(v.Command4);
    // Every profile at the height 1, just above the bottom edge.
    const QImage& profiles = v.Picture2->image();
    // Red appears only in the lowest six rows: every profile is flat at height 1.
    for (int y = 0; y < profiles.height() - 6; ++y)
        for (int x = 0; x < profiles.width(); ++x)
            ASSERT_NE(profiles.pixelColor(x, y), QColor(255, 0, 0)) << x << ", " << y;
    EXPECT_EQ(profiles.pixelColor(300, profiles.height() - 2), QColor(255, 0, 0));
}

}  // namespace
}  // namespace viewer_test
