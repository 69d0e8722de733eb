#pragma once

#include <QByteArray>
#include <optional>
#include <string>
#include <vector>

// Plots drawn by Qt Charts off screen into PNG bytes, the same pictures for the page and the PDF. Needs the
// application object the picture session makes.
namespace report {

struct ChartText {
    std::string title, x_axis, y_axis;
};

// The spectrum entering the phantom, photons in bin n = 1 … 300 (index 0 unused) relative to their maximum,
// against the energy 0.5·n keV.
QByteArray IncidentSpectrumChart(const std::vector<double>& incident, const ChartText& text);

// One line of a sweep plot: a figure against the swept value, with a standard error where there is one.
struct SweepLine {
    std::string label;
    std::vector<double> x, y;
    std::vector<std::optional<double>> error;
};

// The lines with their points marked and error bars of ± one standard error, over x from `x_low` to
// `x_high` (every plot of a sweep alike). `x_labels`, when given, names the positions 1, 2, … of an x that
// is no number.
QByteArray SweepChart(const std::vector<SweepLine>& lines, const ChartText& text, double x_low, double x_high,
                      const std::vector<std::string>& x_labels);

}  // namespace report
