#include "sweep_plots.h"

#include <algorithm>

#include "charts.h"
#include "platform/text/number_input.h"

namespace report {
namespace {

std::optional<double> Number(const std::string& text) {
    return platform::parse_decimal_number(text);
}

std::vector<std::string> Distinct(const SweepTable& table, std::size_t column) {
    std::vector<std::string> values;
    for (const auto& row : table.rows)
        if (std::find(values.begin(), values.end(), row[column]) == values.end())
            values.push_back(row[column]);
    return values;
}

// The swept key plotted along x: the one with the most values, the first of equals.
std::optional<std::size_t> XColumn(const SweepTable& table) {
    std::optional<std::size_t> x;
    std::size_t most = 0;
    for (std::size_t c : table.swept_columns())
        if (Distinct(table, c).size() > most) {
            most = Distinct(table, c).size();
            x = c;
        }
    return x;
}

// Where a row lies along x: its number, or the position of its value among the values when one is no number.
struct XPlacing {
    std::vector<double> x;                // per row
    std::vector<std::string> categories;  // empty when every value is a number
};

XPlacing PlaceAlongX(const SweepTable& table, std::optional<std::size_t> column) {
    XPlacing placing;
    const std::vector<std::string> values = column ? Distinct(table, *column) : std::vector<std::string>{};
    const bool numbers = column && std::all_of(values.begin(), values.end(),
                                               [](const std::string& v) { return Number(v).has_value(); });
    if (!numbers) placing.categories = column ? values : std::vector<std::string>{};
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        if (numbers) {
            placing.x.push_back(*Number(table.rows[r][*column]));
        } else if (column) {
            const auto at = std::find(values.begin(), values.end(), table.rows[r][*column]);
            placing.x.push_back(static_cast<double>(at - values.begin()) + 1);
        } else {
            placing.categories.push_back(table.rows[r][0]);
            placing.x.push_back(static_cast<double>(r) + 1);
        }
    }
    return placing;
}

// The label of a row's line: the values of the swept keys other than x, "without grid, 20 cm".
std::string LineLabel(const SweepTable& table, const std::vector<std::string>& row,
                      std::optional<std::size_t> x, Lang lang) {
    std::string label;
    for (std::size_t c : table.swept_columns())
        if (c != x) label += (label.empty() ? "" : ", ") + SweptValueText(table.header[c], row[c], lang);
    return label;
}

// Every line of the table in the order its rows first show it, so a line keeps its place (and colour) in
// every plot, with the points where the figure is a number.
std::vector<SweepLine> Lines(const SweepTable& table, std::size_t figure, std::optional<std::size_t> x,
                             const XPlacing& placing, const PlotFacts& facts, Lang lang) {
    const std::optional<std::size_t> error = ErrorColumn(table.header, figure);
    std::vector<SweepLine> lines;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const std::vector<std::string>& row = table.rows[r];
        const std::string label = LineLabel(table, row, x, lang);
        auto line =
            std::find_if(lines.begin(), lines.end(), [&](const SweepLine& l) { return l.label == label; });
        if (line == lines.end()) line = lines.insert(lines.end(), SweepLine{label, {}, {}, {}});
        const std::optional<double> y = Number(row[figure]);
        if (!y || facts.too_few.count({r, table.header[figure]})) continue;
        line->x.push_back(placing.x[r]);
        line->y.push_back(*y);
        line->error.push_back(ErrorOf(row, error));
    }
    return lines;
}

// Given per history where the table also has it per 10⁸ histories.
bool Duplicate(const SweepTable& table, const std::string& key) {
    const std::string per_history = "_gy";
    if (!key.ends_with(per_history)) return false;
    return table.column(key.substr(0, key.size() - per_history.size()) + "_ugy_1e8").has_value();
}

// Contrasts are negative behind bone; every other figure is a count, an energy, a ratio or a dose.
bool NonNegative(const std::string& key) {
    return key.rfind("contrast_", 0) != 0;
}

}  // namespace

std::vector<SweepPlot> SweepPlots(const SweepTable& table, const PlotFacts& facts, Lang lang) {
    const std::optional<std::size_t> x = XColumn(table);
    const XPlacing placing = PlaceAlongX(table, x);
    const std::string x_title = x ? SweptKeyTitle(table.header[*x], lang) : TextsFor(lang).case_column;
    std::vector<double> x_values;
    for (double v : placing.x)
        if (std::find(x_values.begin(), x_values.end(), v) == x_values.end()) x_values.push_back(v);
    std::vector<SweepPlot> plots;
    for (std::size_t figure : table.figure_columns()) {
        const std::string& key = table.header[figure];
        if (Duplicate(table, key)) continue;
        const std::vector<SweepLine> lines = Lines(table, figure, x, placing, facts, lang);
        const auto unit = facts.units.find(key);
        const std::string y_title =
            AxisTitle(key, unit == facts.units.end() ? "" : unit->second, AxisExponent(lines), lang);
        ChartText text{FigureName(key, lang), x_title, y_title,
                       TextsFor(lang).no_error_marker + std::string(" (") + kNoErrorMark + ")"};
        // A plot left without a point by too few photons says so, rather than look like a figure of 0.
        const bool few = std::any_of(facts.too_few.begin(), facts.too_few.end(),
                                     [&key](const auto& row_key) { return row_key.second == key; });
        const bool empty =
            std::all_of(lines.begin(), lines.end(), [](const SweepLine& l) { return l.x.empty(); });
        if (few && empty) text.title += std::string(" (") + TextsFor(lang).too_few + ")";
        plots.push_back(
            {key, SweepChart(lines, text, x_values, placing.categories, NonNegative(key)), empty});
    }
    return plots;
}

}  // namespace report
