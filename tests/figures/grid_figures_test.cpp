// The grid's figures from two runs known by hand, and their errors: batch b of both runs is left out at
// once, so the variances through either run add when the batches of the two runs vary independently, and
// what the runs share cancels where it cancels in the figure (two runs of one seed follow the same
// histories in each batch).
#include <gtest/gtest.h>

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
    ASSERT_EQ(list.size(), std::size(expected));
    for (const Expected& e : expected) {
        const Figure* f = Find(list, e.key);
        ASSERT_NE(f, nullptr) << e.key;
        ASSERT_TRUE(f->value && f->error) << e.key;
        EXPECT_NEAR(*f->value, e.value, 1e-12) << e.key;
        // The jackknife is exact for a linear figure and differs from first order by (0.1 / 6)² for these.
        EXPECT_NEAR(*f->error, e.error, 1e-3 * e.value + 1e-12) << e.key;
    }
}

// Runs of one seed whose batches move the primary in proportion, as a grid that passes the same share of
// every batch's photons does: the transmission has no error at all.
TEST(GridFigures, WhatTheBatchesOfBothRunsShareCancelsInTheTransmission) {
    const FigureList list = GridFigures(Alternating(10, 40, 0.2), Alternating(6, 8, 0.12));
    EXPECT_NEAR(*Find(list, "grid_tp")->value, 0.6, 1e-12);
    EXPECT_NEAR(*Find(list, "grid_tp")->error, 0.0, 1e-12);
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

}  // namespace
}  // namespace figures
