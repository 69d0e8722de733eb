/*
 * Builds the plain text from the 15-digit form in three cases, chosen by where the point falls:
 * before the digits, after them, or among them.
 */
#include "platform/text/number_text.h"

#include "platform/text/number_digits.h"

namespace platform {

std::string number_text(double value) {
    DecimalDigits d = decimal_digits(value);
    if (d.digits.empty()) return "0";
    int count = static_cast<int>(d.digits.size());
    std::string out = d.negative ? "-" : "";
    // For 0.00025 the digits 25 at point −3 give "0." followed by three zeros and then 25.
    if (d.point <= 0) return out + "0." + std::string(static_cast<std::size_t>(-d.point), '0') + d.digits;
    if (d.point >= count) return out + d.digits + std::string(static_cast<std::size_t>(d.point - count), '0');
    std::size_t point = static_cast<std::size_t>(d.point);
    return out + d.digits.substr(0, point) + "." + d.digits.substr(point);
}

}  // namespace platform
