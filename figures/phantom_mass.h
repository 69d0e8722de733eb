#pragma once

#include <array>

#include "results/phantom_map.h"
#include "results/tally_sidecar.h"

// The mass of each tissue of a phantom, for the absorbed dose: the volumes of its voxels times the
// densities the engine gives their codes.
namespace figures {

// g, indexed by frontend::Tissue.
using TissueMasses = std::array<double, frontend::kTissues>;

// The grid build's densities are fixed (g/cm³: air 0.001293, lung 0.25, bone 1.3); without the grid the
// engine takes air, lung and bone from lines 2 to 4 of the voxel map file. Water is 1.0 in both.
TissueMasses PhantomMasses(const frontend::PhantomMap& map, bool grid);

}  // namespace figures
