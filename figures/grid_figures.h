#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "figures/figure_list.h"
#include "figures/run_sample.h"

// What the anti-scatter grid buys and costs, from two runs alike but for the grid: the transmissions of
// primary, scattered and all radiation over the central 10 × 10 cm, the figures of merit made of them,
// and by how much the grid changes CNR²/dose of the large bar and of a small detail.
namespace figures {

// The figures a run gives its CNR²/dose gains: bone, bone detail, lung, lung detail.
inline constexpr int kGridMerits = 4;

// Energy per history (keV) reaching the grid region, primary and scattered, and the run's CNR²/dose; and
// the primary at the field's edges across the strips, where a grid that does not aim at the focal spot
// cuts it off.
struct RegionRates {
    double primary = 0, scatter = 0;
    std::array<std::optional<double>, kGridMerits> merit{};
    double primary_edge = 0;
};

// The pixels (i) of the two bands across the field's edges in x, where the edge's primary is read: from
// 0.2 to 1.2 cm inside each edge of a field `field_size` cm wide on the detector; along z the grid
// region's rows.
struct EdgeColumns {
    int left_first, right_first;
    static constexpr int kWidth = 5;
};
EdgeColumns EdgeColumnsOf(double field_size);

// A run's region rates, whole and with each batch left out, and what tells whether two runs share their
// photons.
struct RegionRun {
    RegionRates whole;
    std::vector<RegionRates> without_batch;
    std::optional<std::uint32_t> seed{};  // the parallel engine's; nothing without side tallies
    double histories = 0;
    std::array<bool, kGridMerits> merit_applies{};  // false: the phantom has no such material
};
// The run's region rates, with its CNR²/dose (and their leave-one-out values) from its figures, for a
// field `field_size` cm wide on the detector.
RegionRun RegionRatesOf(const Run& run, const FigureList& figures, double field_size);

// Whether two runs drew the same photons wherever they are alike: the parallel engine's, with the same
// seed and histories (a sweep over the grid runs both so).
bool SharePhotons(const RegionRun& a, const RegionRun& b);

// How GridFigures finds the errors of two runs: "paired" for runs that share their photons,
// "independent" for others, "none" where a run has no history batches (the reference engine's).
const char* ErrorPairing(const RegionRun& a, const RegionRun& b);

// grid_tp = Tp, grid_ts = Ts, grid_tt = Tt (each with grid over without), grid_tp_edge = Tp at the field's
// edges, grid_selectivity = Tp/Ts,
// grid_contrast_improvement = Tp/Tt, grid_bucky_factor = 1/Tt, and grid_cnr2_per_dose_gain_bone (and
// _bone_detail, _lung, _lung_detail): CNR²/dose with the grid over without. The errors: for runs that
// share their photons, the jackknife over paired batches (batch k of both left out together, which counts
// their correlation); for independent runs the two runs' variances added.
FigureList GridFigures(const RegionRun& without_grid, const RegionRun& with_grid);

// Where a sweep's grid figures are kept: beside its summary table, NAME_sweep.csv giving NAME_grid.csv and
// any other table T.csv giving T_grid.csv, so that a report of the table finds them.
std::filesystem::path GridTableBeside(const std::filesystem::path& sweep_table);

}  // namespace figures
