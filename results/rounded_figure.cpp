#include "results/rounded_figure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace frontend {
namespace {

std::string Fixed(double x, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, x);
    // A value that rounds to zero is 0, not -0.
    std::string s = text;
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

int PowerOfTen(double x) {
    return static_cast<int>(std::floor(std::log10(x)));
}

}  // namespace

std::string RoundedToError(double value, double error) {
    // The place of the error's second significant digit; both are rounded there.
    const int place = PowerOfTen(error) - 1;
    const double unit = std::pow(10.0, place);
    double rounded_error = std::round(error / unit) * unit;
    const double rounded_value = std::round(value / unit) * unit;
    // Rounding 99 up to 100 adds a digit; the error then keeps two.
    const int largest = PowerOfTen(std::max(std::abs(rounded_value), rounded_error));
    // Fixed-point while that takes at most four decimals and the number is below a million.
    const int shared = place < -4 || largest >= 6 ? largest : 0;
    const double scale = std::pow(10.0, shared);
    const int decimals = std::max(0, shared - place);
    const std::string pair =
        Fixed(rounded_value / scale, decimals) + " ± " + Fixed(rounded_error / scale, decimals);
    if (shared == 0) return pair;
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "E%+03d", shared);
    return "(" + pair + ")" + exponent;
}

}  // namespace frontend
