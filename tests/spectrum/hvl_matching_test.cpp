#include "spectrum/hvl_matching.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "case_name.h"
#include "platform/text/cp932.h"
#include "platform/text/number_input.h"
#include "spectrum/half_value_layer.h"
#include "spectrum/spectrum_error.h"
#include "spectrum/stored_boxes.h"
#include "test_tables.h"

namespace {

using tubegen::Box;
using tubegen::HvlMaterial;
using tubegen::StoredBoxes;

class HvlMatchingTest : public ::testing::Test {
  protected:
    // The half-value layer (mm) that the whole computation gives with `inherent_mm` in Text2; its spectrum
    // file goes beside the one under test.
    double HvlMmWith(const std::string& inherent_mm, HvlMaterial material, const std::string& kv = "100") {
        StoredBoxes boxes;
        boxes.SetText(Box::Text1, kv);
        boxes.SetText(Box::Text2, inherent_mm);
        tubegen::SpectrumResult r = tubegen::ComputeSpectrum(boxes, table_, filters_, dir_ / "probe.dat");
        return material == HvlMaterial::Aluminium ? 10 * r.HvlAlCm : r.HvlCuMm;
    }

    tubegen::SpectrumResult Match(StoredBoxes& boxes, HvlMaterial material) {
        return material == HvlMaterial::Aluminium ? tubegen::MatchHvlAl(boxes, table_, filters_, file())
                                                  : tubegen::MatchHvlCu(boxes, table_, filters_, file());
    }

    std::filesystem::path file() const { return dir_ / "B_tubegen.dat"; }

    tubegen_test::ScratchDir dir_;
    tubegen::AttenuationTable table_ = tubegen_test::ConstructedTable();
    tubegen::ArbitraryFilters filters_;
};

struct MatchCase {
    HvlMaterial material;
    const char* start_mm;   // Text2 before matching
    const char* target_mm;  // the inherent filtration whose HVL is entered as measured
};

class MatchDirectionTest : public HvlMatchingTest, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(MatchDirectionTest, FindsTheInherentFiltrationOfTheMeasuredHvl) {
    const MatchCase& c = GetParam();
    char measured[32];
    std::snprintf(measured, sizeof measured, "%.6f", HvlMmWith(c.target_mm, c.material));
    StoredBoxes boxes;
    boxes.SetText(Box::Text2, c.start_mm);
    boxes.SetText(Box::Text13, measured);
    tubegen::SpectrumResult r = Match(boxes, c.material);

