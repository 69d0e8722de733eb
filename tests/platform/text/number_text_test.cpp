/*
 * Tests `number_text`, which writes a double as plain decimal text. It rounds to 15 significant
 * digits, drops trailing zeros and the point, and never uses exponent form. Negative zero is
 * written "0", and NaN or infinity throws `std::domain_error`.
 */
#include "platform/text/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "case_name.h"

namespace {

// A value and the exact text expected for it.
struct TextCase {
    double value;
    const char* text;
};

class NumberTextTest : public ::testing::TestWithParam<TextCase> {};

// The comparison is exact on the text.
TEST_P(NumberTextTest, WritesShortestPlainDecimal) {
    EXPECT_EQ(platform::number_text(GetParam().value), GetParam().text);
}

// Each case named by what it feeds in.
std::string NameTextCase(const ::testing::TestParamInfo<TextCase>& info) {
    // Uses the expected text as the case name.
    return testsupport::case_name(info.index, info.param.text);
}

// Worked example: 123456789012345678 keeps 15 significant digits, 123456789012346, and the
// remaining places are filled with zeros. 1/3 gives fifteen 3s after the point.
INSTANTIATE_TEST_SUITE_P(Values, NumberTextTest,
                         ::testing::Values(TextCase{12.0, "12"}, TextCase{16.5, "16.5"}, TextCase{0.3, "0.3"},
                                           // Binary noise below the 15th digit disappears.
                                           TextCase{0.1 + 0.2, "0.3"}, TextCase{10 * (1.5 * 0.1), "1.5"},
                                           TextCase{0.0, "0"}, TextCase{-0.0, "0"}, TextCase{-2.5, "-2.5"},
                                           // Never exponent form, however small or large.
                                           TextCase{1e-5, "0.00001"}, TextCase{2.5e-10, "0.00000000025"},
                                           TextCase{1e20, "100000000000000000000"},
                                           TextCase{123456789012345678.0, "123456789012346000"},
                                           TextCase{1.0 / 3.0, "0.333333333333333"},
                                           TextCase{2.0 / 3.0, "0.666666666666667"}),
                         NameTextCase);

// Both NaN and negative infinity are refused.
TEST(NumberText, RefusesNonFiniteValues) {
    EXPECT_THROW(platform::number_text(NAN), std::domain_error);
    EXPECT_THROW(platform::number_text(-INFINITY), std::domain_error);
}

}  // namespace
