#pragma once

#include <algorithm>
#include <limits>
#include <type_traits>

#include "engine/attenuation_impl.h"
#include "engine/parallel/layer_runs.h"
#include "engine/phantom.h"
#include "engine/tracking_impl.h"

// The parallel engine's walk through the phantom's cells. The flight is measured by its length from where
// it starts, and each axis keeps the length at which the line meets its next boundary; a step to the next
// cell compares three lengths and forms one new length on the axis crossed. Along the depth the boundary is
// the end of the run of equal codes that holds the cell (layer_runs.h), so a photon along the beam steps
// from tissue to tissue. The reference engine's walk forms the crossing points and their distances at
// every boundary, which costs several times as many instructions per boundary, and keeps its arithmetic
// so that its files stay as they are.
namespace engine::tracking::walk {

// The flight line on one axis: from `from` along direction component `d`, its cell `index` on the axis and
// the length `next` at which it meets the boundary ahead. In floats for the flight; the expected-value
// detector traces its lines in doubles.
template <class Real>
struct LineOnAxis {
    const float* bound;
    Real from;
    Real d;
    Real inverse;  // 1 / d
    int step;      // +1 or -1; 0 when the line runs parallel to the axis and never meets a boundary
    int index;
    Real next = std::numeric_limits<Real>::infinity();

    LineOnAxis(const float* b, Real f, Real dir, int i)
        : bound(b),
          from(f),
          d(dir),
          inverse(Real(1) / dir),
          step(dir > 0   ? 1
               : dir < 0 ? -1
                         : 0),
          index(i) {}

    // The length to the boundary ahead of the cells first..last on this axis; only for cells inside the
    // box, whose boundaries exist.
    void meet_end(int last, int first) {
        if (step != 0) next = (bound[step > 0 ? last : first - 1] - from) * inverse;
    }
};

// Across the columns or the planes: cell by cell.
template <class Real = float>
struct CellsOnAxis : LineOnAxis<Real> {
    using LineOnAxis<Real>::index, LineOnAxis<Real>::step;
    int move;  // how a step to the next cell on this axis moves the index into the walk's voxel map

    CellsOnAxis(const float* b, Real f, Real dir, int i, int stride)
        : LineOnAxis<Real>(b, f, dir, i), move(step * stride) {}

    void meet(int) { this->meet_end(index, index); }
    void advance(int& cell) { index += step, cell += move; }
};

// Along the depth: run by run.
template <class Real = float>
struct RunsOnAxis : LineOnAxis<Real> {
    using LineOnAxis<Real>::LineOnAxis, LineOnAxis<Real>::index, LineOnAxis<Real>::step,
        LineOnAxis<Real>::bound;

    void meet(int cell) { this->meet_end(layer_runs.last(cell), layer_runs.first(cell)); }
    void advance(int& cell) {
        const int to = step > 0 ? layer_runs.last(cell) + 1 : layer_runs.first(cell) - 1;
        cell += to - index, index = to;
    }
    // The layer of depth y in the run of `cell`, whatever rounding did to y.
    int layer_at(float y, int cell, int layer_count) const {
        const int first = layer_runs.first(cell), last = layer_runs.last(cell);
        return first == last ? first
                             : std::clamp(cell_search_from(y, bound, layer_count, index), first, last);
    }
};

// The flight has reached a cell of the walk's border: the history ends there, or the photon stands on the
// exit surface at `t` along the flight.
template <class History>
int leave_phantom(History& h, int code, const CellsOnAxis<>& cx, const RunsOnAxis<>& cy,
                  const CellsOnAxis<>& cz, float t, float left) {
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
    CellsOnAxis<> cx(h.track_col_bound, h.photon_x, h.sin_theta * h.cos_phi, h.cur_ix,
                     phantom::walk_stride_ix);
    RunsOnAxis<> cy(depth_bound(), h.photon_y, h.cos_theta, h.cur_iy);
    CellsOnAxis<> cz(h.track_plane_bound, h.photon_z, h.sin_theta * h.sin_phi, h.cur_iz,
                     phantom::walk_stride_iz);
    int cell = phantom::walk_cell(h.cur_ix, h.cur_iz, h.cur_iy);
    int code = phantom::walk_code[cell];
    float t = 0;  // cm along the flight
    float left = h.path_left;
    // The border's cells have no boundaries to meet: their codes are looked at first.
    if (is_border(code)) return leave_phantom(h, code, cx, cy, cz, t, left);
    cx.meet(cell), cy.meet(cell), cz.meet(cell);
    for (;;) {
        // Bone's data are formed only for a flight that meets bone, and kept while the energy stays.
        if (code == bone_code && h.bone_attenuation_energy != h.photon_energy) use_bone_attenuation(h);
        const float ratio = h.ratio_by_code[code];
        // The boundary met first; ties go to y, then z. A start a rounding step past a boundary ahead
        // gives a length below the one reached: the step across it is then of no length. Each axis has a
        // branch of its own, so that the three stay in registers. A step across a column or a plane leads
        // into another column, with runs of its own.
        const auto cross = [&](auto& first) {
            const float reach = first.next > t ? first.next : t;
            const float depth = (reach - t) * ratio;
            if (depth >= left) return false;
            left -= depth;
            t = reach;
            first.advance(cell);
            code = phantom::walk_code[cell];
            if (is_border(code)) return true;
            first.meet(cell);
            if constexpr (std::is_same_v<decltype(first), CellsOnAxis<>&>) cy.meet(cell);
            return true;
        };
        const bool crossed = cy.next <= cx.next && cy.next <= cz.next ? cross(cy)
                             : cz.next <= cx.next                     ? cross(cz)
                                                                      : cross(cx);
        if (!crossed) {
            t += left / ratio;
            h.photon_x = cx.from + cx.d * t, h.photon_y = cy.from + cy.d * t, h.photon_z = cz.from + cz.d * t;
            h.cur_ix = cx.index, h.cur_iz = cz.index;
            h.cur_iy = cy.layer_at(h.photon_y, cell, h.track_layer_count);
            return code;
        }
        if (is_border(code)) return leave_phantom(h, code, cx, cy, cz, t, left);
    }
}

}  // namespace engine::tracking::walk
