// Every line of a plot is named whole in the key under it, however many lines there are and however long
// their names: each plot keeps, in its picture, every entry of its key as it shows with its box, the height
// of the plot above the key, and every text drawn shortened with "...".
#include <gtest/gtest.h>
#include <QImage>
#include <QRectF>
#include <QStringList>

#include "chart_application.h"
#include "report/charts.h"
#include "report/texts.h"

namespace report {
namespace {

using ChartKey = ChartApplication;

// Swept keys beside the one along x, two values each.
struct OtherKey {
    const char* key;
    const char* values[2];
};
const OtherKey kOtherKeys[] = {
    {"grid", {"0", "1"}}, {"phantom", {"2", "3"}}, {"air-gap", {"0", "30"}}, {"sid", {"100", "180"}}};

// The names of `count` lines (16 at most) as a sweep names them: the values of the other swept keys,
// "without grid, Phantom 3, 30 cm, 180 cm".
std::vector<std::string> LineNames(std::size_t count, Lang lang) {
    std::vector<std::string> names;
    for (std::size_t n = 0; n < count; ++n) {
        std::string name;
        for (std::size_t k = 0; k < std::size(kOtherKeys); ++k)
            name += (k == 0 ? "" : ", ") +
                    SweptValueText(kOtherKeys[k].key, kOtherKeys[k].values[(n >> k) & 1], lang);
        names.push_back(name);
    }
    return names;
}

std::vector<SweepLine> SweepLines(const std::vector<std::string>& names) {
    std::vector<SweepLine> lines;
    for (std::size_t n = 0; n < names.size(); ++n) {
        const double y = 1.0 + static_cast<double>(n);
        lines.push_back({names[n], {60, 80, 100}, {y, y + 1, y + 2}, {0.1, 0.1, 0.1}});
    }
    return lines;
}

QByteArray Sweep(const std::vector<std::string>& names, Lang lang) {
    return SweepChart(
        SweepLines(names),
        {FigureName("hvl_al_mm", lang), SweptKeyTitle("kv", lang), AxisTitle("hvl_al_mm", "mm", 0, lang)},
        {60, 80, 100}, {}, true);
}

// Every name shows whole, in the lines' order, within the picture under the plot, no entry over another.
void ExpectWholeKey(const QByteArray& png, const std::vector<std::string>& names) {
    const QImage image = QImage::fromData(png, "PNG");
    EXPECT_EQ(image.text("Cut texts").toStdString(), "");
    const QStringList entries = image.text("Key").split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(entries.size(), static_cast<qsizetype>(names.size()));
    const double plot_height = image.text("Plot height").toDouble();
    const QRectF under_plot(0, plot_height, image.width(), image.height() - plot_height);
    std::vector<QRectF> boxes;
    for (std::size_t n = 0; n < names.size(); ++n) {
        const QStringList e = entries[static_cast<qsizetype>(n)].split('\t');
        ASSERT_EQ(e.size(), 5);
        EXPECT_EQ(e[0].toStdString(), names[n]);
        const QRectF box(QPointF(e[1].toDouble(), e[2].toDouble()),
                         QPointF(e[3].toDouble(), e[4].toDouble()));
        EXPECT_TRUE(under_plot.contains(box)) << names[n] << " off the picture or over the plot";
        for (const QRectF& other : boxes) EXPECT_FALSE(box.intersects(other)) << names[n] << " over another";
        boxes.push_back(box);
    }
}

TEST_F(ChartKey, EveryLineOfASweepIsNamedWholeUnderThePlot) {
    for (Lang lang : {Lang::English, Lang::Japanese})
        for (std::size_t count : {2, 4, 8, 16}) {
            SCOPED_TRACE(std::to_string(count) +
                         (lang == Lang::English ? " lines in English" : " lines in Japanese"));
            const std::vector<std::string> names = LineNames(count, lang);
            ExpectWholeKey(Sweep(names, lang), names);
        }
}

TEST_F(ChartKey, ANameWiderThanThePlotBreaksIntoLinesWhole) {
    for (Lang lang : {Lang::English, Lang::Japanese}) {
        std::string long_name;
        for (const std::string& name : LineNames(6, lang))
            long_name += (long_name.empty() ? "" : ", ") + name;
        const std::vector<std::string> names = {long_name, TextsFor(lang).scatter_line, long_name + ", 0"};
        ExpectWholeKey(Sweep(names, lang), names);
        std::vector<Curve> curves;
        for (const std::string& name : names)
            curves.push_back({name, {0, 1}, {0, 1}, Qt::blue, Qt::DashLine});
        for (bool wide : {false, true})
            ExpectWholeKey(CurveChart(curves, {"Spectra", "Energy", "Photons"}, 0, 1, 1.0, wide), names);
    }
}

TEST_F(ChartKey, AResultsCurvesAreNamedWholeUnderThePlot) {
    for (Lang lang : {Lang::English, Lang::Japanese}) {
        const Texts& t = TextsFor(lang);
        const std::vector<std::string> names = {t.incident_line, t.transmitted_line, t.primary_line,
                                                t.scatter_line, t.mean_energy_mark + std::string("42.5 keV")};
        std::vector<Curve> curves;
        for (const std::string& name : names)
            curves.push_back({name, {0, 1}, {0, 1}, Qt::red, Qt::SolidLine});
        ExpectWholeKey(CurveChart(curves, {t.spectra, t.energy_axis, t.relative_photons_axis}, 0, 1, 1.0),
                       names);
    }
}

}  // namespace
}  // namespace report
