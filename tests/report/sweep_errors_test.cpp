// A sweep table's errors as its plots take them: a number, "exact" or no "_err" column for none to show,
// an empty field for an error the run could not form, which the plot's key names, so that a point without
// a bar is never taken for a value without error.
#include <gtest/gtest.h>
#include <QImage>

#include "chart_application.h"
#include "report/sweep_plots.h"

namespace report {
namespace {

using SweepErrors = ChartApplication;

// Two cases of a sweep over the tube voltage; the first's error as given, the second's 0.01.
SweepTable TableWithError(const std::string& error) {
    SweepTable table;
    table.header = {"result", "kv", "contrast_bone", "contrast_bone_err", "hvl_al_mm"};
    table.rows = {{"a.data", "60", "-0.31", error, "2.1"}, {"b.data", "80", "-0.25", "0.01", "2.6"}};
    return table;
}

TEST_F(SweepErrors, APointWithoutTheErrorItsRunCouldNotFormIsNamedInThePlotsKey) {
    struct Case {
        const char* error;  // the first case's "_err" field
        std::optional<double> read;
        bool named;  // the open marker of a point without an error, in the key
    };
    const Case cases[] = {{"0.02", 0.02, false}, {"exact", 0.0, false}, {"", std::nullopt, true}};
    for (const Case& c : cases) {
        const SweepTable table = TableWithError(c.error);
        EXPECT_EQ(ErrorOf(table.header, table.rows[0], 2), c.read) << c.error;
        EXPECT_EQ(ErrorOf(table.header, table.rows[0], 4), 0.0) << "no \"_err\" column: none to show";
        for (Lang lang : {Lang::English, Lang::Japanese}) {
            const std::vector<SweepPlot> plots = SweepPlots(table, {}, lang);
            ASSERT_EQ(plots.size(), 2u);
            const std::string entry = std::string(TextsFor(lang).no_error_marker) + " (†)";
            for (const SweepPlot& p : plots) {
                const QString key = QImage::fromData(p.png, "PNG").text("Key");
                EXPECT_EQ(key.contains(QString::fromStdString(entry)), c.named && p.key == "contrast_bone")
                    << c.error << " " << p.key << ": " << key.toStdString();
            }
        }
    }
}

}  // namespace
}  // namespace report
