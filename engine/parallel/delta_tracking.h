#pragma once

#include <algorithm>

#include "engine/attenuation_impl.h"
#include "engine/parallel/length_walk.h"
#include "engine/phantom.h"
#include "engine/scoring_impl.h"
#include "engine/tracking_impl.h"

// How the parallel engine flies through the phantom's voxels. Without bone, by delta (Woodcock) tracking:
// flights are sampled with the larger of water's and lung's attenuation, and a flight that ends in a thinner
// material is a virtual collision with probability 1 - mu/mu_max, after which the photon flies on; no voxel
// boundary is computed. Bone would break the bound, and as the bound it would make most collisions in water
// virtual, so a phantom with bone is walked cell by cell (length_walk.h): measured with callgrind, one
// thread, instructions per history: water 2287 by delta tracking against 2380 by the walk; the bone-lung
// phantom 2270 by the walk against 2395 by delta tracking that hands steps near bone to the walk, the chest
// 2637 against 2901.
namespace engine::tracking::walk {

inline bool inside_box_across(float x, float z) {
    return x > 0 && x < phantom::phantom_width_x && z > 0 && z < phantom::phantom_width_z;
}

// The cell of t for boundaries bound(0..n), searched from cell i only when t has left it, as it seldom
// has between two steps in the phantom's few large cells.
inline int cell_of(float t, const float* bound, int n, int i) {
    return i >= 1 && i <= n && in_cell(t, bound, i) ? i : cell_search_from(t, bound, n, i);
}

// Carries the photon through the phantom for path_left (cm of water) from its position: the code of the
// cell where it interacts, with the photon placed there; or 0 when the history has ended (lost through a
// face, or scored); or -1 when it has entered the grid, standing on its upper surface, where the cell walk
// goes on with path_left. Kept out of line, so that the cell walk stays inlined into the flight.
template <class History>
[[gnu::noinline]] int delta_steps(History& h) {
    const float bound = std::max(h.ratio_by_code[2], h.ratio_by_code[3]);
    const float dx = h.sin_theta * h.cos_phi, dy = h.cos_theta, dz = h.sin_theta * h.sin_phi;
    const float exit_depth = depth_bound()[h.track_layer_count];
    float x = h.photon_x, y = h.photon_y, z = h.photon_z;
    int ix = h.cur_ix, iz = h.cur_iz, iy = h.cur_iy;
    float left = h.path_left;
    for (;;) {
        const float d = left / bound;
        x += dx * d, y += dy * d, z += dz * d;
        if (y > exit_depth) {
            // Back along the line to the exit surface, the first face the flight passes if it passes there
            // inside the box; beyond it the flight goes on through the grid with what is left of its optical
            // depth, or the photon is scored.
            const float beyond = (y - exit_depth) / dy;
            x -= dx * beyond, z -= dz * beyond;
            if (!inside_box_across(x, z)) {
                h.note_leaving(Face::Sides);
                return 0;
            }
            h.photon_x = x, h.photon_y = exit_depth, h.photon_z = z;
            h.path_left = beyond * bound;
            stands_on_exit(h);
            return in_grid_layer(h) ? -1 : 0;
        }
        if (y <= 0) {
            // Out through the entrance surface, unless the line left by a side first.
            const float back = y / dy;
            h.note_leaving(inside_box_across(x - dx * back, z - dz * back) ? Face::Entrance : Face::Sides);
            return 0;
        }
        if (!inside_box_across(x, z)) {
            h.note_leaving(Face::Sides);
            return 0;
        }
        ix = cell_of(x, h.track_col_bound, h.track_col_count, ix);
        iz = cell_of(z, h.track_plane_bound, h.track_plane_count, iz);
        iy = cell_of(y, depth_bound(), h.track_layer_count, iy);
        // Widths that add up a hair short of 40 cm leave a sliver with no cell: the photon has left.
        if (ix > h.track_col_count || iz > h.track_plane_count) {
            h.note_leaving(Face::Sides);
            return 0;
        }
        const int code = phantom::voxel_code[ix][iz][iy];
        const float ratio = h.ratio_by_code[code];
        if (ratio == bound || h.draw_uniform() * bound < ratio) {
            h.photon_x = x, h.photon_y = y, h.photon_z = z;
            h.cur_ix = ix, h.cur_iz = iz, h.cur_iy = iy;
            return code;
        }
        left = h.draw_path_optical_depth() / h.mu_w;
    }
}

// The flight through the phantom, by the phantom's way: the code where the photon interacts, 0 when the
// history has ended, or -1 when the cell walk is to go on in the grid.
template <class History>
int delta_flight(History& h) {
    return h.walks_cells ? walk_by_lengths(h) : delta_steps(h);
}

}  // namespace engine::tracking::walk
