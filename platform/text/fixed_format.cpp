/*
 * Reads and writes the fixed-column numbers of the engine's records. For reals, real_field_text
 * normalises a field into text that strtod or strtof reads; integers are checked digit by digit.
 * RecordLayout turns a layout string into a field list with start columns, applies those parsers
 * to each numeric field of a line, and reports a bad field through the LineReader. The format
 * functions build right-justified fields and fall back to asterisks when the text is wider than
 * the field.
 */
#include "platform/text/fixed_format.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "platform/text/cp932.h"
#include "platform/text/line_reader.h"

namespace platform {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string without_blanks(std::string_view field) {
    std::string out;
    for (char c : field)
        if (!is_blank(c)) out += c;
    return out;
}

// Text wider than the field gives all asterisks, never a cut number: right_justify("12345", 3) is
// "***" and right_justify("42", 4) is "  42".
std::string right_justify(std::string text, int width) {
    if (static_cast<int>(text.size()) > width) return std::string(width, '*');
    return std::string(width - text.size(), ' ') + text;
}

}  // namespace

std::optional<std::string> real_field_text(std::string_view field, int decimals) {
    // Blanks anywhere are dropped, so "1 2. 5" reads as 12.5 and an all-blank field reads 0.
    std::string s = without_blanks(field);
    if (s.empty()) return "0";
    std::size_t pos = 0;
    std::string sign;
    // A '+' leaves the sign empty; only '-' is kept.
    if (s[pos] == '+' || s[pos] == '-') sign = s[pos++] == '-' ? "-" : "";
    std::string whole, fraction;
    bool has_point = false;
    while (pos < s.size() && is_digit(s[pos])) whole += s[pos++];
    if (pos < s.size() && s[pos] == '.') {
        has_point = true;
        ++pos;
        while (pos < s.size() && is_digit(s[pos])) fraction += s[pos++];
    }
    // A lone sign or point has no digits and is not a number.
    if (whole.empty() && fraction.empty()) return std::nullopt;

    std::string exponent;
    if (pos < s.size()) {
        char c = s[pos];
        // A sign with no letter before it also starts an exponent, the 1.0+2 form; any other
        // character after the mantissa makes the field not a number.
        if (c == 'E' || c == 'e' || c == 'D' || c == 'd') ++pos;
        else if (c != '+' && c != '-') return std::nullopt;
        if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) exponent += s[pos++];
        std::size_t digits = 0;
        while (pos < s.size() && is_digit(s[pos])) exponent += s[pos++], ++digits;
        // The exponent needs at least one digit and must end the field, so "1.0E" and "1.0E2x"
        // both fail.
        if (digits == 0 || pos != s.size()) return std::nullopt;
    }
    // With F10.2, "123" gives whole "1" and fraction "23", which is 1.23; "5" is padded to "005"
    // and gives 0.005. A written point overrides the implied decimals.
    if (!has_point && decimals > 0) {
        // The layout's decimals are implied: the last `decimals` digits are the fraction.
        if (static_cast<int>(whole.size()) < decimals) whole.insert(0, decimals - whole.size(), '0');
        fraction = whole.substr(whole.size() - decimals);
        whole.erase(whole.size() - decimals);
    }
    // A missing whole part is written as 0, so ".5" becomes "0.5". The exponent is written with
    // 'e' because strtod reads neither D nor a bare sign.
    std::string text = sign + (whole.empty() ? "0" : whole);
    if (!fraction.empty()) text += "." + fraction;
    if (!exponent.empty()) text += "e" + exponent;
    return text;
}

std::optional<double> parse_real_field(std::string_view field, int decimals) {
    std::optional<std::string> text = real_field_text(field, decimals);
    if (!text) return std::nullopt;
    errno = 0;
    double value = std::strtod(text->c_str(), nullptr);
    // An overflow to infinity is rejected; an underflow that sets ERANGE still returns its tiny or
    // zero value.
    if (errno == ERANGE && std::isinf(value)) return std::nullopt;
    return value;
}

std::optional<float> parse_real32_field(std::string_view field, int decimals) {
    std::optional<std::string> text = real_field_text(field, decimals);
    if (!text) return std::nullopt;
    errno = 0;
    // Decimal to single precision in one rounding, as a 32-bit read does.
    float value = std::strtof(text->c_str(), nullptr);
    if (errno == ERANGE && std::isinf(value)) return std::nullopt;
    return value;
}

