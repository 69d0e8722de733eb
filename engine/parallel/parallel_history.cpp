#include "engine/parallel/parallel_history.h"

#include <algorithm>
#include <numbers>

#include "engine/grid.h"
#include "engine/interactions_impl.h"
#include "engine/parallel/delta_tracking.h"

namespace engine {

namespace {

// Line l turned about the unit direction a by each of `turns` (cosine and sine; Rodrigues' rotation), each
// given to score_line.
template <class ScoreLine>
void score_turned_lines(const std::vector<std::pair<double, double>>& turns, const double (&a)[3], Ray l,
                        ScoreLine score_line) {
    const double vx = l.dx, vy = l.dy, vz = l.dz;
    const double along = a[0] * vx + a[1] * vy + a[2] * vz;                                           // a . v
    const double cx = a[1] * vz - a[2] * vy, cy = a[2] * vx - a[0] * vz, cz = a[0] * vy - a[1] * vx;  // a x v
    for (const auto& [c, s] : turns) {
        l.dx = vx * c + cx * s + a[0] * along * (1 - c);
        l.dy = vy * c + cy * s + a[1] * along * (1 - c);
        l.dz = vz * c + cz * s + a[2] * along * (1 - c);
        score_line(l);
    }
}

}  // namespace

// The photon's own direction, then the same turn away from the incoming direction at azimuths advanced by
// 2 pi r / M about it. The scattering's azimuth is uniform and independent of its angle and energy, so
// every one of the M directions has the scattering's distribution and scores with weight 1/M; a turn
// costs a few multiplications where a fresh scattering would cost the sampling of its angle.
void ParallelHistory::score_scattered_directions(GridWay& own) {
    const SplitDirections& split = split_at(photon_y);
    const double weight = 1.0 / split.count;
    const Ray l = ray_of(*this);
    score_expected_value(2, l, photon_energy, weight, detector_attenuation, &own);
    score_turned_lines(split.turns, incoming_, l, [&](const Ray& t) {
        score_expected_value(2, t, photon_energy, weight, detector_attenuation);
    });
}

// The X-ray's own direction, then that direction turned about the x axis (across the grid's strips) by
// 2 pi r / M. The emission is isotropic, and a fixed rotation of an isotropic direction is isotropic, so
// every one of the M directions scores with weight 1/M. Scored only when it arrived, a lead X-ray kept an
// analogue detector's noise: a whole photon of 74 keV on one pixel, behind a grid a large part of the
// scattered image's variance.
void ParallelHistory::score_emitted_directions() {
    const double weight = 1.0 / near_split_.count;
    const Ray l = ray_of(*this);
    score_expected_value(2, l, photon_energy, weight, detector_attenuation);
    constexpr double across_the_strips[3] = {1, 0, 0};
    score_turned_lines(near_split_.turns, across_the_strips, l, [&](const Ray& t) {
        score_expected_value(2, t, photon_energy, weight, detector_attenuation);
    });
}

// The forced scattering's direction and its turns about the photon's, as after a scattering in the phantom:
// a scattering a millimetre above the detector brings its photon to a pixel or none by its direction
// alone, so that one direction per forcing kept much of an analogue detector's noise.
void ParallelHistory::force_first_grid_scattering(const photon::PhotonState& p, const GridWay& way,
                                                  CodeAttenuation& attenuation) {
    if (!forces_grid_scattering()) return;
    grid_scattering_forced_ = true;
    const ForcedScattering f = force_grid_scattering(p, way, expected_stream, attenuation);
    if (!(f.weight > 0)) return;
    const double weight = f.weight / near_split_.count;
    const int n = static_cast<int>(2.0f * f.energy);
    auto score_line = [&](const Ray& l) {
        const ExpectedHit hit = trace_to_detector(l, f.energy, detector_plane, forced_scattering_attenuation);
        if (hit.transmission > 0)
            side.score_scattered_in_grid(hit.i, hit.j, f.energy, n, weight * hit.transmission);
    };
    score_line(f.line);
    const Ray incoming = ray_of(p);
    const double a[3] = {incoming.dx, incoming.dy, incoming.dz};
    score_turned_lines(near_split_.turns, a, f.line, score_line);
}

void ParallelHistory::set_split_directions(int near) {
    auto split = [](int m) {
        SplitDirections s{m, {}};
        for (int r = 1; r < m; ++r) {
            const double turn = 2 * std::numbers::pi * r / m;
            s.turns.emplace_back(std::cos(turn), std::sin(turn));
        }
        return s;
    };
    near_split_ = split(std::max(1, near));
    far_split_ = split(std::max(1, near / 8));
    far_above_ = grid::grid_upper_surface() - 5.0f;
}

namespace {

// The photon of an emission aimed at a given point of the field: the emission's own geometry, with the two
// deviates of the aim given; a third one asked for means the point was refused (its entrance point lies
// outside the phantom), and the emission is then ended at the field's centre.
struct AimedPhoton : photon::PhotonState {
    float aim[2];
    int drawn = 0;
    bool refused = false;
    float plane;
    float source_distance;
    float draw_uniform() {
        if (drawn == 2) refused = true;
        return refused ? 0.5f : aim[drawn++];
    }
    float& detector_depth() { return plane; }
};

// 64 bits mixed (splitmix64's finaliser), for the shifts of the aims.
std::uint64_t mixed(std::uint64_t v) {
    v = (v ^ (v >> 30)) * 0xBF58476D1CE4E5B9ull;
    v = (v ^ (v >> 27)) * 0x94D049BB133111EBull;
    return v ^ (v >> 31);
}

// The expected primary is scored along a ray of its own, not the photon's: history k of a batch aims at
// point k of a two-dimensional low-discrepancy sequence over the field (R2: steps of 1/p and 1/p^2 for the
// plastic number p), shifted by a random vector of its own per seed and batch. Every point is
// then uniform over the field, so the image keeps its mean, and the batches stay independent; but the
// points cover the field evenly, where the photons' own aims fall in clumps, so the primary image's noise
// falls much faster than one over the root of the histories. The photon itself flies along its own aim as
// in the analogue run.
AimedPhoton primary_aim(const ParallelHistory& h) {
    const int batch = static_cast<int>(h.history_number % SideTallies::batches);
    // The run's histories in order, bin after bin, dealt into the batches: a bin's first and last
    // histories of a batch may share a point with the neighbouring bin's, which changes nothing in the mean.
    const double k = static_cast<double>((h.histories_before_bin[h.history_bin] + h.history_number) /
                                         SideTallies::batches);
    const std::uint64_t shift =
        mixed((static_cast<std::uint64_t>(h.history_seed) << 8) ^ static_cast<unsigned>(batch));
    constexpr double step_1 = 0.7548776662466927, step_2 = 0.5698402909980532;  // 1/p, 1/p^2
    // Only what the emission and the expected value read of the photon: its energy and the tracker's tables.
    AimedPhoton aimed;
    aimed.photon_energy = h.photon_energy;
    aimed.track_col_bound = h.track_col_bound, aimed.track_col_count = h.track_col_count;
    aimed.track_plane_bound = h.track_plane_bound, aimed.track_plane_count = h.track_plane_count;
    aimed.plane = h.detector_plane;
    aimed.source_distance = h.source_distance;
    for (int d = 0; d < 2; ++d) {
        const double offset = static_cast<double>((shift >> (32 * d)) & 0xFFFFFFFFu) * 0x1p-32;
        const double u = offset + k * (d == 0 ? step_1 : step_2);
        // To the 24 bits the emission's deviates have.
        aimed.aim[d] = static_cast<float>(std::floor((u - std::floor(u)) * 0x1p24)) * 0x1p-24f;
    }
    tracking::walk::emit(aimed);
    return aimed;
}

}  // namespace

// A refused point (one the emission would draw again) scores the photon's own aim instead, which is uniform
// over the points the emission keeps: the mean is the same. The forced scattering takes the scored aim:
// each aim is uniform over the field, as the photon's own is.
void ParallelHistory::score_expected_primary() {
    const AimedPhoton aimed = primary_aim(*this);
    const photon::PhotonState& aim = aimed.refused ? static_cast<const photon::PhotonState&>(*this) : aimed;
    GridWay way;
    score_expected_value(scatter_class, ray_of(aim), photon_energy, 1.0, emission_code_attenuation, &way);
    keep_direction();
    force_first_grid_scattering(aim, way, emission_code_attenuation);
}

void run_parallel_history(ParallelHistory& h, std::uint32_t seed, int bin, std::uint64_t history) {
    h.history_seed = seed, h.history_bin = bin, h.history_number = history;
    h.stream.start(seed, static_cast<std::uint32_t>(bin), history);
    if (h.forces_grid_scattering())
        h.expected_stream.start(seed, static_cast<std::uint32_t>(bin), history, 1);
    h.photon_energy = 0.5f * static_cast<float>(bin);
    h.side.start_history(history, h.photon_energy);
    tracking::walk::run_history(h);
    h.side.end_history(h.photon_energy);
}

}  // namespace engine
