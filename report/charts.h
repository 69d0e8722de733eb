#pragma once

#include <QByteArray>
#include <QColor>
#include <optional>
#include <string>
#include <vector>

// Plots drawn by Qt Charts off screen into PNG bytes, the same pictures for the page and the PDF. Needs the
// application object the picture session makes. Every axis carries a title and ticks at round values.
namespace report {

struct ChartText {
    std::string title, x_axis, y_axis;
    std::string no_error{};  // a sweep plot's key entry for the open marker of a point without an error
};

// A curve of a plot: points joined by a line in its colour and dash pattern.
struct Curve {
    std::string label;  // in the key under the plot; none when empty
    std::vector<double> x, y;
    QColor colour;
    Qt::PenStyle style = Qt::SolidLine;
};

// Curves over x from `x_low` to `x_high` and y from 0 up to their highest point (or `y_high` when given),
// with a key under the plot where any curve has a label. `wide` plots span the page; others stand two a
// line.
QByteArray CurveChart(const std::vector<Curve>& curves, const ChartText& text, double x_low, double x_high,
                      std::optional<double> y_high = std::nullopt, bool wide = false);

// One line of a sweep plot: a figure against the swept value, with its standard error: 0 for a figure
// that is exact or carries none, nothing where the run could not form it.
struct SweepLine {
    std::string label;
    std::vector<double> x, y;
    std::vector<std::optional<double>> error;
};

// The power of ten the numbers of the lines are best given in (0 for ordinary numbers): the y axis of
// SweepChart labels the numbers divided by it, so its title must name it.
int AxisExponent(const std::vector<SweepLine>& lines);

// The lines, each with its own marker and dash pattern and moved a little aside along x so that equal
// lines stay apart, with error bars of ± one standard error; a point without an error has an open marker,
// which the key names. x ticks stand at `x_values` (the swept values), named by `x_labels` when given (an
// x that is no number). y starts from 0 for a figure that cannot be negative and always shows 0.
QByteArray SweepChart(const std::vector<SweepLine>& lines, const ChartText& text,
                      const std::vector<double>& x_values, const std::vector<std::string>& x_labels,
                      bool non_negative);

}  // namespace report
