/*
 * Formats a figure list for printing and for table rows. PrintFigures and TableColumns walk the
 * list in order, following each figure that has an error with a `_err` line or column. TableFields
 * maps each column name back to a figure through Field, so columns built from one list can be
 * filled from another list that lacks some keys.
 */
#include "figures/figure_list.h"

#include <ostream>

#include "platform/text/number_pattern.h"

namespace figures {
namespace {

constexpr const char* kErrorSuffix = "_err";
constexpr const char* kExact = "exact";

std::string Text(const std::optional<double>& value, const std::string& pattern, const char* missing) {
    return value ? platform::format_number(*value, pattern) : std::string(missing);
}

// Holds the table field of one column. A column is first taken as a figure key. Otherwise the last
// four characters (the length of `_err`) are dropped and the rest is looked up as the figure whose
// error the column holds. Unlike ValueText, a missing value gives an empty field here, not "n/a",
// and so does an unknown column.
std::string Field(const FigureList& figures, const std::string& column) {
    if (const Figure* f = Find(figures, column)) return f->applies ? Text(f->value, f->pattern, "") : "";
    const std::size_t suffix = std::string(kErrorSuffix).size();
    // Guards the subtraction below: a column no longer than the suffix cannot name an error.
    if (column.size() <= suffix) return "";
    const Figure* f = Find(figures, column.substr(0, column.size() - suffix));
    if (!f || !f->has_error || !f->applies) return "";
    if (f->exact) return kExact;
    return Text(f->error, f->pattern, "");
}

}  // namespace

const Figure* Find(const FigureList& figures, const std::string& key) {
    for (const Figure& f : figures)
        if (f.key == key) return &f;
    return nullptr;
}

std::string ValueText(const Figure& figure) {
    // The reason is shown only when the value is absent.
    if (!figure.value && !figure.why_not.empty()) return "n/a (" + figure.why_not + ")";
    return Text(figure.value, figure.pattern, "n/a");
}

std::string ErrorText(const Figure& figure) {
    // An exact figure prints "exact" whatever is stored in its error.
    if (figure.exact) return kExact;
    return Text(figure.error, figure.pattern, "n/a");
}

void PrintFigures(std::ostream& out, const FigureList& figures) {
    for (const Figure& f : figures) {
        if (!f.applies) continue;
        out << f.key << ": " << ValueText(f) << "\n";
        if (f.has_error) out << f.key << kErrorSuffix << ": " << ErrorText(f) << "\n";
    }
}

std::vector<std::string> TableColumns(const FigureList& figures) {
    std::vector<std::string> columns;
    for (const Figure& f : figures) {
        columns.push_back(f.key);
        if (f.has_error) columns.push_back(f.key + kErrorSuffix);
    }
    return columns;
}

std::vector<std::string> TableFields(const FigureList& figures, const std::vector<std::string>& columns) {
    std::vector<std::string> fields;
    for (const std::string& column : columns) fields.push_back(Field(figures, column));
    return fields;
}

}  // namespace figures
