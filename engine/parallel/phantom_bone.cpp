/*
 * Scans every phantom cell, each axis counted from 1, and returns true at the first bone code,
 * false if none.
 */
#include "engine/parallel/phantom_bone.h"

#include "engine/attenuation_impl.h"
#include "engine/phantom.h"

namespace engine::tracking::walk {

bool phantom_has_bone() {
    for (int ix = 1; ix <= phantom::col_count; ++ix)
        for (int iz = 1; iz <= phantom::plane_count; ++iz)
            for (int iy = 1; iy <= phantom::layer_count; ++iy)
                if (phantom::voxel_code[ix][iz][iy] == bone_code) return true;
    return false;
}

}  // namespace engine::tracking::walk
