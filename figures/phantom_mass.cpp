/*
 * Sums the mass of each tissue in a phantom voxel map. Each voxel's volume is the product of its
 * column, plane and layer widths. That volume times the density of the tissue its code maps to is
 * added to that tissue's slot. With the grid the densities are fixed values; without it they are
 * taken from the map.
 */
#include "figures/phantom_mass.h"

namespace figures {
namespace {

using frontend::Tissue;

// The tissue of a voxel code (1 air, 2 water, 3 lung, 4 bone).
int TissueIndex(int code) {
    // Any code other than 2, 3 or 4 counts as air, so an unexpected code still adds mass, at air's
    // density.
    switch (code) {
        case 2:
            return static_cast<int>(Tissue::Water);
        case 3:
            return static_cast<int>(Tissue::Lung);
        case 4:
            return static_cast<int>(Tissue::Bone);
        default:
            return static_cast<int>(Tissue::Air);
    }
}

}  // namespace

TissueMasses PhantomMasses(const frontend::PhantomMap& map, bool grid) {
    TissueMasses density{};
    density[static_cast<int>(Tissue::Water)] = 1.0;
    density[static_cast<int>(Tissue::Air)] = grid ? 0.001293 : map.density_air;
    density[static_cast<int>(Tissue::Lung)] = grid ? 0.25 : map.density_lung;
    density[static_cast<int>(Tissue::Bone)] = grid ? 1.3 : map.density_bone;
    TissueMasses mass{};
    for (int iz = 1; iz <= map.planes(); ++iz)
        for (int iy = 1; iy <= map.layers(); ++iy)
            for (int ix = 1; ix <= map.columns(); ++ix) {
                const int m = TissueIndex(map.code(ix, iz, iy));
                // Cell indices start at 1 and the width vectors at 0, hence the −1. For example, a
                // 0.2 cm column, 0.5 cm plane and 1 cm layer give 0.1 cm³, which adds 0.13 g in
                // bone at 1.3 g/cm³.
                const double volume = map.col_width[static_cast<std::size_t>(ix - 1)] *
                                      map.plane_width[static_cast<std::size_t>(iz - 1)] *
                                      map.layer_thickness[static_cast<std::size_t>(iy - 1)];
                mass[static_cast<std::size_t>(m)] += volume * density[static_cast<std::size_t>(m)];
            }
    return mass;
}

}  // namespace figures
