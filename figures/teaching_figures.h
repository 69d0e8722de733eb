#pragma once

#include <optional>

#include "figures/figure_list.h"
#include "figures/result_regions.h"
#include "figures/run_sample.h"
#include "results/phantom_map.h"
#include "results/run_geometry.h"
#include "spectrum/energy_grid.h"

// The figures of one run, in the order they are printed: the fluence and scatter at the centre, the mean
// energies, the contrasts (as the result file alone gives them), then the scatter by origin, the
// contrast-to-noise ratios, the entrance air kerma and the absorbed doses.
namespace figures {

// What a run's figures are read against besides its tallies.
struct RunContext {
    RunDescription description;
    std::optional<frontend::PhantomMap> map;     // the voxel map; none: no contrasts, no doses
    std::optional<tubegen::BinArray> air_mu_en;  // air's µen/ρ, cm²/g; none: no air kerma
    frontend::RunGeometry geometry;              // the run's, as its side tallies keep it
};

// The rays from the focal spot to the detector pixels of a run: parallel in the fixed geometry.
BeamRays RaysOf(const RunContext& context);

FigureList TeachingFigures(const Run& run, const RunContext& context);

}  // namespace figures
