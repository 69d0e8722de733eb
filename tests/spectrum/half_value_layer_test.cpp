#include "spectrum/half_value_layer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "case_name.h"
#include "spectrum/spectrum_error.h"
#include "test_tables.h"

namespace {

using tubegen::BinArray;

constexpr int kLineBin = 100;  // 50 keV
constexpr double kV = 100;

// A monoenergetic spectrum is attenuated exactly exponentially, so the logarithmic interpolation between
// absorber steps is exact: HVL = ln 2 / mu.
BinArray Monoenergetic(int k = kLineBin) {
    BinArray N{};
    N[k] = 1;
    return N;
}

tubegen::AttenuationTable TableWith(double mu_al, double mu_cu, int k = kLineBin) {
    tubegen::AttenuationTable t = tubegen_test::ConstructedTable();
    t.MuAl[k] = mu_al;
    t.MuCu[k] = mu_cu;
    return t;
}

struct HvlCase {
    double mu;          // 1/cm at the line
    const char* shown;  // the window's text, mm
};

class HvlAlTest : public ::testing::TestWithParam<HvlCase> {};
class HvlCuTest : public ::testing::TestWithParam<HvlCase> {};

TEST_P(HvlAlTest, MonoenergeticHvlIsLn2OverMu) {
    double cm = tubegen::HvlAl(Monoenergetic(), kV, TableWith(GetParam().mu, 1));
    EXPECT_NEAR(cm, std::log(2.0) / GetParam().mu, 1e-12);
    EXPECT_EQ(tubegen::HvlAlText(cm), GetParam().shown);
}

TEST_P(HvlCuTest, MonoenergeticHvlIsLn2OverMuInMm) {
    double mm = tubegen::HvlCu(Monoenergetic(), kV, TableWith(1, GetParam().mu));
    EXPECT_NEAR(mm, 10 * std::log(2.0) / GetParam().mu, 1e-11);
    EXPECT_EQ(tubegen::HvlCuText(mm), GetParam().shown);
}

// Each case named by what it feeds in.
std::string NameHvlCase(const ::testing::TestParamInfo<HvlCase>& info) {
    return testsupport::case_name(info.index, info.param.shown);
}

// 25.37 steps of 0.1 mm show as 2.537; a layer thinner than one step (found between no absorber and the
// first step); the last layers the step counts can reach (just under 30 mm aluminium, 10 mm copper).
INSTANTIATE_TEST_SUITE_P(Layers, HvlAlTest,
                         ::testing::Values(HvlCase{std::log(2.0) / 0.2537, "2.537"}, HvlCase{0.5, "13.863"},
                                           HvlCase{100, "0.069"}, HvlCase{std::log(2.0) / 2.995, "29.950"}),
                         NameHvlCase);
INSTANTIATE_TEST_SUITE_P(Layers, HvlCuTest,
                         ::testing::Values(HvlCase{10 * std::log(2.0) / 0.2, "0.200"}, HvlCase{5, "1.386"},
                                           HvlCase{1000, "0.007"},
                                           HvlCase{10 * std::log(2.0) / 9.995, "9.995"}),
                         NameHvlCase);

// A soft line that the first absorber step all but removes, beside a hard line carrying `hard_share` of the
// exposure: one step already halves the beam. Extrapolating steps 1 and 2, along the slow fall of the hard
// line, puts 50 % far before zero thickness; between no absorber (100 %) and step 1 the layer is
// q·ln 2 / ln(100 / T1), with T1 the transmission of one step written out from the two exponentials.
TEST(HalfValueLayer, ALayerThinnerThanOneStepIsInterpolatedFromNoAbsorber) {
    struct Case {
        const char* material;
        double step_cm;
        double mu_soft, mu_hard;  // 1/cm
        double hard_share;
    };
    const Case cases[] = {
        {"aluminium", 0.01, 1000, 0.5, 0.3},
        {"aluminium", 0.01, 300, 2, 0.45},
        {"copper", 0.001, 10000, 5, 0.3},
        {"copper", 0.001, 3000, 20, 0.45},
    };
    constexpr int kSoft = 40, kHard = 200;  // 20 and 100 keV
    for (const Case& c : cases) {
        const bool aluminium = c.step_cm == 0.01;
        tubegen::AttenuationTable t = tubegen_test::ConstructedTable();
        (aluminium ? t.MuAl : t.MuCu)[kSoft] = c.mu_soft;
        (aluminium ? t.MuAl : t.MuCu)[kHard] = c.mu_hard;
        BinArray N{};  // photons that give the exposure shares
        N[kSoft] = (1 - c.hard_share) / (tubegen::BinEnergy(kSoft) * t.MuenAir[kSoft]);
        N[kHard] = c.hard_share / (tubegen::BinEnergy(kHard) * t.MuenAir[kHard]);

        const double T1 = c.hard_share * std::exp(-c.mu_hard * c.step_cm) +
                          (1 - c.hard_share) * std::exp(-c.mu_soft * c.step_cm);
        ASSERT_LT(T1, 0.5) << c.material;
        const double expected = 0.01 * std::log(2.0) / std::log(1 / T1);  // cm of Al, mm of Cu
        const double hvl = aluminium ? tubegen::HvlAl(N, kV, t) : tubegen::HvlCu(N, kV, t);
        EXPECT_GT(hvl, 0) << c.material;
        EXPECT_NEAR(hvl, expected, 1e-12) << c.material << " " << c.mu_soft;
    }
}

TEST(HalfValueLayer, OnlyBinsAbove5keVUpTo2VCount) {
    tubegen::AttenuationTable t = TableWith(1.0, 10.0);
    BinArray N = Monoenergetic();
    N[10] = 1e6;   // 5 keV: below the exposure bins
    N[201] = 1e6;  // above 2·V
    EXPECT_NEAR(tubegen::HvlAl(N, kV, t), std::log(2.0), 1e-12);
    EXPECT_NEAR(tubegen::HvlCu(N, kV, t), std::log(2.0), 1e-12);
}

TEST(HalfValueLayer, ReportsWhatCannotBeFound) {
    struct Case {
        const char* what;
        BinArray N;
        double mu_al, mu_cu;
    };
    BinArray below_exposure_bins{};
    below_exposure_bins[10] = 1;
    const Case cases[] = {
        {"no photons at all", BinArray{}, 1, 1},
        {"photons only up to 5 keV", below_exposure_bins, 1, 1},
        {"layers beyond the step counts", Monoenergetic(), std::log(2.0) / 3.01, 10 * std::log(2.0) / 10.01},
        {"nothing transmitted", Monoenergetic(), 1e6, 1e7},
        {"nothing attenuated", Monoenergetic(), 0, 0},
    };
    for (const Case& c : cases) {
        tubegen::AttenuationTable t = TableWith(c.mu_al, c.mu_cu);
        EXPECT_THROW(tubegen::HvlAl(c.N, kV, t), tubegen::SpectrumError) << c.what;
        EXPECT_THROW(tubegen::HvlCu(c.N, kV, t), tubegen::SpectrumError) << c.what;
    }
}

}  // namespace
