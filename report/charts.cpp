#include "charts.h"

#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace report {
namespace {

const QSize kChartSize(560, 400);
const char* const kFontFamily = "IPAPGothic";

// The colour of line n, the same in every plot (the chart theme would count the error bars as lines too).
QColor LineColour(std::size_t n) {
    static const QColor palette[] = {{31, 119, 180},  {214, 39, 40}, {44, 160, 44},   {255, 127, 14},
                                     {148, 103, 189}, {140, 86, 75}, {227, 119, 194}, {127, 127, 127}};
    return palette[n % std::size(palette)];
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

QChart* NewChart(const ChartText& text) {
    auto* chart = new QChart;
    chart->setTitle(Q(text.title));
    QFont title(kFontFamily, 14);
    title.setBold(true);
    chart->setTitleFont(title);
    chart->legend()->setFont(QFont(kFontFamily, 12));
    chart->setBackgroundRoundness(0);
    return chart;
}

QValueAxis* ValueAxis(const std::string& title, double low, double high) {
    auto* axis = new QValueAxis;
    axis->setTitleText(Q(title));
    axis->setTitleFont(QFont(kFontFamily, 12));
    axis->setLabelsFont(QFont(kFontFamily, 11));
    axis->setRange(low, high);
    axis->setLabelFormat("%g");
    return axis;
}

// The chart laid out in a scene of its own and painted on white.
QByteArray Png(QChart* chart) {
    QGraphicsScene scene;
    scene.addItem(chart);
    chart->setGeometry(QRectF(QPointF(0, 0), kChartSize));
    chart->layout()->activate();
    QImage image(kChartSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, QRectF(QPointF(0, 0), kChartSize), QRectF(QPointF(0, 0), kChartSize));
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// A bar of ± error at (x, y) with caps half `cap` wide, drawn as one polyline in the line's pen.
QLineSeries* ErrorBar(double x, double y, double error, double cap, const QPen& pen) {
    auto* bar = new QLineSeries;
    bar->append({{x - cap, y - error},
                 {x + cap, y - error},
                 {x, y - error},
                 {x, y + error},
                 {x - cap, y + error},
                 {x + cap, y + error}});
    QPen thin = pen;
    thin.setWidthF(1.5);
    bar->setPen(thin);
    return bar;
}

// The power of ten that brings numbers as small as a dose per history (1e-13 Gy) or as large as an energy
// sum to a size the axis can label; 0 for ordinary numbers.
int AxisExponent(const std::vector<SweepLine>& lines) {
    double largest = 0;
    for (const SweepLine& line : lines)
        for (std::size_t p = 0; p < line.y.size(); ++p)
            largest = std::max(largest, std::abs(line.y[p]) + line.error[p].value_or(0));
    if (largest == 0) return 0;
    const int exponent = static_cast<int>(std::floor(std::log10(largest)));
    return exponent <= -3 || exponent >= 5 ? exponent : 0;
}

std::vector<SweepLine> Scaled(std::vector<SweepLine> lines, int exponent) {
    const double factor = std::pow(10.0, -exponent);
    for (SweepLine& line : lines) {
        for (double& y : line.y) y *= factor;
        for (std::optional<double>& e : line.error)
            if (e) *e *= factor;
    }
    return lines;
}

}  // namespace

QByteArray IncidentSpectrumChart(const std::vector<double>& incident, const ChartText& text) {
    QChart* chart = NewChart(text);
    chart->legend()->hide();
    const double peak = *std::max_element(incident.begin() + 1, incident.end());
    auto* curve = new QLineSeries;
    for (std::size_t n = 1; n < incident.size(); ++n)
        curve->append(0.5 * n, peak > 0 ? incident[n] / peak : 0);
    curve->setPen(QPen(QColor(255, 0, 0), 2));
    QValueAxis* x_axis = ValueAxis(text.x_axis, 0, 150);
    x_axis->setTickCount(7);
    QValueAxis* y_axis = ValueAxis(text.y_axis, 0, 1);
    y_axis->setTickCount(6);
    chart->addAxis(x_axis, Qt::AlignBottom);
    chart->addAxis(y_axis, Qt::AlignLeft);
    chart->addSeries(curve);
    curve->attachAxis(x_axis);
    curve->attachAxis(y_axis);
    return Png(chart);
}

QByteArray SweepChart(const std::vector<SweepLine>& unscaled, const ChartText& unscaled_text, double x_low,
                      double x_high, const std::vector<std::string>& x_labels) {
    const int exponent = AxisExponent(unscaled);
    const std::vector<SweepLine> lines = Scaled(unscaled, exponent);
    ChartText text = unscaled_text;
    if (exponent != 0) text.y_axis += " (×1e" + std::to_string(exponent) + ")";
    QChart* chart = NewChart(text);
    double y_low = 1e300, y_high = -1e300;
    for (const SweepLine& line : lines)
        for (std::size_t p = 0; p < line.x.size(); ++p) {
            const double e = line.error[p].value_or(0);
            y_low = std::min(y_low, line.y[p] - e);
            y_high = std::max(y_high, line.y[p] + e);
        }
    const double x_margin = x_high > x_low ? 0.05 * (x_high - x_low) : 1;
    const double y_margin = y_high > y_low ? 0.08 * (y_high - y_low) : std::max(1e-3, 0.1 * std::abs(y_high));
    QAbstractAxis* x_axis = nullptr;
    if (x_labels.empty()) {
        QValueAxis* values = ValueAxis(text.x_axis, x_low - x_margin, x_high + x_margin);
        values->applyNiceNumbers();
        x_axis = values;
    } else {
        auto* categories = new QCategoryAxis;
        categories->setTitleText(Q(text.x_axis));
        categories->setTitleFont(QFont(kFontFamily, 12));
        categories->setLabelsFont(QFont(kFontFamily, 11));
        categories->setRange(0.5, x_labels.size() + 0.5);
        for (std::size_t n = 0; n < x_labels.size(); ++n) categories->append(Q(x_labels[n]), n + 1.5);
        categories->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        x_axis = categories;
    }
    QValueAxis* y_axis = ValueAxis(text.y_axis, y_low - y_margin, y_high + y_margin);
    y_axis->applyNiceNumbers();
    chart->addAxis(x_axis, Qt::AlignBottom);
    chart->addAxis(y_axis, Qt::AlignLeft);
    const double cap = 0.01 * (x_high - x_low + 2 * x_margin);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const SweepLine& line = lines[n];
        if (line.x.empty()) continue;
        auto* series = new QLineSeries;
        series->setName(Q(line.label));
        for (std::size_t p = 0; p < line.x.size(); ++p) series->append(line.x[p], line.y[p]);
        series->setPointsVisible(true);
        const QPen pen(LineColour(n), 2);
        series->setPen(pen);
        chart->addSeries(series);
        series->attachAxis(x_axis);
        series->attachAxis(y_axis);
        for (std::size_t p = 0; p < line.x.size(); ++p) {
            if (!line.error[p] || *line.error[p] <= 0) continue;
            QLineSeries* bar = ErrorBar(line.x[p], line.y[p], *line.error[p], cap, pen);
            chart->addSeries(bar);
            bar->attachAxis(x_axis);
            bar->attachAxis(y_axis);
            for (QLegendMarker* marker : chart->legend()->markers(bar)) marker->setVisible(false);
        }
    }
    if (lines.size() < 2) chart->legend()->hide();
    return Png(chart);
}

}  // namespace report
