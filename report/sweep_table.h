#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A sweep's summary table as `exercise --sweep` writes it: a header line, then one line per result; the
// first column names the result file, the swept keys follow, then the figures, a figure's standard error
// in the column of its name with "_err" appended.
namespace report {

struct SweepTable {
    std::filesystem::path file;
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;  // as many fields as the header, each

    // The column of a name; nothing without one.
    std::optional<std::size_t> column(const std::string& name) const;
    // The columns of the swept keys, in their order.
    std::vector<std::size_t> swept_columns() const;
    // The columns of figures: every column past the swept keys that holds a number somewhere and is no
    // "_err" column.
    std::vector<std::size_t> figure_columns() const;
};

// A comma-separated table as it stands: its header and its lines. Throws platform::InputError naming the
// file and the line when it cannot be read, has no header, or a line's number of fields differs from the
// header's.
struct CsvTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
};
CsvTable ReadCsv(const std::filesystem::path& file);

// A sweep table: a table whose first column is "result", with at least one line.
SweepTable ReadSweepTable(const std::filesystem::path& file);

// Whether a column name is a key `exercise --sweep` varies.
bool IsSweptKey(const std::string& name);

// The column of the "_err" field of the figure in column `figure`; none where the table has no such column.
std::optional<std::size_t> ErrorColumn(const std::vector<std::string>& header, std::size_t figure);

// The standard error of a figure in a table's line, its "_err" field in `error_column`: the number there;
// 0 where that says "exact" (nothing drawn enters the figure) or where the table has no such column (the
// figure carries no error); nothing where the field is empty: the run could not form it.
std::optional<double> ErrorOf(const std::vector<std::string>& line, std::optional<std::size_t> error_column);

// The same for the figure in column `figure`, its "_err" column looked up.
std::optional<double> ErrorOf(const std::vector<std::string>& header, const std::vector<std::string>& line,
                              std::size_t figure);

}  // namespace report
