#pragma once

#include <string>

// A figure and its standard error as a reader quotes them, for the result viewer's figures panel.
namespace frontend {

// The error to two significant digits and the value to the same decimal place, "0.412 ± 0.012",
// "12350 ± 120"; when that place lies beyond four decimals, or the larger of the two is 10^6 or more,
// both share the larger one's power of ten, "(3.46 ± 0.12)E-12", "(2.521 ± 0.056)E-02". The error must be
// positive and finite.
std::string RoundedToError(double value, double error);

}  // namespace frontend
