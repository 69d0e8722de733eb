#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// The one list of figures that the batch tool prints, its tables take their columns from, and a report
// shows: each with its key, value, standard error, unit and number pattern.
namespace figures {

struct Figure {
    std::string key;
    std::optional<double> value;  // nothing: cannot be formed for this result
    std::optional<double> error;  // its standard error; nothing: unknown (no history batches)
    bool has_error = true;        // whether the figure carries an error at all (a `key_err` line)
    bool applies = true;          // false: the run has nothing to measure (no bone in a water slab)
    std::string unit;             // as a reader writes it, "keV", "Gy", "1/µGy"; empty for a pure number
    std::string pattern;          // number pattern of the value and the error, "0.0000"
    bool exact = false;           // its error is 0 because nothing in it was drawn: printed "exact"
    std::string why_not{};        // why the value cannot be formed, where the run is to blame ("n/a (...)")
    std::vector<double> replicas{};  // the figure with each history batch left out, for figures of two runs
};

using FigureList = std::vector<Figure>;

// The figure of a key; nothing when the list has none.
const Figure* Find(const FigureList& figures, const std::string& key);

// The value or error as printed: by the figure's pattern, "n/a" when it cannot be formed (with the reason
// in brackets where there is one), "exact" for the error of a figure that nothing drawn enters.
std::string ValueText(const Figure& figure);
std::string ErrorText(const Figure& figure);

// `key: value` and, for a figure with an error, `key_err: error`, in the list's order; figures that do
// not apply to the run are left out.
void PrintFigures(std::ostream& out, const FigureList& figures);

// The column names of a table of such lists: every key, each followed by its `_err` key where it has one.
std::vector<std::string> TableColumns(const FigureList& figures);
// The fields of one line under those columns; empty where a figure cannot be formed or does not apply,
// "exact" for the error of an exact figure.
std::vector<std::string> TableFields(const FigureList& figures, const std::vector<std::string>& columns);

}  // namespace figures
