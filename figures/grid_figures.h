#pragma once

#include <filesystem>

#include <vector>

#include "figures/figure_list.h"
#include "figures/run_sample.h"

// What the anti-scatter grid buys and costs, from two runs alike but for the grid: the transmissions of
// primary, scattered and all radiation over the central 10 × 10 cm, and the figures of merit made of them.
namespace figures {

// Energy per history (keV) reaching the grid region, primary and scattered.
struct RegionRates {
    double primary = 0, scatter = 0;
};

// A run's region rates, whole and with each batch left out.
struct RegionRun {
    RegionRates whole;
    std::vector<RegionRates> without_batch;
};
RegionRun RegionRatesOf(const Run& run);

// grid_tp = Tp, grid_ts = Ts, grid_tt = Tt (each with grid over without), grid_selectivity = Tp/Ts,
// grid_contrast_improvement = Tp/Tt, grid_bucky_factor = 1/Tt; the errors of the two independent runs
// added in quadrature.
FigureList GridFigures(const RegionRun& without_grid, const RegionRun& with_grid);

// Where a sweep's grid figures are kept: beside its summary table, NAME_sweep.csv giving NAME_grid.csv and
// any other table T.csv giving T_grid.csv, so that a report of the table finds them.
std::filesystem::path GridTableBeside(const std::filesystem::path& sweep_table);

}  // namespace figures
