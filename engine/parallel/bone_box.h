#pragma once

// The box that holds every bone cell of the phantom. Delta tracking bounded by water's and lung's
// attenuation holds along any path that stays out of it; a flight whose next step may enter it is handed
// to the cell walk.
namespace engine::tracking::walk {

struct BoneBox {
    bool any = false;  // no bone: every step stays out
    float x0 = 0, x1 = 0, z0 = 0, z1 = 0, y0 = 0, y1 = 0;

    // Whether the straight step from a to b may meet the box: the box around the step overlaps it.
    bool may_meet(float ax, float ay, float az, float bx, float by, float bz) const {
        const bool across_x = (ax < bx ? ax : bx) <= x1 && (ax < bx ? bx : ax) >= x0;
        const bool across_z = (az < bz ? az : bz) <= z1 && (az < bz ? bz : az) >= z0;
        const bool along_y = (ay < by ? ay : by) <= y1 && (ay < by ? by : ay) >= y0;
        return any && across_x && across_z && along_y;
    }
};

// The bone box of the phantom set up.
BoneBox find_bone_box();

}  // namespace engine::tracking::walk
