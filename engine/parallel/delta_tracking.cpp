/*
 * Tells whether the phantom holds no bone cell, returning false at the first one met, so one water
 * bound can serve the whole phantom.
 */
#include "engine/parallel/delta_tracking.h"

namespace engine::tracking::walk {

bool delta_tracking_pays() {
    for (int ix = 1; ix <= phantom::col_count; ++ix)
        for (int iz = 1; iz <= phantom::plane_count; ++iz)
            for (int iy = 1; iy <= phantom::layer_count; ++iy)
                if (phantom::voxel_code[ix][iz][iy] == bone_code) return false;
    return true;
}

}  // namespace engine::tracking::walk
