#pragma once

#include <algorithm>

#include "engine/attenuation_impl.h"
#include "engine/parallel/length_walk.h"
#include "engine/parallel/majorant_blocks.h"
#include "engine/phantom.h"
#include "engine/scoring_impl.h"
#include "engine/tracking_impl.h"

// How the parallel engine flies through the phantom's voxels: by delta (Woodcock) tracking. A flight is
// sampled with a bound on the attenuation along it, and a flight that ends in a thinner material is a
// virtual collision with probability 1 - mu/bound, after which the photon flies on; no voxel boundary is
// computed. Without bone the bound is that of the densest code, water, for the whole phantom. Bone would
// break it, and as the bound for the whole phantom it would make most collisions in water virtual (the
// bone-lung phantom 5756 instructions per history against 4105 by the cell walk, callgrind, one thread,
// with an earlier generator),
// so a phantom with bone is cut into blocks with bounds of their own (majorant_blocks.h): the bone-lung
// phantom's rod is one block bounded by bone, the water around it and the lungs are bounded by water. Where
// the bone blocks would hold much water (the chest's ribs), the phantom is walked cell by cell
// (length_walk.h). The walk takes fewer instructions on the bone-lung phantom (2245 against 2353 per
// history) but runs slower: its steps wait on one another, and which axis a scattered photon crosses next
// is hard to predict (callgrind's branch simulation of 10^5 histories: 2.1 million mispredicted branches
// against 1.2 million).
namespace engine::tracking::walk {

inline bool inside_box_across(float x, float z) {
    return x > 0 && x < phantom::phantom_width_x && z > 0 && z < phantom::phantom_width_z;
}

// The cell of t for boundaries bound(0..n), searched from cell i only when t has left it, as it seldom
// has between two steps in the phantom's few large cells.
[[gnu::always_inline]] inline int cell_of(float t, const float* bound, int n, int i) {
    return i >= 1 && i <= n && in_cell(t, bound, i) ? i : cell_search_from(t, bound, n, i);
}

// The block a flight is in and its bound.
struct BlockOfFlight {
    const MajorantBlocks::Block* block;
    float bound;  // cm of water per cm

    template <class History>
    BlockOfFlight(History& h, int slab, int iy) : block(&majorant_blocks.block(slab, iy)) {
        if (block->holds_bone && h.bone_attenuation_energy != h.photon_energy) use_bone_attenuation(h);
        bound = MajorantBlocks::bound(*block, h.ratio_by_code);
    }
    bool holds(float a, float y) const {
        return a >= block->lower_across && a <= block->upper_across && y >= block->lower_depth &&
               y <= block->upper_depth;
    }
};

// Carries the photon through the phantom for path_left (cm of water) from its position: the code of the
// cell where it interacts, with the photon placed there; or 0 when the history has ended (lost through a
// face, or scored); or -1 when it has entered the grid, standing on its upper surface, where the cell walk
// goes on with path_left. Each flight is sampled with its block's bound; one that passes a face of the
// block is cut back to it and goes on in the next block with the optical depth it has left, which is as
// good as a fresh one, the flight being memoryless. With one bound for the whole phantom (by_blocks false)
// no flight meets a face. The slabs' axis (z when across_planes, else x) is fixed at compile time, so that
// a step chooses no coordinate.
template <bool by_blocks, bool across_planes, class History>
int delta_steps(History& h) {
    const float dx = h.sin_theta * h.cos_phi, dy = h.cos_theta, dz = h.sin_theta * h.sin_phi;
    const float da = across_planes ? dz : dx;
    BlockOfFlight in =
        by_blocks ? BlockOfFlight(h, majorant_blocks.slab_of(across_planes ? h.cur_iz : h.cur_ix), h.cur_iy)
                  : BlockOfFlight(h, 0, 1);
    const float exit_depth = depth_bound()[h.track_layer_count];
    float x = h.photon_x, y = h.photon_y, z = h.photon_z;
    int ix = h.cur_ix, iz = h.cur_iz, iy = h.cur_iy;
    float left = h.path_left;
    for (;;) {
        const float d = left / in.bound;
        x += dx * d, y += dy * d, z += dz * d;
        // What is left of the optical depth past the block's face, when the flight passes one.
        float beyond_face = 0;
        const bool passes_face = by_blocks && !in.holds(across_planes ? z : x, y);
        bool across_slab = false;
        if (passes_face) {
            // The face passed first is the one farthest back from the end.
            const float a = across_planes ? z : x;
            const float back_a = a < in.block->lower_across   ? (a - in.block->lower_across) / da
                                 : a > in.block->upper_across ? (a - in.block->upper_across) / da
                                                              : 0;
            const float back_y = y < in.block->lower_depth   ? (y - in.block->lower_depth) / dy
                                 : y > in.block->upper_depth ? (y - in.block->upper_depth) / dy
                                                             : 0;
            across_slab = back_a > back_y;
            const float back = across_slab ? back_a : back_y;
            x -= dx * back, y -= dy * back, z -= dz * back;
            beyond_face = back * in.bound;
        }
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
            h.path_left = beyond * in.bound + beyond_face;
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
        if (passes_face) {
            if (across_slab)
                in = BlockOfFlight(h, in.block->slab + (da > 0 ? 1 : -1),
                                   iy = cell_of(y, depth_bound(), h.track_layer_count, iy));
            else
                in = BlockOfFlight(h, in.block->slab,
                                   dy > 0 ? in.block->last_layer + 1 : in.block->first_layer - 1);
            left = beyond_face;
            continue;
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
        if (ratio == in.bound || h.draw_uniform() * in.bound < ratio) {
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
    using Flight = History::Flight;
    if (h.flight == Flight::by_cells) return walk_by_lengths(h);
    if (h.flight == Flight::one_bound) return delta_steps<false, false>(h);
    return majorant_blocks.across_planes() ? delta_steps<true, true>(h) : delta_steps<true, false>(h);
}

}  // namespace engine::tracking::walk
