// The grid's figures from two runs known by hand, and their errors: for independent runs the variances of
// the figure through either run add; for runs that share their photons batch k of both goes together.
#include <gtest/gtest.h>

#include <cmath>

#include "figures/grid_figures.h"

namespace figures {
namespace {

// A run whose leave-one-out primary rates alternate by ±`spread` about the whole run's, every `period`
// batches, scatter fixed. Periods 1 and 2 vary independently: over 20 batches their signs agree as often
// as not.
RegionRun Alternating(double primary, double scatter, double spread, int period = 1) {
    RegionRun run{{primary, scatter}, {}};
    for (int b = 0; b < 20; ++b)
        run.without_batch.push_back({primary + ((b / period) % 2 ? spread : -spread), scatter});
    return run;
}

TEST(GridFigures, TransmissionsAndFiguresOfMeritWithPropagatedErrors) {
    // Without the grid 10 keV primary and 40 keV scatter per history; with it 6 and 8. The jackknife of
    // ±0.1 over 20 samples is sqrt(19/20 · 20 · 0.1²) = 0.4359 for the primary with the grid; ±0.2 gives
    // 0.8718 without it. Expected errors by first-order propagation, e.g. Tp: hypot(0.4359 / 10,
    // 0.6 · 0.8718 / 10).
    const FigureList list = GridFigures(Alternating(10, 40, 0.2, 2), Alternating(6, 8, 0.1));
    struct Expected {
        const char* key;
        double value, error;
    };
    const Expected expected[] = {
        {"grid_tp", 0.6, 0.068088},
        {"grid_ts", 0.2, 0.0},
        {"grid_tt", 0.28, 0.0099917},
        {"grid_selectivity", 3.0, 0.34044},
        {"grid_contrast_improvement", 0.6 / 0.28, 0.17392},
        {"grid_bucky_factor", 1 / 0.28, 0.12744},
    };
    // The transmissions, their figures of merit, and Tp at the edges and the four CNR²/dose gains, which
    // these runs cannot give.
    ASSERT_EQ(list.size(), std::size(expected) + 1 + kGridMerits);
    EXPECT_FALSE(Find(list, "grid_tp_edge")->value);
    for (const Expected& e : expected) {
        const Figure* f = Find(list, e.key);
        ASSERT_NE(f, nullptr) << e.key;
        ASSERT_TRUE(f->value && f->error) << e.key;
        EXPECT_NEAR(*f->value, e.value, 1e-12) << e.key;
        // The jackknife is exact for a linear figure and differs from first order by (0.1 / 6)² for these.
        EXPECT_NEAR(*f->error, e.error, 1e-3 * e.value + 1e-12) << e.key;
    }
}

// Two runs of the same seed whose batches move together: batch k holds more primary in both. Left out
// together, the transmission's replicas do not move at all; counted as independent they would give it an
// error. A CNR²/dose gain takes its error the same way.
TEST(GridFigures, RunsThatShareTheirPhotonsTakeTheirErrorsFromPairedBatches) {
    RegionRun without = Alternating(10, 40, 0.2), with = Alternating(6, 8, 0.12);
    for (RegionRun* run : {&without, &with}) {
        run->seed = 7;
        run->histories = 1e6;
        run->merit_applies = {true, true, false, false};
    }
    for (int b = 0; b < 20; ++b) {
        without.without_batch[b].merit[1] = 100 + (b % 2 ? 5 : -5);
        with.without_batch[b].merit[1] = 150 + (b % 2 ? 7.5 : -7.5);
    }
    without.whole.merit[1] = 100;
    with.whole.merit[1] = 150;
    const FigureList paired = GridFigures(without, with);
    EXPECT_NEAR(*Find(paired, "grid_tp")->value, 0.6, 1e-12);
    EXPECT_NEAR(*Find(paired, "grid_tp")->error, 0, 1e-12);
    EXPECT_NEAR(*Find(paired, "grid_cnr2_per_dose_gain_bone_detail")->value, 1.5, 1e-12);
    EXPECT_NEAR(*Find(paired, "grid_cnr2_per_dose_gain_bone_detail")->error, 0, 1e-12);
    EXPECT_FALSE(Find(paired, "grid_cnr2_per_dose_gain_bone")->value) << "no CNR²/dose of the bar given";
    EXPECT_FALSE(Find(paired, "grid_cnr2_per_dose_gain_lung")->applies);

    // Another seed: the same numbers count as independent, and the variances add.
    with.seed = 8;
    const FigureList independent = GridFigures(without, with);
    // To first order (the leave-one-out values are ±2 % and ±5 % about the whole run's).
    const double tp_error = 0.6 * std::sqrt(19.0) * std::hypot(0.02, 0.02);
    EXPECT_NEAR(*Find(independent, "grid_tp")->error, tp_error, 1e-3 * tp_error);
    const double gain_error = 1.5 * std::sqrt(19.0) * std::hypot(0.05, 0.05);
    EXPECT_NEAR(*Find(independent, "grid_cnr2_per_dose_gain_bone_detail")->error, gain_error,
                3e-3 * gain_error);
}

TEST(GridFigures, WithoutBatchesTheValuesStandAndTheErrorsAreUnknown) {
    const FigureList list = GridFigures({{10, 40}, {}}, {{6, 8}, {}});
    EXPECT_DOUBLE_EQ(*Find(list, "grid_tp")->value, 0.6);
    for (const Figure& f : list) EXPECT_FALSE(f.error) << f.key;
    // No primary without the grid: nothing to divide by.
    EXPECT_FALSE(Find(GridFigures({{0, 40}, {}}, {{6, 8}, {}}), "grid_tp")->value);
}

}  // namespace
}  // namespace figures

namespace figures {
namespace {

// The exercise writes the grid table where a report of its summary table looks for it, whatever the table
// is called.
TEST(GridFigures, TableBesideTheSweepTable) {
    const std::pair<const char*, const char*> cases[] = {
        {"out/exercise_sweep.csv", "out/exercise_grid.csv"},
        {"tables/mine.csv", "tables/mine_grid.csv"},
        {"_sweep.csv", "_sweep_grid.csv"},
        {"kv_sweep.txt", "kv_grid.csv"},
    };
    for (const auto& [table, grid] : cases)
        EXPECT_EQ(GridTableBeside(table), std::filesystem::path(grid)) << table;
}

// Tp at the field's edges: the primary there with the grid over without, and the bands one pixel inside
// each edge of the field on the detector (34 cm: x 3.2 to 4.2 and 35.8 to 36.8 cm).
TEST(GridFigures, EdgeTransmissionIsReadInsideBothEdgesOfTheField) {
    const FigureList list = GridFigures({{10, 40, {}, 4}, {}}, {{6, 8, {}, 1}, {}});
    EXPECT_DOUBLE_EQ(*Find(list, "grid_tp_edge")->value, 0.25);
    const EdgeColumns edge = EdgeColumnsOf(34);
    EXPECT_EQ(edge.left_first, 17);
    EXPECT_EQ(edge.right_first, 180);
    EXPECT_EQ(EdgeColumnsOf(10).left_first, 77);
}

}  // namespace
}  // namespace figures
