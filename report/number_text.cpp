#include "number_text.h"

#include <cmath>
#include <cstdio>

#include "platform/text/number_input.h"

namespace report {
namespace {

const char* const kNoBreak = "\u00a0";
const char* const kMinus = "\u2212";
constexpr int kMostDecimals = 5;
// An error below this share of the value is the rounding of sums that carry no counting error (every batch
// gave the same value); written out, it gave the value seventeen digits and a table column as wide as a page.
constexpr double kRoundingShare = 1e-9;

// The decimal exponent of |x| > 0.
int ExponentOf(double x) {
    return static_cast<int>(std::floor(std::log10(std::abs(x))));
}

// The exponents whose numbers read better with a power of ten than with many zeros.
bool NeedsPowerOfTen(int exponent) {
    return exponent <= -3 || exponent >= 5;
}

// |x| with `decimals` digits after the point (none below 0), a minus sign before a negative number that
// does not round to zero.
std::string Fixed(double x, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals < 0 ? 0 : decimals, std::abs(x));
    const std::string digits = text;
    const bool zero = digits.find_first_not_of("0.") == std::string::npos;
    return (x < 0 && !zero ? kMinus : "") + digits;
}

// A narrow column may put the power of ten on a line of its own, never a piece of the numbers.
std::string Scaled(const std::string& mantissa, int exponent) {
    return mantissa + " ×" + kNoBreak + PowerOfTen(exponent);
}

std::string ValueAlone(double value) {
    if (value == 0) return "0";
    const int exponent = ExponentOf(value);
    if (NeedsPowerOfTen(exponent)) return Scaled(Fixed(value / std::pow(10.0, exponent), 3), exponent);
    return Fixed(value, 3 - exponent);
}

}  // namespace

std::string PowerOfTen(int exponent) {
    static const char* const digits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string text = exponent < 0 ? "⁻" : "";
    const std::string plain = std::to_string(std::abs(exponent));
    for (char c : plain) text += digits[c - '0'];
    return "10" + text;
}

std::string ValueWithError(double value, std::optional<double> error) {
    if (!error || !std::isfinite(*error) || *error <= kRoundingShare * std::abs(value))
        return ValueAlone(value);
    // The place of the error's second significant figure; one place up when rounding gives it a third
    // (0.0996 → 0.100).
    int place = ExponentOf(*error) - 1;
    if (std::round(*error / std::pow(10.0, place)) >= 100) ++place;
    const double unit = std::pow(10.0, place);
    const double rounded_value = std::round(value / unit) * unit;
    const double rounded_error = std::round(*error / unit) * unit;
    const int exponent = ExponentOf(std::abs(rounded_value) >= rounded_error ? rounded_value : rounded_error);
    const std::string space_pm = std::string(kNoBreak) + "±" + kNoBreak;
    // More than five decimals read better, and fit a narrow column better, with a power of ten; a value of
    // the order of one keeps its decimals, as "× 10⁰" would save none.
    if (!NeedsPowerOfTen(exponent) && (-place <= kMostDecimals || exponent == 0))
        return Fixed(rounded_value, -place) + space_pm + Fixed(rounded_error, -place);
    const double scale = std::pow(10.0, exponent);
    return Scaled("(" + Fixed(rounded_value / scale, exponent - place) + space_pm +
                      Fixed(rounded_error / scale, exponent - place) + ")",
                  exponent);
}

std::string Roughly(double value) {
    if (value == 0) return "0";
    const int exponent = ExponentOf(value);
    if (NeedsPowerOfTen(exponent)) return Scaled(Fixed(value / std::pow(10.0, exponent), 1), exponent);
    const double unit = std::pow(10.0, exponent - 1);
    return Fixed(std::round(value / unit) * unit, 1 - exponent);
}

std::string ValueWithErrorText(const std::string& value, const std::string& error) {
    const std::optional<double> v = platform::parse_decimal_number(value);
    if (!v) return value;
    const std::optional<double> e = platform::parse_decimal_number(error);
    // Without an error the digits stand as printed, but a power of ten is written as a reader writes it.
    if (!e && value.find_first_of("Ee") == std::string::npos) return value;
    return ValueWithError(*v, e);
}

}  // namespace report