std::optional<std::int32_t> parse_int_field(std::string_view field) {
    std::string s = without_blanks(field);
    // An empty or all-blank field reads 0, as real fields do.
    if (s.empty()) return 0;
    std::size_t pos = (s[0] == '+' || s[0] == '-') ? 1 : 0;
    // A sign with no digits after it is not a number.
    if (pos == s.size()) return std::nullopt;
    for (std::size_t i = pos; i < s.size(); ++i)
        if (!is_digit(s[i])) return std::nullopt;
    errno = 0;
    long long value = std::strtoll(s.c_str(), nullptr, 10);
    // Values outside 32 bits fail here instead of wrapping; strtoll's ERANGE covers text beyond
    // even long long.
    if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::string_view field_columns(std::string_view line, std::size_t first, std::size_t width) {
    // A field that starts past the line's end is empty and so reads 0; substr also shortens a
    // field that the line ends inside.
    if (first >= line.size()) return {};
    return line.substr(first, width);
}

RecordLayout::RecordLayout(std::string_view layout) {
    auto bad = [&] { return std::invalid_argument("malformed record layout " + std::string(layout)); };
    if (layout.size() < 2 || layout.front() != '(' || layout.back() != ')') throw bad();
    std::string_view body = layout.substr(1, layout.size() - 2);
    std::size_t column = 0;
    std::size_t pos = 0;
    // Reads a run of digits at pos and returns -1 when there are none. This lets a missing repeat
    // count default to 1 and makes a missing width an error.
    auto number = [&] {
        int n = 0;
        bool any = false;
        while (pos < body.size() && is_digit(body[pos])) n = n * 10 + (body[pos++] - '0'), any = true;
        return any ? n : -1;
    };
    while (pos < body.size()) {
        int repeat = number();
        if (repeat < 0) repeat = 1;
        if (pos >= body.size()) throw bad();
        // Field letters are accepted in either case.
        char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(body[pos++])));
        if (kind != 'A' && kind != 'I' && kind != 'F' && kind != 'E') throw bad();
        int width = number();
        int decimals = 0;
        if (width <= 0) throw bad();
        if (pos < body.size() && body[pos] == '.') {
            ++pos;
            decimals = number();
            if (decimals < 0) throw bad();
        }
        // For "(E9.3,5E10.3)" this stores one E field at column 0 and five more at columns 9, 19,
        // 29, 39 and 49.
        for (int r = 0; r < repeat; ++r) {
            fields_.push_back({kind, width, decimals});
            first_column_.push_back(column);
            column += width;
        }
        // Items must be separated by commas; anything else after a field spec makes the layout
        // malformed.
        if (pos < body.size() && body[pos++] != ',') throw bad();
    }
}

std::string_view RecordLayout::field_text(std::string_view line, std::size_t field) const {
    return field_columns(line, first_column_[field], fields_[field].width);
}

void RecordLayout::fail(const LineReader& reader, std::string_view line, std::size_t field) const {
    const FieldSpec& layout = fields_[field];
    // Columns are reported 1-based: the second field of "(E9.3,5E10.3)" is reported as "columns
    // 10-19", field 2.
    std::size_t first = first_column_[field] + 1;
    std::string what = layout.kind == 'I' ? "an integer" : "a number";
    what += " in columns " + std::to_string(first) + "-" + std::to_string(first + layout.width - 1);
    reader.fail(what, static_cast<int>(field) + 1, from_cp932(field_text(line, field)));
}

template <class Value, class Parse>
std::vector<Value> RecordLayout::read_fields(const LineReader& reader, std::string_view line, Parse parse) const {
    std::vector<Value> values;
    for (std::size_t f = 0; f < fields_.size(); ++f) {
        // Character fields are skipped, so the result holds only the numeric fields in layout
        // order, and its indexes are not layout field numbers.
        if (fields_[f].kind == 'A') continue;
        std::optional<Value> v = parse(field_text(line, f), fields_[f].decimals);
        // fail never returns, so *v below is only reached when there is a value.
        if (!v) fail(reader, line, f);
        values.push_back(*v);
    }
    return values;
}

