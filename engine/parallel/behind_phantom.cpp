#include "engine/parallel/behind_phantom.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/attenuation_impl.h"
#include "engine/interactions_impl.h"
#include "engine/parallel/parallel_history.h"
#include "engine/phantom.h"
#include "engine/scoring_impl.h"
#include "engine/table_search.h"
#include "engine/tracking.h"

namespace engine::parallel {

BehindPhantom::BehindPhantom(const frontend::RunGeometry& g, double exit, bool grid, double beam_axis_x)
    : exit_depth(exit),
      grid_top(exit + g.air_gap_cm),
      detector(frontend::DetectorPlaneDepth(g, exit, grid)),
      with_grid(grid),
      axis_x(beam_axis_x),
      inverse_focus(g.grid_focus_cm > 0 ? 1.0 / g.grid_focus_cm : 0.0) {}

}  // namespace engine::parallel

namespace engine {
namespace {

constexpr double never = std::numeric_limits<double>::infinity();
constexpr int air_code = 1;

// A straight flight behind the phantom, in double precision.
struct GapRay {
    double x, y, z;
    double dx, dy, dz;
    double at_x(double s) const { return x + dx * s; }
};

// Distance along the ray to the leaning boundary b, or never when the ray does not move toward it from
// the side `side` (+1: the boundary above in x, -1: below).
double distance_to_boundary(const parallel::BehindPhantom& space, const GapRay& r, double b, int side) {
    const double lean = (b - space.axis_x) * space.inverse_focus;
    const double closing = r.dx - lean * r.dy;
    if (!(closing * side > 0)) return never;
    return std::max(0.0, (space.boundary_x(b, r.y) - r.x) / closing);
}

// Distance along the ray to the depth `depth`, or never when it does not move that way.
double distance_to_depth(const GapRay& r, double depth) {
    const double s = (depth - r.y) / r.dy;
    return s >= 0 && std::isfinite(s) ? s : never;
}

// Distance to the planes z = 0 and z = 40 cm, where the grid ends across.
double distance_to_grid_ends(const GapRay& r) {
    if (r.dz > 0) return (phantom::phantom_width_z - r.z) / r.dz;
    if (r.dz < 0) return -r.z / r.dz;
    return never;
}

// The strip holding the point, 0 or grid_strips + 1 beside the grid.
int strip_at(const parallel::BehindPhantom& space, double x, double y) {
    const float u = static_cast<float>(space.strip_coordinate(x, y));
    if (!(u > 0)) return 0;
    return first_not_below(phantom::strip_bound + 1, phantom::grid_strips, u) + 1;
}

}  // namespace

// From the exit surface to the detector: through the air gap, whose air attenuates and scatters as the
// phantom's air cells do, then through the grid's strips, each a slab between two boundary planes that
// lean toward the line the strips aim at (upright for parallel strips), traced boundary by boundary. A
// photon that heads back toward the phantom, or leaves the grid across or upward, is lost, as one that
// leaves the fixed geometry's grid is.
void ParallelHistory::cross_behind_phantom() {
    const parallel::BehindPhantom& space = *behind_phantom;
    crossing_behind_phantom = true;
    GapRay r{photon_x, std::max<double>(photon_y, space.exit_depth), photon_z, 0, 0, 0};
    // The flight's optical depth left when it reached the exit surface: memoryless, so it carries on.
    double depth_left = static_cast<double>(path_left) * mu_w;
    int strip = -1;  // the strip being crossed, once in the grid; -1 before it
    for (;;) {
        r.dx = sin_theta * cos_phi, r.dy = cos_theta, r.dz = sin_theta * sin_phi;
        const bool in_strips = space.with_grid && r.y >= space.grid_top;
        if (in_strips && strip < 0) {
            if constexpr (grid_build) in_grid = 1;
            tracking::walk::set_grid_attenuation(*this);
            strip = strip_at(space, r.x, r.y);
        }
        if (in_strips && (strip < 1 || strip > phantom::grid_strips)) break;
        const int code = in_strips ? phantom::grid_code[strip] : air_code;
        const double mu = mu_by_code[code];

        if (!in_strips && !(r.dy > 0)) break;  // back toward the phantom, or along the gap forever
        // The nearest of the surfaces that bound the photon's present medium.
        double s = in_strips ? distance_to_depth(r, r.dy > 0 ? space.detector : space.grid_top)
                             : distance_to_depth(r, space.grid_top);
        int crossing = 0;  // +1, -1: into the next strip; 0: a depth surface
        bool across = false;
        if (in_strips) {
            const double up = distance_to_boundary(space, r, phantom::strip_bound[strip], +1);
            const double down = distance_to_boundary(space, r, phantom::strip_bound[strip - 1], -1);
            if (up < s) s = up, crossing = +1;
            if (down < s) s = down, crossing = -1;
            const double ends = distance_to_grid_ends(r);
            if (ends < s) s = ends, across = true;
        }
        if (s == never) break;

        if (depth_left < mu * s) {
            // Interacts on the way: at the point its optical depth runs out, then flies anew.
            const double t = depth_left / mu;
            photon_x = static_cast<float>(r.at_x(t));
            photon_y = static_cast<float>(r.y + r.dy * t);
            photon_z = static_cast<float>(r.z + r.dz * t);
            r = {photon_x, photon_y, photon_z, 0, 0, 0};
            if (!interactions::interact(*this, code, stream.draw_uniform())) break;
            if (photon_energy < tracking::energy_cutoff) break;
            count_flight();
            tracking::walk::set_flight_attenuation(*this);
            if (in_strips) {
                // Rounding to the photon's 32-bit position must not take it out of the strips' depth.
                r.y = std::clamp(r.y, space.grid_top, space.detector);
                strip = strip_at(space, r.x, r.y);
            }
            depth_left = draw_path_optical_depth();
            continue;
        }
        depth_left -= mu * s;
        r = {r.at_x(s), r.y + r.dy * s, r.z + r.dz * s, 0, 0, 0};
        if (across) break;
        if (crossing != 0) {
            strip += crossing;
            continue;
        }
        if (in_strips && r.dy < 0) break;     // out through the grid's upper surface
        if (in_strips || !space.with_grid) {  // on the detector plane
            photon_x = static_cast<float>(r.x), photon_z = static_cast<float>(r.z);
            photon_y = detector_plane;
            scoring::score_at_detector(*this);
            break;
        }
        r.y = space.grid_top;  // onto the grid's upper surface; the strip is found above
    }
    if constexpr (grid_build) in_grid = 0;
    crossing_behind_phantom = false;
}

}  // namespace engine
