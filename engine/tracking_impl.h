#pragma once

#include <algorithm>
#include <cmath>

#include "engine/attenuation_impl.h"
#include "engine/build_switch.h"
#include "engine/grid_impl.h"
#include "engine/history_events.h"
#include "engine/interactions_impl.h"
#include "engine/materials.h"
#include "engine/phantom.h"
#include "engine/scoring_impl.h"
#include "engine/tracking.h"

// The photon history over a history context (see exact_history.h): emission at the entrance surface, then
// flights through the voxel grid (and the grid layer) boundary by boundary until the photon is absorbed,
// lost, below the cut-off or scored. Each engine instantiates it once, in a file of its own, so that the
// compiler sees one instance of the walk and inlines its helpers into it.
namespace engine::tracking::walk {

// Axes as indices of the candidate crossing points.
constexpr int axis_x = 0, axis_y = 1, axis_z = 2;

struct Point {
    float x, y, z;
};

// No flight walks through more cells than this; a walk that does has lost its way through rounding and
// is dropped rather than left to run forever.
constexpr int max_crossings_per_flight = 1 << 16;

inline const float* depth_bound() { return phantom::layer_bound; }

// The photon stands on the exit surface (or past it at the end of a flight).
template <class History>
void stands_on_exit(History& h) {
    h.note_leaving(Face::Exit);
    // A context with space of its own behind the phantom (an air gap, a focused grid) carries the photon
    // to the detector itself; the history then ends.
    if constexpr (requires { h.behind_phantom; }) {
        if (h.behind_phantom) {
            h.cross_behind_phantom();
            return;
        }
    }
    if constexpr (grid_build)
        grid::enter_grid(h);
    else
        scoring::score_at_detector(h);
}

// The cell of an emission coordinate (0 to 40 cm, exclusive), searched from the guess for its bin.
inline int emission_cell(float t, const float* bound, int n, const std::uint8_t* cell_of_bin) {
    constexpr float bins_per_cm = phantom::emission_bins / phantom::phantom_width_x;
    const int bin = std::min(static_cast<int>(t * bins_per_cm), phantom::emission_bins - 1);
    return cell_search_from(t, bound, n, cell_of_bin[bin]);
}

// Distance from the focal spot to the detector plane: the phantom's, unless the context has its own.
template <class History>
float focal_distance(const History& h) {
    if constexpr (requires { h.source_distance; })
        return h.source_distance;
    else
        return phantom::source_distance;
}

// Emission at the entrance surface toward a uniform point of the field.
template <class History>
void emit(History& h) {
    using namespace phantom;
    float x0, z0, x, z;
    const float depth = h.detector_depth();
    const float focus = focal_distance(h);
    for (;;) {
        float u1 = h.draw_uniform();
        float u2 = h.draw_uniform();
        x0 = (u1 - 0.5f) * field_size_x;
        x = x0 * (focus - depth) / focus + field_center_x;
        if (x <= 0 || x >= phantom_width_x) continue;
        z0 = (u2 - 0.5f) * field_size_z;
        z = z0 * (focus - depth) / focus + field_center_z;
        if (z <= 0 || z >= phantom_width_z) continue;
        break;
    }
    h.photon_x = x;
    h.photon_y = 0;
    h.photon_z = z;
    float rho2 = x0 * x0 + z0 * z0;
    float d = focus;
    float root = std::sqrt(d * d + rho2);
    float rho = std::sqrt(rho2);
    h.cos_theta = d / root;
    h.sin_theta = rho / root;
    // A photon aimed exactly along the axis has no azimuth; it flies straight down, as after a
    // scattering that leaves it along the axis.
    h.cos_phi = rho2 == 0 ? 1.0f : x0 / rho;
    h.sin_phi = rho2 == 0 ? 0.0f : z0 / rho;
    h.cur_ix = emission_cell(x, h.track_col_bound, h.track_col_count, phantom::col_of_bin);
    h.cur_iz = emission_cell(z, h.track_plane_bound, h.track_plane_count, phantom::plane_of_bin);
    h.cur_iy = 1;
}

inline float square(float v) { return v * v; }

// Whether the cell search of t would give cell i (1..n): bound(i - 1) < t <= bound(i), with bound(0) = 0.
// A cell of zero width holds nothing, as the search gives the lowest of equal boundaries.
inline bool in_cell(float t, const float* bound, int i) { return bound[i - 1] < t && t <= bound[i]; }

// The tracker's working copy of the photon during a walk. The walk keeps position, cell and flight in
// locals (the compiler cannot keep the history's fields in registers across the stores into the tables)
// and hands them back whenever code outside the walk reads them.
struct Walker {
    float x, y, z;
    int ix, iz, iy;
    int cell;  // index of (ix, iz, iy) in the walk's voxel map; the phantom's cells only
    float left;
    const float* col_bound;
    const float* plane_bound;