std::vector<double> RecordLayout::read_reals(const LineReader& reader, std::string_view line) const {
    return read_fields<double>(reader, line, parse_real_field);
}

std::vector<float> RecordLayout::read_reals32(const LineReader& reader, std::string_view line) const {
    return read_fields<float>(reader, line, parse_real32_field);
}

std::vector<std::int32_t> RecordLayout::read_ints(const LineReader& reader, std::string_view line) const {
    // Integer fields take no decimals, so the lambda drops that argument.
    return read_fields<std::int32_t>(reader, line, [](std::string_view field, int) { return parse_int_field(field); });
}

std::string format_int(std::int64_t value, int width) { return right_justify(std::to_string(value), width); }

std::string format_fixed(double value, int width, int decimals) {
    if (std::isnan(value)) return right_justify("NaN", width);
    // An infinity fills the field with asterisks, just as a value that is too wide does.
    if (std::isinf(value)) return std::string(width, '*');
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    // No digit before the point for a value below 1: "0.5" becomes ".5", "-0.5" becomes "-.5".
    std::size_t zero = text[0] == '-' ? 1 : 0;
    // With decimals 0 there is no point, so 0.4 stays "0" instead of losing its only digit.
    if (decimals > 0 && text.compare(zero, 2, "0.") == 0) text.erase(zero, 1);
    return right_justify(text, width);
}

std::string format_exponent(double value, int width, int decimals) {
    if (std::isnan(value)) return right_justify("NaN", width);
    if (std::isinf(value)) return std::string(width, '*');
    // Built in place: the result file formats some 80,000 numbers, and a format string parsed for each
    // cost more than the run of 10^5 photons. The mantissa's digits are those printf's %.*e gives
    // (to_chars with a precision converts as printf does), for a mantissa in [1, 10).
    char text[160];
    char* out = text;
    // A negative zero is written without a sign.
    if (std::signbit(value) && value != 0) *out++ = '-';
    *out++ = '.';
    int exponent = 0;
    if (value == 0) {
        // Zero is written as the point, d zeros and exponent 0: ".000E+00" for E8.3.
        out = std::fill_n(out, std::max(decimals, 0), '0');
    } else {
        char buffer[128];
        // A mantissa in [1, 10) with d - 1 digits after its point has d digits in all; a d of 0 or
        // less falls back to 6.
        const int precision = decimals >= 1 ? decimals - 1 : 6;  // printf's default for no precision
        const std::to_chars_result converted =
            std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, precision);
        if (converted.ec != std::errc()) return std::string(width, '*');  // more digits than any field holds
        const char* end = converted.ptr;
        const char* e = std::find(static_cast<const char*>(buffer), end, 'e');
        // 123.4 with E10.4 converts to "1.234e+02". Its digits 1234 follow the point, and the
        // exponent rises by one for the [0.1, 1) mantissa, giving ".1234E+03".
        for (const char* c = buffer; c != e; ++c)
            if (is_digit(*c)) *out++ = *c;
        // The exponent's digits start two characters past the 'e', after its sign.
        for (const char* c = e + 2; c != end; ++c) exponent = 10 * exponent + (*c - '0');
        exponent = (e[1] == '-' ? -exponent : exponent) + 1;
    }
    const int magnitude = std::abs(exponent);
    // Three exponent digits take the letter's place.
    if (magnitude <= 99) *out++ = 'E';
    *out++ = exponent < 0 ? '-' : '+';
    // An exponent of 100 or more is written as ".1234+100", with the sign standing where the E
    // was.
    if (magnitude > 99) *out++ = static_cast<char>('0' + magnitude / 100);
    *out++ = static_cast<char>('0' + magnitude / 10 % 10);
    *out++ = static_cast<char>('0' + magnitude % 10);
    const int length = static_cast<int>(out - text);
    // The length counts only the characters built, so this test compares the real text with the
    // field width.
    if (length > width) return std::string(width, '*');
    std::string field(width - length, ' ');
    field.append(text, out);
    return field;
}

std::string format_text(std::string_view bytes, int width) { return fit_bytes(bytes, width); }

}  // namespace platform
