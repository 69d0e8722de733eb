/*
 * Reads one free-form integer or real from the next line of a LineReader that is not blank. The
 * first item runs from the first non-blank character to a blank, comma or slash. It is parsed with
 * the fixed-column field parsers, and a failure is reported on the reader's current line.
 */
#include "platform/text/free_form.h"

#include <string>

#include "platform/text/cp932.h"
#include "platform/text/fixed_format.h"
#include "platform/text/line_reader.h"

namespace platform {
namespace {

bool ends_item(char c) { return c == ' ' || c == '\t' || c == ',' || c == '/'; }

// line belongs to the caller, so the view returned into it stays valid after this returns. A line
// whose first character ends an item, such as "/", counts as blank and is skipped; at end of file
// next_line throws.
std::string_view next_item(LineReader& reader, std::string& line, std::string_view what) {
    for (;;) {
        line = reader.next_line(what);
        std::string_view item = first_free_item(line);
        if (!item.empty()) return item;
    }
}

}  // namespace

std::string_view first_free_item(std::string_view line) {
    std::size_t begin = 0;
    while (begin < line.size() && (line[begin] == ' ' || line[begin] == '\t')) ++begin;
    std::size_t end = begin;
    while (end < line.size() && !ends_item(line[end])) ++end;
    return line.substr(begin, end - begin);
}

std::int32_t read_free_int(LineReader& reader, std::string_view what) {
    std::string line;
    std::string_view item = next_item(reader, line, what);
    std::optional<std::int32_t> value = parse_int_field(item);
    // Field 0 leaves the field number out of the message.
    if (!value) reader.fail(what, 0, from_cp932(item));
    return *value;
}

float read_free_real32(LineReader& reader, std::string_view what) {
    std::string line;
    std::string_view item = next_item(reader, line, what);
    // There are no implied decimals here: "5" reads as 5.
    std::optional<float> value = parse_real32_field(item, 0);
    if (!value) reader.fail(what, 0, from_cp932(item));
    return *value;
}

}  // namespace platform