    void load(const photon::PhotonState& p) {
        x = p.photon_x, y = p.photon_y, z = p.photon_z;
        ix = p.cur_ix, iz = p.cur_iz, iy = p.cur_iy;
        cell = phantom::walk_cell(ix, iz, iy);
        left = p.path_left;
        col_bound = p.track_col_bound, plane_bound = p.track_plane_bound;
    }
    void store(photon::PhotonState& p) const {
        p.photon_x = x, p.photon_y = y, p.photon_z = z;
        p.cur_ix = ix, p.cur_iz = iz, p.cur_iy = iy;
        p.path_left = left;
    }
};

// Region test of the cell walk on the walker: the code of its cell, or 0 when the history has ended there.
template <class History>
int current_code(History& h, Walker& w) {
    if (in_grid_layer(h)) {
        const int g = grid::grid_layer();
        if (w.ix < 1 || w.ix > phantom::grid_strips || w.iz != 1 || w.iy < g) return 0;
        if (w.iy > g) {
            w.store(h);
            scoring::score_at_detector(h);
            return 0;
        }
        return phantom::grid_code[w.ix];
    }
    const int code = phantom::walk_code[w.cell];
    if (code != phantom::walk_exit_code) {
        // The border past the entrance surface lies in layer 0, the one past the sides beside the box.
        if (code == 0) h.note_leaving(w.iy < 1 ? Face::Entrance : Face::Sides);
        return code;
    }
    w.store(h);
    stands_on_exit(h);
    if (!in_grid_layer(h)) return 0;
    w.load(h);  // the same step goes on under the grid's rules
    return current_code(h, w);
}

// Where the flight line meets the next boundary of the walker's cell on each axis, going by `step`.
inline Point crossing_on_x(const Walker& w, const FlightLine& line, int step) {
    const float bx = w.col_bound[step > 0 ? w.ix : w.ix - 1];
    return {bx, bx * line.a_yx + line.c_yx, bx * line.a_zx + line.c_zx};
}
inline Point crossing_on_y(const Walker& w, const FlightLine& line, int step) {
    const float by = depth_bound()[step > 0 ? w.iy : w.iy - 1];
    return {(by - line.c_yx) / line.a_yx, by, (by - line.c_yz) / line.a_yz};
}
inline Point crossing_on_z(const Walker& w, const FlightLine& line, int step) {
    const float bz = w.plane_bound[step > 0 ? w.iz : w.iz - 1];
    return {(bz - line.c_zx) / line.a_zx, bz * line.a_yz + line.c_yz, bz};
}

// The boundary met first among the axes crossed (x or z among them), by squared distances in the plane of
// the two axes compared; ties go to y before x or z, and to z before x.
inline int first_crossed_axis(const Point (&crossing_at)[3], const Walker& w, bool cross_x, bool cross_z,
                              bool cross_y) {
    const float x = w.x, y = w.y, z = w.z;
    const Point& at_x = crossing_at[axis_x];
    const Point& at_y = crossing_at[axis_y];
    const Point& at_z = crossing_at[axis_z];
    const float dx_xz = square(at_x.x - x) + square(at_x.z - z);
    const float dz_xz = square(at_z.x - x) + square(at_z.z - z);
    const int axis = cross_x && cross_z ? (dx_xz < dz_xz ? axis_x : axis_z) : (cross_x ? axis_x : axis_z);
    const Point& first = crossing_at[axis];
    const float d_axis = axis == axis_x ? square(first.x - x) + square(first.y - y)
                                        : square(first.z - z) + square(first.y - y);
    const float d_y = axis == axis_x ? square(at_y.x - x) + square(at_y.y - y)
                                     : square(at_y.z - z) + square(at_y.y - y);
    return cross_y && !(d_axis < d_y) ? axis_y : axis;
}

// A flight whose provisional step along an axis (path_left taken as a length) is below half the 32-bit
// resolution of the photon's coordinate (a nearly axial photon near the middle of the phantom) keeps that
// coordinate for the whole flight; through air the true step would be some hundred times longer, still
// far below a pixel. The line coefficients that divide by its zero change are replaced by the kept value
// wherever they would place a point.
inline void keep_fixed_coordinates(const FlightLine& line, const Walker& w, Point& p) {
    if (line.fixed_x) p.x = w.x;
    if (line.fixed_y) p.y = w.y;
    if (line.fixed_z) p.z = w.z;
}

// Walks the cells of one flight from the current cell. Returns true with `end` set when the flight ends
// inside the geometry, false when the history has ended on the way.
template <class History>
bool walk_cells(History& h, const FlightLine& line, Point& end) {
    const float dir_x = h.sin_theta * h.cos_phi, dir_y = h.cos_theta, dir_z = h.sin_theta * h.sin_phi;
    Walker w;
    w.load(h);
    for (int crossing = 0; crossing < max_crossings_per_flight; ++crossing) {
        int code = current_code(h, w);
        if (code == 0) return false;
        if (code == bone_code) use_bone_attenuation(h);

        const float ratio = h.ratio_by_code[code];
        const float d = w.left / ratio;
        end = {w.x + dir_x * d, w.y + dir_y * d, w.z + dir_z * d};
        if (line.keeps_coordinate) keep_fixed_coordinates(line, w, end);
        // The axes whose end cell differs from the current one. A flight starts in the cells that a cell
        // search of the photon's position gives, so a kept coordinate lies inside its cell throughout and
        // its axis is never crossed. (In the grid the layer is set, not searched: a depth kept a rounding
        // step below the grid puts the depth crossing at an infinite distance, and the flight ends first.)
        const bool cross_x = !in_cell(end.x, w.col_bound, w.ix);
        const bool cross_z = !in_cell(end.z, w.plane_bound, w.iz);
        const bool cross_y = !in_cell(end.y, depth_bound(), w.iy);
        if (!cross_x && !cross_z && !cross_y) {
            w.store(h);
            return true;
        }

        const float x = w.x, y = w.y, z = w.z;
        const int step_x = end.x >= x ? 1 : -1, step_z = end.z >= z ? 1 : -1, step_y = end.y >= y ? 1 : -1;
        int axis = axis_y;
        Point crossing_at[3];
        crossing_at[axis_y] = crossing_on_y(w, line, step_y);
        if (line.keeps_coordinate) keep_fixed_coordinates(line, w, crossing_at[axis_y]);
        // With neither x nor z crossed the step is across the depth boundary; so is every step of a photon
        // that has not scattered, as it runs nearly along y.
        if (cross_x || cross_z) {
            // Candidate boundary on the other two axes too. Both are formed whether or not the axis is
            // crossed: choosing among them without branches beats predicting which axes a flight crosses,
            // and an axis not crossed never wins below.
            crossing_at[axis_x] = crossing_on_x(w, line, step_x);
            crossing_at[axis_z] = crossing_on_z(w, line, step_z);
            if (line.keeps_coordinate) {
                keep_fixed_coordinates(line, w, crossing_at[axis_x]);
                keep_fixed_coordinates(line, w, crossing_at[axis_z]);
            }
            axis = first_crossed_axis(crossing_at, w, cross_x, cross_z, cross_y);
        }

        const Point& at = crossing_at[axis];
        const float s = std::sqrt(square(at.x - x) + square(at.y - y) + square(at.z - z));
        w.left = w.left - s * ratio;
        if (w.left <= 0) {
            w.store(h);
            return true;
        }
        w.x = at.x, w.y = at.y, w.z = at.z;
        w.ix += axis == axis_x ? step_x : 0;
        w.iz += axis == axis_z ? step_z : 0;
        w.iy += axis == axis_y ? step_y : 0;
        w.cell += axis == axis_x   ? step_x * phantom::walk_stride_ix
                  : axis == axis_z ? step_z * phantom::walk_stride_iz
                                   : step_y;
    }
    return false;
}

// End of a flight inside the grid layer: the strip's code, or 0 when the history ends. A flight that
// ends at or above the grid's upper surface has gone back into the phantom, which a photon in the grid
// never re-enters.
template <class History>
int grid_flight_end_code(History& h) {
    using namespace phantom;
    if (h.photon_x <= 0 || h.photon_x >= phantom_width_x || h.photon_z <= 0 || h.photon_z >= phantom_width_z ||
        h.photon_y <= grid::grid_upper_surface())
        return 0;
    // The interaction point lies in a strip of the grid layer, whatever rounding did to its depth.
    h.cur_ix = cell_search_from(h.photon_x, strip_bound, grid_strips, h.cur_ix);
    h.cur_iz = 1;
    h.cur_iy = grid::grid_layer();
    // Past the last strip boundary (a hair short of 40 cm through rounding) there is no strip.
    if (h.cur_ix > grid_strips) return 0;
    return grid_code[h.cur_ix];
}

// End of a flight at `end`: the code of the cell where the photon interacts, or 0 when the history ends.
template <class History>
int flight_end_code(History& h, const Point& end) {
    using namespace phantom;
    h.photon_x = end.x;
    h.photon_y = end.y;
    h.photon_z = end.z;
    if (in_grid_layer(h)) return grid_flight_end_code(h);

    if (h.photon_x <= 0 || h.photon_x >= phantom_width_x || h.photon_z <= 0 || h.photon_z >= phantom_width_z ||
        h.photon_y <= 0) {
        h.note_leaving(h.photon_y <= 0 ? Face::Entrance : Face::Sides);
        return 0;
    }
    if (!grid_build && h.photon_y >= h.detector_depth()) {
        h.note_leaving(Face::Exit);
        scoring::score_at_detector(h);
        return 0;
    }
    // The walk stopped in or next to the cell that holds the end point.
    h.cur_ix = cell_search_from(h.photon_x, h.track_col_bound, h.track_col_count, h.cur_ix);
    h.cur_iz = cell_search_from(h.photon_z, h.track_plane_bound, h.track_plane_count, h.cur_iz);
    h.cur_iy = cell_search_from(h.photon_y, depth_bound(), h.track_layer_count, h.cur_iy);
    // Widths that add up a hair short of 40 cm leave a sliver with no cell: the photon has left.
    if (h.cur_ix > h.track_col_count || h.cur_iz > h.track_plane_count) {
        h.note_leaving(Face::Sides);
        return 0;
    }
    if (h.cur_iy > h.track_layer_count) {
        // Ended past the last layer (its boundary and the exit depth differ by rounding): it has left.
        stands_on_exit(h);
        return in_grid_layer(h) ? grid_flight_end_code(h) : 0;
    }
    return voxel_code[h.cur_ix][h.cur_iz][h.cur_iy];
}

// The line from the photon's position to the provisional end point of its flight.
inline FlightLine flight_line(const photon::PhotonState& p, float xe, float ye, float ze) {
    const float x = p.photon_x, y = p.photon_y, z = p.photon_z;
    FlightLine line;
    line.fixed_x = x - xe == 0;
    line.fixed_y = y - ye == 0;
    line.fixed_z = z - ze == 0;
    line.keeps_coordinate = line.fixed_x || line.fixed_y || line.fixed_z;
    // The coefficients of a fixed axis divide by zero; the walk never uses them (see keep_fixed_coordinates).
    line.a_zx = (z - ze) / (x - xe);
    line.c_zx = z - line.a_zx * x;
    line.a_yx = (y - ye) / (x - xe);
    line.c_yx = y - line.a_yx * x;
    line.a_yz = (y - ye) / (z - ze);
    line.c_yz = y - line.a_yz * z;
    return line;
}

// Carries the photon from its cell along the flight line for path_left through the cells: the code of the
// cell where the flight ends, with the photon placed there, or 0 when the history has ended on the way.
template <class History>
int carry_photon(History& h, const FlightLine& line) {
    Point end{};
    if (!walk_cells(h, line, end)) return 0;
    return flight_end_code(h, end);
}

// Delta tracking through the phantom's voxels, for a context that chooses it (the grid keeps the walk):
// engine/parallel/delta_tracking.h.
template <class History>
int delta_flight(History& h);

// One flight from the photon's position: a free path in water-equivalent optical depth, the cell walk and
// the interaction. Returns false when the history has ended.
template <class History>
bool fly(History& h) {
    h.count_flight();
    set_flight_attenuation(h);
    float u2;
    h.path_left = h.draw_optical_depth(u2) / h.mu_w;

    int code = 0;
    if constexpr (requires { h.flies_by_delta_tracking; }) {
        if (h.flies_by_delta_tracking && !in_grid_layer(h)) {
            code = delta_flight(h);
            if (code == 0) return false;
        }
    }
    if (code <= 0) {
        const float xe = h.photon_x + h.sin_theta * h.cos_phi * h.path_left;
        const float ye = h.photon_y + h.cos_theta * h.path_left;
        const float ze = h.photon_z + h.sin_theta * h.sin_phi * h.path_left;
        code = carry_photon(h, flight_line(h, xe, ye, ze));
    }
    if (code == 0) return false;
    if (code == bone_code) use_bone_attenuation(h);
    return interactions::interact(h, code, u2);
}

// Sets the tracker tables from the phantom, as at the start of every history.
inline void use_phantom_tables(photon::PhotonState& p) {
    p.track_col_bound = phantom::col_bound;
    p.track_col_count = phantom::col_count;
    p.track_plane_bound = phantom::plane_bound;
    p.track_plane_count = phantom::plane_count;
    p.track_layer_count = phantom::layer_count;
}

// One history; photon_energy holds the emission energy on entry.
template <class History>
void run_history(History& h) {
    h.scatter_class = 1;
    if constexpr (grid_build) h.in_grid = 0;
    use_phantom_tables(h);
    emit(h);
    use_emission_attenuation(h);
    h.note_emission();
    while (h.photon_energy >= energy_cutoff)
        if (!fly(h)) return;
}

}  // namespace engine::tracking::walk
