#pragma once

#include <optional>
#include <string>

// Numbers as a physicist writes them: the standard error to two significant figures, the value to the same
// decimal place, one power of ten for both where the numbers are very small or large:
// "(4.83 ± 0.12) × 10⁻¹⁶". The pieces are joined by no-break spaces so that a line never breaks inside
// "value ± error"; only before "× 10ⁿ" may it break.
namespace report {

// A value with its standard error; without an error (or with an error of exactly 0, or one that is only the
// rounding of a figure that carries no counting error) the value to four significant figures. Zero is written
// "0"; a negative value with a minus sign (U+2212).
std::string ValueWithError(double value, std::optional<double> error);

// ValueWithError of numbers given as text (as a table holds them); the value's text as it stands when it
// is no number or comes without an error (unless in exponent form).
std::string ValueWithErrorText(const std::string& value, const std::string& error);

// A value known only roughly, to two significant figures: "200", "4.9 × 10⁶".
std::string Roughly(double value);

// "10⁻¹⁶": a power of ten with a superscript exponent.
std::string PowerOfTen(int exponent);

}  // namespace report
