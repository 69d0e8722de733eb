/*
 * Reads comma-separated tables and the sweep summary table, and tells which columns hold swept
 * keys, figures and their errors. ReadCsv splits each non-blank line with Fields, keeps the first
 * as the header and requires every later line to have as many fields. ReadSweepTable then also
 * requires a "result" first column and at least one row. swept_columns takes the run of known keys
 * right after column 0, and figure_columns starts just past that run, so finding the figures
 * depends on the swept keys standing together first.
 */
#include "sweep_table.h"

#include <algorithm>
#include <fstream>
#include <set>

#include "platform/text/input_error.h"
#include "platform/text/number_input.h"

namespace report {
namespace {

// The fields of one CSV line; a field in quotes may hold commas and doubled quotes.
std::vector<std::string> Fields(const std::string& line) {
    // Starts with one empty field, so a line with no comma gives one field and a trailing comma
    // gives an empty last one; `a,"b,""c"""` yields "a" and `b,"c"`.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // A doubled quote becomes one literal quote only inside quotes; any other quote just
        // toggles quoting and is itself dropped.
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

bool IsNumber(const std::string& text) {
    return platform::parse_decimal_number(text).has_value();
}

}  // namespace

bool IsSweptKey(const std::string& name) {
    // Built once on first call; swept_columns stops at the first header name not in this set.
    static const std::set<std::string> keys = {
        "kv",      "angle",     "rect",  "inherent", "al",        "cu",     "match-al", "match-cu",
        "phantom", "thickness", "field", "grid",     "histories", "engine", "threads",  "seed",
        "sid",     "air-gap",   "grid-focus"};
    return keys.count(name) != 0;
}

std::optional<std::size_t> ErrorColumn(const std::vector<std::string>& header, std::size_t figure) {
    const auto error = std::find(header.begin(), header.end(), header[figure] + "_err");
    if (error == header.end()) return std::nullopt;
    return static_cast<std::size_t>(error - header.begin());
}

std::optional<double> ErrorOf(const std::vector<std::string>& line, std::optional<std::size_t> error_column) {
    // A figure without an "_err" column, or marked "exact", gets 0; an empty or non-numeric field
    // gives nothing.
    if (!error_column) return 0.0;
    const std::string& field = line[*error_column];
    if (field == "exact") return 0.0;
    return platform::parse_decimal_number(field);
}

std::optional<double> ErrorOf(const std::vector<std::string>& header, const std::vector<std::string>& line,
                              std::size_t figure) {
    return ErrorOf(line, ErrorColumn(header, figure));
}

std::optional<std::size_t> SweepTable::column(const std::string& name) const {
    for (std::size_t c = 0; c < header.size(); ++c)
        if (header[c] == name) return c;
    return std::nullopt;
}

std::vector<std::size_t> SweepTable::swept_columns() const {
    std::vector<std::size_t> columns;
    // Column 0 is the "result" column; the loop stops at the first non-key, so a key standing
    // after a figure is not counted as swept.
    for (std::size_t c = 1; c < header.size() && IsSweptKey(header[c]); ++c) columns.push_back(c);
    return columns;
}

std::vector<std::size_t> SweepTable::figure_columns() const {
    std::vector<std::size_t> columns;
    const std::string err = "_err";
    // A column counts as a figure if any row holds a number there; the suffix test needs a name
    // longer than "_err".
    for (std::size_t c = 1 + swept_columns().size(); c < header.size(); ++c) {
        const std::string& name = header[c];
        if (name.size() > err.size() && name.compare(name.size() - err.size(), err.size(), err) == 0)
            continue;
        for (const auto& row : rows)
            if (IsNumber(row[c])) {
                columns.push_back(c);
                break;
            }
    }
    return columns;
}

CsvTable ReadCsv(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw platform::InputError(file.string(), 0, "a table that can be read");
    CsvTable table;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Drops the carriage return of CRLF line ends. Blank lines are skipped but still counted,
        // so an error names the file's own line number.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::vector<std::string> fields = Fields(line);
        if (table.header.empty())
            table.header = fields;
        else if (fields.size() != table.header.size())
            throw platform::InputError(file.string(), number,
                                       std::to_string(table.header.size()) + " fields, as the header has");
        else
            table.rows.push_back(fields);
    }
    // An empty file, or one of blank lines only, has no header.
    if (table.header.empty()) throw platform::InputError(file.string(), 1, "a header line");
    return table;
}

SweepTable ReadSweepTable(const std::filesystem::path& file) {
    CsvTable csv = ReadCsv(file);
    // front() has an element because ReadCsv never returns an empty header and Fields always
    // yields at least one field.
    if (csv.header.front() != "result")
        throw platform::InputError(file.string(), 1, "a header line starting with \"result\"");
    if (csv.rows.empty()) throw platform::InputError(file.string(), 2, "a line per result");
    return {file, std::move(csv.header), std::move(csv.rows)};
}

}  // namespace report
