/*
 * Tests that ClampTubeVoltage reads a box's text as a tube voltage held between 20 and 150 and
 * rewrites the text only when the value had to change. It also tests that ReadExposureConditions
 * reads the voltage, angle and filtration boxes, turning millimetres into centimetres. The voltage
 * box stays as typed until ShowVoltageUsed writes the clamped value back.
 */
#include "spectrum/exposure_conditions.h"

#include <gtest/gtest.h>

#include "case_name.h"
#include "spectrum/stored_boxes.h"

namespace {

struct ClampCase {
    const char* typed;
    double V;
    const char* shown;
};

class ClampTubeVoltageTest : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ClampTubeVoltageTest, ClampsAndShowsTheVoltageUsed) {
    std::string text = GetParam().typed;
    EXPECT_EQ(tubegen::ClampTubeVoltage(text), GetParam().V);
    EXPECT_EQ(text, GetParam().shown);
}

// Each case named by what it feeds in.
std::string NameClampCase(const ::testing::TestParamInfo<ClampCase>& info) {
    return testsupport::case_name(info.index, info.param.typed);
}

// "150.0" and "80 kV" keep their text because their leading number is already in range, while
// "150.5" shows as "150". Unreadable, empty and negative text all end at the 20 minimum.
INSTANTIATE_TEST_SUITE_P(BoxTexts, ClampTubeVoltageTest,
                         ::testing::Values(ClampCase{"200", 150, "150"}, ClampCase{"10", 20, "20"},
                                           ClampCase{"85.5", 85.5, "85.5"}, ClampCase{"abc", 20, "20"},
                                           ClampCase{"", 20, "20"}, ClampCase{"150", 150, "150"},
                                           ClampCase{"150.0", 150, "150.0"}, ClampCase{"150.5", 150, "150"},
                                           ClampCase{"20", 20, "20"}, ClampCase{"19.99", 20, "20"},
                                           ClampCase{"80 kV", 80, "80 kV"}, ClampCase{"-90", 20, "20"}),
                         NameClampCase);

// Text2, Text3 and Text4 are read as millimetres, with Text5 as the angle in degrees.
TEST(ReadExposureConditions, ReadsBoxesInMillimetresAsCentimetres) {
    tubegen::StoredBoxes boxes;
    boxes.SetText(tubegen::Box::Text1, "160");
    boxes.SetText(tubegen::Box::Text2, "2.5");
    boxes.SetText(tubegen::Box::Text3, "1.2mm");
    boxes.SetText(tubegen::Box::Text4, "x");
    boxes.SetText(tubegen::Box::Text5, "16.5");
    // "1.2mm" is read by its leading number, and "x" gives no copper.
    tubegen::ExposureConditions c = tubegen::ReadExposureConditions(boxes);
    EXPECT_EQ(c.V, 150);
    EXPECT_EQ(c.voltage_text, "150");
    EXPECT_EQ(boxes.Text(tubegen::Box::Text1), "160");  // shown only once the computation goes ahead
    tubegen::ShowVoltageUsed(boxes, c);
    EXPECT_EQ(boxes.Text(tubegen::Box::Text1), "150");
    EXPECT_EQ(c.theta_deg, 16.5);
    // 2.5 mm becomes 0.25 cm.
    EXPECT_DOUBLE_EQ(c.filtration.inherent_cm, 0.25);
    EXPECT_DOUBLE_EQ(c.filtration.aluminium_cm, 0.12);
    EXPECT_EQ(c.filtration.copper_cm, 0);
}

}  // namespace
