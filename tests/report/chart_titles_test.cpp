// The report's plots name every axis in words and never cut a title: each plot keeps, in its picture, the
// width of every axis title and the room its axis gave it, measured after Qt Charts laid the plot out, and
// every text Qt Charts drew shortened with "...".
#include <gtest/gtest.h>
#include <QImage>
#include <QStringList>

#include "chart_application.h"
#include "report/charts.h"
#include "report/texts.h"

namespace report {
namespace {

// Every figure a sweep table plots, with its unit, and the numbers a long run gives it.
struct PlottedFigure {
    const char* key;
    const char* unit;
    double value;
};
const PlottedFigure kFigures[] = {
    {"hvl_al_mm", "mm", 2.7},
    {"spr_center", "", 1.9},
    {"contrast_bone", "", -0.24},
    {"contrast_bone_primary", "", -0.56},
    {"contrast_lung", "", 0.45},
    {"contrast_lung_primary", "", 1.08},
    {"mean_energy_incident_kev", "keV", 42.5},
    {"mean_energy_exit_kev", "keV", 55.2},
    {"primary_center_kev", "keV", 93.5},
    {"scatter_center_kev", "keV", 185.4},
    {"spr_center_single_incoherent", "", 1.03},
    {"spr_center_single_coherent", "", 0.04},
    {"spr_center_multiple", "", 0.95},
    {"spr_center_in_grid", "", 0.01},
    {"spr_center_lead_fluorescence", "", 0.002},
    {"cnr_bone", "", 0.05},
    {"cnr2_per_dose_bone", "1/µGy", 112.9},
    {"cnr_lung", "", 0.10},
    {"cnr2_per_dose_lung", "1/µGy", 584.9},
    {"cnr_bone_detail", "", 0.02},
    {"cnr2_per_dose_bone_detail", "1/µGy", 131.0},
    {"cnr_lung_detail", "", 0.03},
    {"cnr2_per_dose_lung_detail", "1/µGy", 283.0},
    {"entrance_air_kerma_gy", "Gy", 5.88e-16},
    {"entrance_air_kerma_ugy_1e8", "µGy", 0.0588},
    {"dose_phantom_gy", "Gy", 1.87e-16},
    {"dose_phantom_ugy_1e8", "µGy", 0.0187},
    {"dose_water_gy", "Gy", 1.88e-16},
    {"dose_lung_gy", "Gy", 1.21e-16},
    {"dose_bone_gy", "Gy", 1.76e-16},
    {"dose_to_kerma", "", 0.318},
    {"magnification_mid_plane", "", 1.08},
    {"grid_tp", "", 0.62},
    {"grid_ts", "", 0.06},
    {"grid_tt", "", 0.21},
    {"grid_selectivity", "", 10.2},
    {"grid_contrast_improvement", "", 3.01},
    {"grid_bucky_factor", "", 4.88},
    {"grid_tp_edge", "", 0.55},
    {"grid_cnr2_per_dose_gain_bone", "", 0.74},
    {"grid_cnr2_per_dose_gain_bone_detail", "", 0.74},
    {"grid_cnr2_per_dose_gain_lung", "", 0.81},
    {"grid_cnr2_per_dose_gain_lung_detail", "", 0.81},
};

// The swept keys a plot's x axis can stand for.
const char* const kSweptKeys[] = {"kv", "thickness", "match-al", "air-gap", "sid"};

using ChartTitles = ChartApplication;

// Each axis's record: title, its width and its room, as the plot keeps them.
std::vector<QStringList> AxisRecords(const QByteArray& png) {
    std::vector<QStringList> records;
    for (const QString& line :
         QImage::fromData(png, "PNG").text("Axis titles").split('\n', Qt::SkipEmptyParts))
        records.push_back(line.split('\t'));
    return records;
}

// `count` lines of the figure's value, the first two named by the grid as a sweep of two keys names them.
std::vector<SweepLine> Lines(const PlottedFigure& f, std::size_t count, Lang lang) {
    std::vector<SweepLine> lines;
    for (std::size_t n = 0; n < count; ++n) {
        const std::string name =
            n < 2 ? SweptValueText("grid", n == 0 ? "0" : "1", lang) : "case " + std::to_string(n + 1);
        lines.push_back(
            {name, {60, 80, 100}, {f.value, n % 2 ? 0.9 * f.value : f.value, f.value}, {0.0, 0.0, 0.0}});
    }
    return lines;
}

// The plot of the figure against the swept key names both axes in words, each title within its axis.
void ExpectTitlesWithin(const PlottedFigure& f, const char* x_key, std::size_t lines, Lang lang) {
    SCOPED_TRACE(std::string(f.key) + " against " + x_key + ", " + std::to_string(lines) + " lines");
    const std::string y_title = AxisTitle(f.key, f.unit, AxisExponent(Lines(f, lines, lang)), lang);
    const std::string x_title = SweptKeyTitle(x_key, lang);
    const QByteArray png = SweepChart(Lines(f, lines, lang), {FigureName(f.key, lang), x_title, y_title},
                                      {60, 80, 100}, {}, true);
    EXPECT_EQ(QImage::fromData(png, "PNG").text("Cut texts").toStdString(), "");
    const std::vector<QStringList> records = AxisRecords(png);
    ASSERT_EQ(records.size(), 2u);
    for (const QStringList& r : records) {
        ASSERT_EQ(r.size(), 3);
        const std::string title = r[0].toStdString();
        EXPECT_TRUE(title == x_title || title == y_title) << title;
        EXPECT_EQ(title.find('_'), std::string::npos) << "a program key as a title: " << title;
        EXPECT_LE(r[1].toDouble(), r[2].toDouble()) << "cut: " << title;
    }
}

TEST_F(ChartTitles, EverySweepPlotNamesBothAxesInWordsWithinThePlot) {
    for (Lang lang : {Lang::English, Lang::Japanese})
        for (const PlottedFigure& f : kFigures)
            for (const char* x_key : kSweptKeys) ExpectTitlesWithin(f, x_key, 2, lang);
}

// The key of many lines leaves the y axis at its shortest; a title that fitted there by a fraction of a
// pixel was recorded, in whole pixels, as wider than its axis.
TEST_F(ChartTitles, TitlesStayWithinAboveTheKeyOfManyLines) {
    for (Lang lang : {Lang::English, Lang::Japanese})
        for (const PlottedFigure& f : kFigures) ExpectTitlesWithin(f, "kv", 16, lang);
}

TEST_F(ChartTitles, ThePowerOfTenStandsInTheTitleOfAnAxisOfSmallNumbers) {
    const std::vector<SweepLine> lines = {{"", {60, 80}, {4.83e-16, 5.9e-16}, {{}, {}}}};
    EXPECT_EQ(AxisExponent(lines), -16);
    EXPECT_EQ(AxisTitle("entrance_air_kerma_gy", "Gy", -16, Lang::English),
              "Incident air kerma per history (10⁻¹⁶ Gy)");
    EXPECT_EQ(AxisTitle("spr_center", "", -3, Lang::English),
              "Scatter-to-primary ratio at the centre (× 10⁻³)");
    EXPECT_EQ(SweptKeyTitle("kv", Lang::English), "Tube voltage (kV)");
}

}  // namespace
}  // namespace report
