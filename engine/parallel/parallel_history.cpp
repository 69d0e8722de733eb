#include "engine/parallel/parallel_history.h"

#include <numbers>

#include "engine/interactions_impl.h"
#include "engine/parallel/delta_tracking.h"

namespace engine {

// The photon's own direction, then the same turn away from the incoming direction a at azimuths advanced by
// 2 pi r / M about a (Rodrigues' rotation of the scattered direction v about a). The scattering's azimuth
// is uniform and independent of its angle and energy, so every one of the M directions has the
// scattering's distribution and scores with weight 1/M; a turn costs a few multiplications where a fresh
// scattering would cost the sampling of its angle. A lead X-ray's first scattering, whose incoming
// direction is not known here, scores its own direction alone.
void ParallelHistory::score_scattered_directions(GridWay& own) {
    const int directions = incoming_known_ ? split_directions : 1;
    const double weight = 1.0 / directions;
    Ray l = ray_of(*this);
    score_expected_value(2, l, photon_energy, weight, &own);
    if (directions == 1) return;
    const double ax = incoming_[0], ay = incoming_[1], az = incoming_[2];
    const double vx = l.dx, vy = l.dy, vz = l.dz;
    const double along = ax * vx + ay * vy + az * vz;                                     // a . v
    const double cx = ay * vz - az * vy, cy = az * vx - ax * vz, cz = ax * vy - ay * vx;  // a x v
    if (turns_.size() != static_cast<std::size_t>(split_directions - 1)) {
        turns_.clear();
        for (int r = 1; r < split_directions; ++r) {
            const double turn = 2 * std::numbers::pi * r / split_directions;
            turns_.emplace_back(std::cos(turn), std::sin(turn));
        }
    }
    for (const auto& [c, s] : turns_) {
        l.dx = vx * c + cx * s + ax * along * (1 - c);
        l.dy = vy * c + cy * s + ay * along * (1 - c);
        l.dz = vz * c + cz * s + az * along * (1 - c);
        score_expected_value(2, l, photon_energy, weight);
    }
}

void run_parallel_history(ParallelHistory& h, std::uint32_t seed, int bin, std::uint64_t history) {
    h.stream.start(seed, static_cast<std::uint32_t>(bin), history);
    if (h.forces_grid_scattering()) h.forcing_stream.start(seed, static_cast<std::uint32_t>(bin), history, 1);
    h.photon_energy = 0.5f * static_cast<float>(bin);
    h.side.start_history(history, h.photon_energy);
    tracking::walk::run_history(h);
    h.side.end_history(h.photon_energy);
}

}  // namespace engine
