// A figure rounded to what its error supports: the error to two significant digits, the value to the
// same place.
#include <gtest/gtest.h>

#include "results/rounded_figure.h"

namespace {

TEST(RoundedToError, KeepsTwoDigitsOfTheErrorAndTheValueToTheSamePlace) {
    struct Case {
        double value, error;
        const char* text;
    };
    const Case cases[] = {
        {0.41234, 0.01234, "0.412 ± 0.012"},
        {12345.6, 123, "12350 ± 120"},                 // rounded left of the point
        {-0.6712, 0.0999, "-0.671 ± 0.100"},           // the error rounds up to a third digit
        {0.00001, 0.05, "0.000 ± 0.050"},              // no minus zero
        {3.4567e-12, 1.234e-13, "(3.46 ± 0.12)E-12"},  // a dose per history shares its power of ten
        {2.5e6, 3.3e4, "(2.500 ± 0.033)E+06"},
        {0.025208, 0.000056, "(2.5208 ± 0.0056)E-02"},  // five decimals would be needed
        {0.0123, 0.0012, "0.0123 ± 0.0012"},           // four are not too many
        {56.78, 1.0, "56.8 ± 1.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frontend::RoundedToError(c.value, c.error), c.text) << c.value << " " << c.error;
}

}  // namespace
