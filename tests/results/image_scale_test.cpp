// Grey levels, the reference value M, the spectra over their maxima and the choice of the profiled row.
#include <gtest/gtest.h>

#include <memory>

#include "results/image_scale.h"

namespace {

using frontend::ImageArray;

// make_unique value-initialises the array, so every tally starts at zero and only the pixels a
// test sets carry fluence; the array lives on the heap rather than the stack.
std::unique_ptr<ImageArray> EmptyImage() {
    return std::make_unique<ImageArray>();
}

// The sum image (index 3) is built from components 1 and 2, and M is its largest value inside the
// central part, rows and columns 21 to 180. The 5000 tallies just outside that square would
// otherwise have become M.
TEST(ImageScale, MComesFromTheCentralPartOfTheSumImage) {
    auto image = EmptyImage();
    (*image)[1][100][90] = 600;
    (*image)[2][100][90] = 400;   // sum 1000 here: M
    (*image)[1][20][100] = 5000;  // column 20 and row 181 lie outside the central part, 21 ... 180
    (*image)[2][100][181] = 5000;
    (*image)[1][21][180] = 999;  // corners of the central part, just below M
    (*image)[2][180][21] = 999;
    // ScaleImages returns M and overwrites all three images in place with grey levels.
    EXPECT_EQ(frontend::ScaleImages(*image), 1000);

    const ImageArray& g = *image;
    EXPECT_EQ(g[3][100][90], 0) << "M is black";
    EXPECT_EQ(g[1][20][100], 0) << "above M is black, in the edges too";
    EXPECT_EQ(g[3][20][100], 0);
    EXPECT_EQ(g[2][100][181], 0);
    // Grey is 255·(1 − tally/M), and anything at or above M is 0. For example, 600 of 1000 gives
    // 255·0.4 and 400 gives 255·0.6.
    EXPECT_EQ(g[1][100][90], 255 * (1 - 0.6));
    EXPECT_EQ(g[2][100][90], 255 * (1 - 0.4));
    EXPECT_EQ(g[1][150][150], 255) << "no fluence is white";
    EXPECT_EQ(g[2][150][150], 255);
    EXPECT_EQ(g[3][150][150], 255);
    EXPECT_EQ(g[1][0][0], 0) << "index 0 is never filled";
}

// The sum image is scaled by the same M as its components. So a tally of 250 gives 255·(1 −
// 250/800) = 175.3125 in whichever image holds it, and that value stays unrounded.
TEST(ImageScale, EqualTalliesGiveEqualGreysInAllThreeImages) {
    auto image = EmptyImage();
    (*image)[1][100][100] = 800;  // M
    (*image)[1][30][40] = 250;
    (*image)[2][31][40] = 250;
    frontend::ScaleImages(*image);
    const ImageArray& g = *image;
    EXPECT_EQ(g[1][30][40], g[2][31][40]);
    EXPECT_EQ(g[1][30][40], g[3][30][40]);
    EXPECT_EQ(g[3][31][40], g[3][30][40]);
    EXPECT_DOUBLE_EQ(g[1][30][40], 255 * (1 - 250.0 / 800));
}

// With M = 0 the scale returns 0 and paints every pixel white instead of dividing by zero.
TEST(ImageScale, NoFluenceInTheCentralPartGivesWhiteImages) {
    auto image = EmptyImage();
    (*image)[1][5][5] = 300;  // only the edges were reached
    (*image)[2][195][10] = 20;
    EXPECT_EQ(frontend::ScaleImages(*image), 0);
    for (int k = 1; k <= 3; ++k)
        for (int i = 1; i <= frontend::kPixels; ++i)
            for (int j = 1; j <= frontend::kPixels; ++j) ASSERT_EQ((*image)[k][i][j], 255) << k << i << j;
}

// The incident curve is divided by its own maximum, 2000, so 500 becomes 0.25. Row 1 of the
// incident plot holds the summed leaving spectrum on that same scale: 800/2000 = 0.4. The exit
// curves are sum, primary and scattered over the leaving maximum of 800, so 600 becomes 0.75 and
// 200 becomes 0.25.
TEST(SpectrumPlots, EachCurveIsOverItsMaximum) {
    frontend::SpectrumArray s{};
    s[0][100] = 2000;  // the incident maximum
    s[0][50] = 500;
    s[1][120] = 600;
    s[2][120] = 200;  // the leaving maximum: 800
    s[1][50] = 100;
    s[2][50] = 300;
    for (int n = 1; n <= frontend::kBins; ++n) s[3][n] = s[1][n] + s[2][n];
    frontend::IncidentPlotArray incident{};
    frontend::ExitPlotArray exit{};
    frontend::ComputeSpectrumPlots(s, incident, exit);
    EXPECT_EQ(incident[0][100], 1);
    EXPECT_EQ(incident[0][50], 0.25);
    EXPECT_EQ(incident[1][120], 0.4);
    EXPECT_EQ(exit[0][120], 1);
    EXPECT_EQ(exit[1][120], 0.75);
    EXPECT_EQ(exit[2][120], 0.25);
    EXPECT_EQ(exit[0][50], 0.5);
}

// A zero maximum leaves its curves at 0. The plot arrays are reused in the second call, so the
// incident 1 from the first call must be overwritten with 0.
TEST(SpectrumPlots, AMaximumOfZeroGivesFlatCurves) {
    frontend::SpectrumArray s{};
    s[0][100] = 2000;  // photons went in, none came out
    frontend::IncidentPlotArray incident{};
    frontend::ExitPlotArray exit{};
    frontend::ComputeSpectrumPlots(s, incident, exit);
    EXPECT_EQ(incident[0][100], 1);
    for (int n = 1; n <= frontend::kBins; ++n)
        for (int c = 0; c < 3; ++c) ASSERT_EQ(exit[c][n], 0) << c << ", " << n;

    frontend::SpectrumArray none{};
    frontend::ComputeSpectrumPlots(none, incident, exit);
    for (int n = 1; n <= frontend::kBins; ++n) ASSERT_EQ(incident[0][n], 0) << n;
}

// Only exact halves go to the even neighbour, negative ones included. Other values round to the
// nearest integer, as 2.49 and 2.51 show.
TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    const struct {
        double x;
        int rounded;
    } cases[] = {{0, 0},       {0.5, 0},  {1.5, 2},  {2.5, 2},  {3.5, 4},   {127.5, 128},
                 {128.5, 128}, {2.49, 2}, {2.51, 3}, {-0.5, 0}, {-1.5, -2}, {254.9999, 255}};
    for (const auto& c : cases) EXPECT_EQ(frontend::RoundHalfEven(c.x), c.rounded) << c.x;
}

// Row is RoundHalfEven(y/2). For example, 3 gives 1.5, which rounds to 2; 5 gives 2.5, which
// rounds to 2; and 203 gives 101.5, which rounds to 102.
TEST(ProfileRow, HeightNamesTheRowAtHalfItsValue) {
    const struct {
        double y;
        int row;
    } cases[] = {{0, 0},     {1, 0},     {2, 1},     {3, 2},     {5, 2},
                 {200, 100}, {201, 100}, {203, 102}, {399, 200}, {400, 200}};
    for (const auto& c : cases) EXPECT_EQ(frontend::ProfileRow(c.y), c.row) << c.y;
}

// A click counts on the closed range 0 to 400. A typed height needs more than 0 and at most 400,
// so 0 selects a row by click but not when typed.
TEST(ProfileRow, ClicksAndTypedHeightsActWithinTheImages) {
    const struct {
        double y;
        bool click, typed;
    } cases[] = {{-5, false, false}, {0, true, false},      {0.5, true, true},
                 {400, true, true},  {400.5, false, false}, {401, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(frontend::ClickSelectsRow(c.y), c.click) << c.y;
        EXPECT_EQ(frontend::TypedSelectsRow(c.y), c.typed) << c.y;
    }
}

}  // namespace
