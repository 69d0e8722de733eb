/*
 * Lists a text file as numbered items. NumberedLines reads lines until try_next_line reports no
 * more and numbers them from 1 through NumberedLine.
 */
#include "results/source_listing.h"

#include "platform/text/line_reader.h"
#include "platform/text/number_pattern.h"

namespace frontend {

std::string NumberedLine(int number, std::string_view line) {
    std::string item = platform::format_number(number, "0000");
    item += '|';
    item += line;
    return item;
}

std::vector<std::string> NumberedLines(const std::filesystem::path& file) {
    platform::LineReader in(file);
    std::vector<std::string> items;
    std::string line;
    // An empty file gives an empty list.
    for (int number = 1; in.try_next_line(line); ++number) items.push_back(NumberedLine(number, line));
    return items;
}

}  // namespace frontend
