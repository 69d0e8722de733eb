// Numbers as the report writes them, and the ticks of its axes: tables of cases with the texts a physicist
// would write by hand.
#include <gtest/gtest.h>

#include "report/axis_ticks.h"
#include "report/number_text.h"

namespace report {
namespace {

// The texts with their no-break spaces and minus signs made plain, for reading the cases.
std::string Plain(std::string text) {
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"\u00a0", " "}, {"\u2212", "-"}})
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
            text.replace(at, from.size(), to);
    return text;
}

TEST(ValueWithError, RoundsTheErrorToTwoFiguresAndTheValueToTheSamePlace) {
    struct Case {
        double value;
        std::optional<double> error;
        const char* text;
    };
    const Case cases[] = {
        {0.7357, 0.2864, "0.74 ± 0.29"},
        {4.8314e-16, 1.2e-17, "(4.83 ± 0.12) × 10⁻¹⁶"},
        {0.6091, 0.0899, "0.609 ± 0.090"},  // the error's second figure is a 0 and stays
        {0.61, 0.0996, "0.61 ± 0.10"},      // rounding the error gives it a third figure
        {280.4, 156.2, "280 ± 160"},
        {-0.4776, 0.0987, "-0.478 ± 0.099"},
        {0.0001, 0.0031, "(0.1 ± 3.1) × 10⁻³"},  // a value smaller than its error
        {-0.00004, 0.012, "0.000 ± 0.012"},      // rounds to zero: no minus sign
        {123456.0, 789.0, "(1.2346 ± 0.0079) × 10⁵"},
        {0.019933, 0.0000183, "(1.9933 ± 0.0018) × 10⁻²"},  // six decimals would be too many
        {4.8314e-16, 0.0, "4.831 × 10⁻¹⁶"},                 // no counting error: four figures, no ± 0
        {-1.0, 9.7e-17, "-1.000"},  // the rounding of batches that all gave -1: no counting error either
        {1.0, 2e-6, "1.0000000 ± 0.0000020"},  // a true error as small stays
        {55.1834, std::nullopt, "55.18"},
        {0.0, std::nullopt, "0"},
        {0.0, 0.0, "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(Plain(ValueWithError(c.value, c.error)), c.text) << c.value;
}

TEST(ValueWithError, NeverBreaksALineInsideValueAndError) {
    for (const std::string& text : {ValueWithError(4.8314e-16, 1.2e-17), ValueWithError(0.7357, 0.2864),
                                    ValueWithError(-4.8314e-16, std::nullopt)}) {
        const std::size_t power = text.find(" ×\u00a010");  // the one place a line may break
        EXPECT_EQ(text.substr(0, power).find(' '), std::string::npos) << text;
    }
}

TEST(Roughly, GivesTwoSignificantFigures) {
    EXPECT_EQ(Plain(Roughly(200)), "200");
    EXPECT_EQ(Plain(Roughly(4.86e6)), "4.9 × 10⁶");
    EXPECT_EQ(Plain(Roughly(3.482)), "3.5");
}

TEST(ValueWithErrorText, TakesTheNumbersOfATable) {
    EXPECT_EQ(Plain(ValueWithErrorText("0.6500", "0.0120")), "0.650 ± 0.012");
    EXPECT_EQ(Plain(ValueWithErrorText("3.10", "")), "3.10");  // as printed: no digit is made up
    EXPECT_EQ(Plain(ValueWithErrorText("1.129E+02", "")), "112.9");
    EXPECT_EQ(Plain(ValueWithErrorText("n/a", "n/a")), "n/a");
}

TEST(NiceTicks, StandAtRoundValuesWithZeroWrittenAsZero) {
    struct Case {
        double low, high;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {0, 1, {"0", "0.2", "0.4", "0.6", "0.8", "1.0"}},
        {-0.3, 0.2, {"-0.3", "-0.2", "-0.1", "0", "0.1", "0.2"}},
        {-2.77556e-17, 0.93, {"0", "0.2", "0.4", "0.6", "0.8", "1.0"}},
        {0, 480, {"0", "100", "200", "300", "400", "500"}},
        {0, 12.5, {"0", "2.5", "5.0", "7.5", "10.0", "12.5"}},
        {0, 0.0004, {"0", "0.0001", "0.0002", "0.0003", "0.0004"}},
        {5, 5, {"4.4", "4.6", "4.8", "5.0", "5.2", "5.4", "5.6"}},  // one value: widened around it
    };
    for (const Case& c : cases) {
        const AxisTicks ticks = NiceTicks(c.low, c.high);
        std::vector<std::string> labels;
        for (const Tick& t : ticks.ticks) labels.push_back(t.label);
        EXPECT_EQ(labels, c.labels) << c.low << " to " << c.high;
        EXPECT_LE(ticks.low, c.low + 1e-12);
        EXPECT_GE(ticks.high, c.high - 1e-12);
    }
}

}  // namespace
}  // namespace report
