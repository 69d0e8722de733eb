/*
 * Scans every cell of the phantom and grows one box over the bounds of the cells coded as bone,
 * cell i on an axis spanning bound[i - 1] to bound[i]; with no bone the box keeps any false and
 * zero extent.
 */
#include "engine/parallel/bone_box.h"

#include <algorithm>

#include "engine/attenuation_impl.h"
#include "engine/phantom.h"

namespace engine::tracking::walk {

BoneBox find_bone_box() {
    BoneBox box;
    for (int ix = 1; ix <= phantom::col_count; ++ix)
        for (int iz = 1; iz <= phantom::plane_count; ++iz)
            for (int iy = 1; iy <= phantom::layer_count; ++iy) {
                if (phantom::voxel_code[ix][iz][iy] != bone_code) continue;
                const float x0 = phantom::col_bound[ix - 1], x1 = phantom::col_bound[ix];
                const float z0 = phantom::plane_bound[iz - 1], z1 = phantom::plane_bound[iz];
                const float y0 = phantom::layer_bound[iy - 1], y1 = phantom::layer_bound[iy];
                // The first bone cell seeds the box, since a min or max against the zero defaults
                // would otherwise stretch it to the origin.
                if (!box.any) box = {true, x0, x1, z0, z1, y0, y1};
                box.x0 = std::min(box.x0, x0), box.x1 = std::max(box.x1, x1);
                box.z0 = std::min(box.z0, z0), box.z1 = std::max(box.z1, z1);
                box.y0 = std::min(box.y0, y0), box.y1 = std::max(box.y1, y1);
            }
    return box;
}

}  // namespace engine::tracking::walk
