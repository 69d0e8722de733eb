#pragma once

#include <limits>

#include "engine/attenuation_impl.h"
#include "engine/phantom.h"
#include "engine/tracking_impl.h"

// The parallel engine's walk through the phantom's cells. The flight is measured by its length from where
// it starts, and each axis keeps the length at which the line meets its next boundary; a step to the next
// cell compares three lengths and forms one new length on the axis crossed. The reference engine's walk
// forms the crossing points and their distances at every boundary, which costs some five times as many
// instructions per boundary, and keeps its arithmetic so that its files stay as they are.
namespace engine::tracking::walk {

// Where the line from `from` along direction component `d` meets the boundaries of one axis, and the
// line's cell on that axis.
struct AxisCrossing {
    const float* bound;
    float from;
    float d;
    float inverse;  // 1 / d
    int step;       // +1 or -1; 0 when the line runs parallel to the axis and never meets a boundary
    int index;      // the cell on this axis
    int move;       // how a step to the next cell on this axis moves the index into the walk's voxel map
    float next;     // length to the next boundary of the current cell

    AxisCrossing(const float* b, float f, float dir, int i, int stride)
        : bound(b),
          from(f),
          d(dir),
          inverse(1.0f / dir),
          step(dir > 0   ? 1
               : dir < 0 ? -1
                         : 0),
          index(i),
          move(step * stride),
          next(std::numeric_limits<float>::infinity()) {}

    // The boundary of the current cell ahead of the line; only for a cell inside the box, whose boundaries
    // exist.
    void meet() {
        if (step != 0) next = (bound[step > 0 ? index : index - 1] - from) * inverse;
    }
};

// The flight has reached a cell of the walk's border: the history ends there, or the photon stands on the
// exit surface at `t` along the flight.
template <class History>
int leave_phantom(History& h, int code, const AxisCrossing& cx, const AxisCrossing& cy,
                  const AxisCrossing& cz, float t, float left) {
    if (code == 0) {
        // The border past the entrance surface lies in layer 0, the one past the sides beside the box.
        h.note_leaving(cy.index < 1 ? Face::Entrance : Face::Sides);
        return 0;
    }
    h.photon_x = cx.from + cx.d * t, h.photon_y = depth_bound()[h.track_layer_count];
    h.photon_z = cz.from + cz.d * t;
    h.cur_ix = cx.index, h.cur_iz = cz.index, h.cur_iy = cy.index;
    h.path_left = left;
    stands_on_exit(h);
    return in_grid_layer(h) ? -1 : 0;
}

inline bool is_border(int code) {
    return code == 0 || code == phantom::walk_exit_code;
}

// Carries the photon from its position and cell through the phantom's cells for path_left (cm of water):
// the code of the cell where it interacts, with the photon placed there; 0 when the history has ended
// (lost through a face, or scored); -1 when it has entered the grid, standing on its upper surface with
// path_left to go on with there.
template <class History>
int walk_by_lengths(History& h) {
    AxisCrossing cx(h.track_col_bound, h.photon_x, h.sin_theta * h.cos_phi, h.cur_ix,
                    phantom::walk_stride_ix);
    AxisCrossing cy(depth_bound(), h.photon_y, h.cos_theta, h.cur_iy, 1);
    AxisCrossing cz(h.track_plane_bound, h.photon_z, h.sin_theta * h.sin_phi, h.cur_iz,
                    phantom::walk_stride_iz);
    int cell = phantom::walk_cell(h.cur_ix, h.cur_iz, h.cur_iy);
    int code = phantom::walk_code[cell];
    float t = 0;  // cm along the flight
    float left = h.path_left;
    if (is_border(code)) return leave_phantom(h, code, cx, cy, cz, t, left);
    cx.meet(), cy.meet(), cz.meet();
    for (;;) {
        // Bone's data are formed only for a flight that meets bone, and kept while the energy stays.
        if (code == bone_code && h.bone_attenuation_energy != h.photon_energy) use_bone_attenuation(h);
        const float ratio = h.ratio_by_code[code];
        // The boundary met first; ties go to y, then z. A start a rounding step past a boundary ahead
        // gives a length below the one reached: the step across it is then of no length. Each axis has a
        // branch of its own, so that the three stay in registers.
        const auto cross = [&](AxisCrossing& first) {
            const float reach = first.next > t ? first.next : t;
            const float depth = (reach - t) * ratio;
            if (depth >= left) return false;
            left -= depth;
            t = reach;
            first.index += first.step;
            cell += first.move;
            code = phantom::walk_code[cell];
            if (!is_border(code)) first.meet();
            return true;
        };
        const bool crossed = cy.next <= cx.next && cy.next <= cz.next ? cross(cy)
                             : cz.next <= cx.next                     ? cross(cz)
                                                                      : cross(cx);
        if (!crossed) {
            t += left / ratio;
            h.photon_x = cx.from + cx.d * t, h.photon_y = cy.from + cy.d * t, h.photon_z = cz.from + cz.d * t;
            h.cur_ix = cx.index, h.cur_iz = cz.index, h.cur_iy = cy.index;
            return code;
        }
        if (is_border(code)) return leave_phantom(h, code, cx, cy, cz, t, left);
    }
}

}  // namespace engine::tracking::walk
