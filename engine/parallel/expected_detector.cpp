#include "engine/parallel/expected_detector.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include "engine/build_switch.h"
#include "engine/grid.h"
#include "engine/materials.h"
#include "engine/parallel/attenuation_table.h"
#include "engine/parallel/cell_entered.h"
#include "engine/parallel/history_stream.h"
#include "engine/parallel/length_walk.h"
#include "engine/parallel/strip_cover.h"
#include "engine/parallel/strip_transmission.h"
#include "engine/phantom.h"
#include "engine/scoring_impl.h"
#include "engine/tracking.h"

namespace engine {
namespace {

constexpr double never = std::numeric_limits<double>::infinity();

// Beyond this optical depth a contribution (exp(-24) = 3.8e-11 of a photon: 6e-9 keV of one of 150 keV,
// 9e-7 keV² of its square) rounds to nothing in the tallies' units (2^-21 keV and photons, 2^-16 keV²),
// 40 times over; the trace through the phantom stops there.
constexpr double opaque = 24.0;

// A line from the phantom that the grid's strips let through with a smaller probability than this (one
// slanted across them, as half the scattered directions are) is kept by Russian roulette: with probability
// transmission / sure_passage, and then with its weight divided by that. What it brings is small, and its
// trace through the phantom is not.
constexpr double sure_passage = 0.1;

// Distance along the line to the next boundary of cell i on an axis, from coordinate t with direction d.
double to_boundary(double t, double d, const float* bound, int i) {
    if (d > 0) return (bound[i] - t) / d;
    if (d < 0) return (bound[i - 1] - t) / d;
    return never;
}

// Optical depth through the phantom's cells from the line's start to distance `length` along it (the
// exit surface), for a line heading to the detector (dy > 0): the engine's walk (length_walk.h) in
// doubles, so that a step across a boundary costs one multiplication and, along the depth, the line steps
// from run to run of equal codes (through water in one step); stops once past `opaque`.
double phantom_optical_depth(const Ray& l, double length, const double* mu) {
    using namespace phantom;
    using tracking::walk::CellsOnAxis, tracking::walk::RunsOnAxis, tracking::walk::is_border;
    CellsOnAxis<double> x(col_bound, l.x, l.dx, cell_entered(l.x, col_bound, col_count, l.dx, l.ix),
                          walk_stride_ix);
    RunsOnAxis<double> y(layer_bound, l.y, l.dy, cell_entered(l.y, layer_bound, layer_count, l.dy, l.iy));
    CellsOnAxis<double> z(plane_bound, l.z, l.dz, cell_entered(l.z, plane_bound, plane_count, l.dz, l.iz),
                          walk_stride_iz);
    int cell = walk_cell(x.index, z.index, y.index);
    x.meet(cell), y.meet(cell), z.meet(cell);
    double s = 0, tau = 0;
    for (;;) {
        // A run of a column just entered may end behind the point reached: the step across it adds nothing.
        const double next = std::max(s, std::min({x.next, y.next, z.next, length}));
        tau += mu[walk_code[cell]] * (next - s);
        s = next;
        if (s >= length || tau >= opaque) return tau;
        // The boundary met first; ties go to y, then z. A step across a column or a plane leads into
        // another column, with runs of its own. The line stays in the box up to `length`: a border cell
        // reached is one that rounding put ahead of it.
        const auto cross = [&](auto& axis) {
            axis.advance(cell);
            if (is_border(walk_code[cell])) return false;
            axis.meet(cell);
            if constexpr (std::is_same_v<decltype(axis), CellsOnAxis<double>&>) y.meet(cell);
            return true;
        };
        const bool inside = y.next <= x.next && y.next <= z.next ? cross(y)
                            : z.next <= x.next                   ? cross(z)
                                                                 : cross(x);
        if (!inside) return tau;
    }
}

// A walk through the grid's strips along a line that enters the grid at x, moving dx along x per unit
// length: how far it went and the optical depth it gathered, in the strip where it stopped.
struct StripWalk {
    double tau;  // never when the line left the strips sideways first
    double s;
    int strip;
};

// Walks the strips from x until the optical depth reaches `stop` (then exactly `stop`, at the point where
// it does) or the line has gone `length`.
StripWalk walk_strips(double x, double dx, double length, const double* mu, double stop) {
    using namespace phantom;
    int i = StripCover::strip_at(x, dx);
    double s = 0, tau = 0;
    for (;;) {
        const double next = std::min(s + to_boundary(x + dx * s, dx, strip_bound, i), length);
        const double m = mu[grid_code[i]], step = m * (next - s);
        if (tau + step >= stop) return {stop, s + (stop - tau) / m, i};
        tau += step;
        s = next;
        if (s >= length) return {tau, s, i};
        i += dx > 0 ? 1 : -1;
        if (i < 1 || i > grid_strips) return {never, s, i};
    }
}

// Distance along a line from coordinate t, moving d per unit length, to where it leaves 0 < t < width.
double to_side(double t, double d, double width) {
    if (d > 0) return (width - t) / d;
    if (d < 0) return -t / d;
    return never;
}

bool across_the_box(double x, double z) {
    return x > 0 && x < phantom::phantom_width_x && z > 0 && z < phantom::phantom_width_z;
}

}  // namespace

void CodeAttenuation::form(float e) {
    energy_ = e;
    // Air, water and lung share water's coefficient: each base material is looked up once.
    float total[materials::material_count + 1];
    for (int m = 1; m <= materials::material_count; ++m) total[m] = attenuation_table.at(m, e).total;
    for (int q = 1; q <= materials::max_code; ++q)
        mu_[q] = static_cast<double>(total[materials::base_material_of_code(q)]) * materials::code_density[q];
}

Ray ray_of(const photon::PhotonState& p) {
    return {p.photon_x,  p.photon_y,
            p.photon_z,  static_cast<double>(p.sin_theta) * p.cos_phi,
            p.cos_theta, static_cast<double>(p.sin_theta) * p.sin_phi,
            p.cur_ix,    p.cur_iz,
            p.cur_iy};
}

ExpectedHit trace_to_detector(const Ray& l, float energy, float detector_plane, CodeAttenuation& attenuation,
                              GridWay* way, HistoryStream* roulette) {
    if (energy < tracking::energy_cutoff || !(l.dy > 0)) return {};
    const double* mu = attenuation.at(energy);

    // To the exit surface, from a point in the phantom: the box is convex, so a line that meets that plane
    // outside it left by a side. A point in the grid starts below it.
    const double exit = grid::grid_upper_surface();
    const double length = std::max(0.0, (exit - l.y) / l.dy);
    const double x = l.x + l.dx * length, z = l.z + l.dz * length;
    if (!across_the_box(x, z)) return {};
    const double top = std::max(exit, l.y);

    // The line is straight: what the grid's strips take of it and where it ends follow from geometry alone,
    // so a line that cannot arrive is spared the trace through the phantom unless its way is asked for.
    const bool from_above = l.y <= exit;
    double through = 0, strips = 1, depth = top, end_x = x, end_z = z;
    bool mean = false, arrives = true;
    if constexpr (grid_build) {
        const double height = (grid::grid_lower_surface() - top) / l.dy;
        // Strip 1 is lead, strip 2 aluminium, and so on in turn.
        const StripPeriod period{phantom::grid_strip_width[1], phantom::grid_strip_width[2],
                                 mu[StripCover::lead_code], mu[StripCover::aluminium_code]};
        // A line from above that crosses fewer than two strip periods takes the mean over the phase: its
        // own transmission is nearly all or nothing by where it enters. Steeper lines meet lead at every
        // phase.
        mean = from_above && std::abs(l.dx) * height < 2 * (period.lead + period.gap);
        if (!mean) through = strip_cover.optical_depth(x, l.dx, height, mu);
        strips = mean ? mean_strip_transmission(period, height, l.dx * height) : std::exp(-through);
        end_x += l.dx * height, end_z += l.dz * height;
        depth = grid::grid_lower_surface();
        arrives = (mean || through < opaque) && strips > 0 && across_the_box(end_x, end_z);
    }
    // Straight on to the detector plane, as the analogue photon is carried there.
    const double beyond = (detector_plane - depth) / l.dy;
    ExpectedHit hit;
    hit.i = scoring::pixel_index(static_cast<float>(end_x + l.dx * beyond));
    hit.j = scoring::pixel_index(static_cast<float>(end_z + l.dz * beyond));
    arrives = arrives && hit.i != 0 && hit.j != 0;
    if (!arrives && !way) return {};
    double kept = 1;
    if (grid_build && roulette && from_above) {
        kept = std::min(1.0, strips / sure_passage);
        if (kept < 1 && !(roulette->draw_open_uniform() < kept)) return {};
    }

    const double before = length > 0 ? phantom_optical_depth(l, length, mu) : 0.0;
    const bool scored = arrives && before < opaque;
    // The way's reach weighs the forced scattering, which only the grid build has.
    if (!scored && !(grid_build && way)) return {};
    // A line from the grid (a forced scattering's) crosses nothing of the phantom: exp(-0) is 1.
    const double reach = length > 0 ? std::exp(-before) : 1.0;
    if (way) *way = {before, reach, x, top, z};
    if (!scored) return {};
    hit.transmission = reach * strips / kept;
    return hit;
}

GridCollision grid_collision(const Ray& l, const GridWay& way, float energy, double u,
                             CodeAttenuation& attenuation) {
    if (!(way.before < opaque)) return {};
    const double* mu = attenuation.at(energy);
    // Through the strips to the lower surface, or to the grid's side where the line leaves it first: a
    // photon that leaves the strips sideways never comes back.
    const double down = (grid::grid_lower_surface() - way.y) / l.dy;
    const double height = std::min({down, to_side(way.x, l.dx, phantom::phantom_width_x),
                                    to_side(way.z, l.dz, phantom::phantom_width_z)});
    if (!(height > 0)) return {};
    // Cut there, the line stays in the strips: its end is held to the box where rounding would put it out.
    const double end_x =
        std::clamp(way.x + l.dx * height, 0.0, static_cast<double>(phantom::phantom_width_x));
    // The line's own optical depth through the strips, formed here for the few lines forced rather than in
    // every trace: to the lower surface as the trace would take it, unless rounding put that end outside.
    double through = height == down ? strip_cover.optical_depth(way.x, l.dx, height, mu) : never;
    if (!(through < never)) through = strip_cover.optical_depth_to(way.x, end_x, l.dx, height, mu);
    const double interacts = -std::expm1(-through);
    if (!(interacts > 0)) return {};
    // The optical depth at which the photon interacts, given that it does, by inversion of 1 - exp(-tau).
    const StripWalk at = walk_strips(way.x, l.dx, height, mu, -std::log1p(-u * interacts));
    if (!(at.tau < never) || at.strip < 1 || at.strip > phantom::grid_strips) return {};
    return {way.reach * interacts, way.x + l.dx * at.s, way.y + l.dy * at.s, way.z + l.dz * at.s,
            phantom::grid_code[at.strip]};
}

}  // namespace engine