    const std::string inherent = boxes.Text(Box::Text2);
    EXPECT_EQ(inherent.find('.'), inherent.size() - 4) << inherent << ": three decimals";
    EXPECT_NEAR(platform::leading_number(inherent), platform::leading_number(c.target_mm), 0.002) << inherent;
    double shown = c.material == HvlMaterial::Aluminium ? 10 * r.HvlAlCm : r.HvlCuMm;
    EXPECT_NEAR(shown, platform::leading_number(measured), 0.001);
    // The final computation wrote the file with the matched filtration.
    std::string bytes = testsupport::read_bytes(file());
    EXPECT_NE(bytes.find(platform::to_cp932(" 固有ろ過 = " + inherent + " mmAl\r\n")), std::string::npos);
}

// Each case named by what it feeds in.
std::string NameMatchCase(const ::testing::TestParamInfo<MatchCase>& info) {
    return testsupport::case_name(
        info.index,
        std::string(info.param.material == HvlMaterial::Aluminium ? "Al " : "Cu ") + info.param.start_mm);
}

INSTANTIATE_TEST_SUITE_P(
    BothWays, MatchDirectionTest,
    ::testing::Values(MatchCase{HvlMaterial::Aluminium, "2.5", "3.04"},  // too soft: more filtration
                      MatchCase{HvlMaterial::Aluminium, "5", "3.04"},    // too hard: less filtration
                      MatchCase{HvlMaterial::Copper, "2.5", "4.37"},
                      MatchCase{HvlMaterial::Copper, "6", "4.37"}),
    NameMatchCase);

// A measured layer below the one the tube gives with no inherent filtration would need a negative
// filtration: refused, naming that layer as the window shows it, with every box and the file as they were.
TEST_F(HvlMatchingTest, HvlBelowTheUnfilteredOneIsRefusedAndChangesNothing) {
    struct Case {
        HvlMaterial material;
        const char* measured;  // Text13; empty: just below the unfiltered layer
        const char* inherent;  // Text2
    };
    const Case cases[] = {
        {HvlMaterial::Aluminium, "abc", "2.5"}, {HvlMaterial::Aluminium, "0", "2.5"},
        {HvlMaterial::Aluminium, "-1", "0"},    {HvlMaterial::Aluminium, "", "0.33"},
        {HvlMaterial::Copper, "0.001", "2.5"},  {HvlMaterial::Copper, "", "0.05"},
    };
    StoredBoxes previous;
    tubegen::ComputeSpectrum(previous, table_, filters_, file());
    const std::string before = testsupport::read_bytes(file());
    for (const Case& c : cases) {
        const bool aluminium = c.material == HvlMaterial::Aluminium;
        const double unfiltered_mm = HvlMmWith("0", c.material, "150");
        char below[32];
        std::snprintf(below, sizeof below, "%.9f", unfiltered_mm * 0.999);
        StoredBoxes boxes;
        boxes.SetText(Box::Text1, "200");  // would be shown as 150 had anything been computed
        boxes.SetText(Box::Text2, c.inherent);
        boxes.SetText(Box::Text13, *c.measured ? c.measured : below);
        try {
            Match(boxes, c.material);
            ADD_FAILURE() << c.measured << ": matched";
        } catch (const tubegen::SpectrumError& e) {
            const std::string shown =
                aluminium ? tubegen::HvlAlText(unfiltered_mm / 10) : tubegen::HvlCuText(unfiltered_mm);
            EXPECT_EQ(std::string(e.what()),
                      "実測半価層が、固有ろ過なしでこの管球が出す半価層（" + shown +
                          (aluminium ? " mm AL" : " mm Cu") +
                          "）より小さいため、合致させられません。実測値を確かめて下さい。");
        }
        EXPECT_EQ(boxes.Text(Box::Text1), "200") << c.measured;
        EXPECT_EQ(boxes.Text(Box::Text2), c.inherent) << c.measured;
        EXPECT_TRUE(boxes.Text(Box::Text9).empty()) << c.measured;
        EXPECT_TRUE(boxes.Text(Box::Text8).empty()) << c.measured;
        EXPECT_EQ(testsupport::read_bytes(file()), before) << c.measured;
    }
}

// Just above the unfiltered layer the match lies within the last 0.1 mm: the last step stops at no inherent
// filtration instead of stepping below it, and the result stays between the two.
TEST_F(HvlMatchingTest, MatchNearNoInherentFiltrationStaysNonNegative) {
    for (HvlMaterial material : {HvlMaterial::Aluminium, HvlMaterial::Copper}) {
        char measured[32];
        std::snprintf(measured, sizeof measured, "%.6f",
                      (HvlMmWith("0", material) + HvlMmWith("0.05", material)) / 2);
        StoredBoxes boxes;
        boxes.SetText(Box::Text2, "0.25");  // steps to 0.15, 0.05, then 0
        boxes.SetText(Box::Text13, measured);
        Match(boxes, material);
        const double matched = platform::leading_number(boxes.Text(Box::Text2));
        EXPECT_NE(boxes.Text(Box::Text2).front(), '-') << boxes.Text(Box::Text2);
        EXPECT_GE(matched, 0);
        EXPECT_LE(matched, 0.05);
    }
}

TEST_F(HvlMatchingTest, EqualHvlLeavesText2AsTyped) {
    char measured[40];
    std::snprintf(measured, sizeof measured, "%.17g", HvlMmWith("2.50", HvlMaterial::Copper));
    StoredBoxes boxes;
    boxes.SetText(Box::Text2, "2.50");
    boxes.SetText(Box::Text13, measured);
    tubegen::MatchHvlCu(boxes, table_, filters_, file());
    EXPECT_EQ(boxes.Text(Box::Text2), "2.50");
}

TEST_F(HvlMatchingTest, UnreachableHvlIsReportedAndNothingWritten) {
    table_.MuAl.fill(1.0);  // no beam hardening in aluminium: its HVL never moves
    StoredBoxes boxes;
    boxes.SetText(Box::Text13, "8");
    EXPECT_THROW(tubegen::MatchHvlAl(boxes, table_, filters_, file()), tubegen::SpectrumError);
    EXPECT_EQ(boxes.Text(Box::Text2), "2.5");
    EXPECT_FALSE(std::filesystem::exists(file()));
}

}  // namespace
