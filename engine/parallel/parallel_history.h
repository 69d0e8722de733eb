#pragma once

#include <cmath>
#include <cstdint>

#include "engine/build_switch.h"
#include "engine/history_events.h"
#include "engine/parallel/fixed_point_tallies.h"
#include "engine/parallel/philox_stream.h"
#include "engine/parallel/side_tallies.h"
#include "engine/photon.h"

// The history context of one worker of the parallel engine (see exact_history.h for what a context
// holds): its own photon, the Philox stream of the history it follows, its own integer tallies and side
// tallies, and a fixed detector plane.
namespace engine {

// Aligned to cache lines, so that two workers never write to one line.
struct alignas(64) ParallelHistory : photon::PhotonState {
    PhiloxStream stream;
    FixedPointTallies tallies;
    SideTallies side;
    float detector_plane = 0;  // cm; the grid's lower surface in the grid build, fixed for the whole run
    long long flights = 0;

    float draw_uniform() { return stream.draw_uniform(); }

    // The flight's optical depth from a 53-bit deviate: no cut at the generator's resolution.
    float draw_optical_depth(float& u2) {
        const float depth = static_cast<float>(-std::log(stream.draw_open_uniform()));
        u2 = stream.draw_uniform();
        return depth;
    }

    // Entering the grid sets the plane the run already has, so the histories share nothing that changes.
    float& detector_depth() { return detector_plane; }

    void score(int k, int i, int j, float energy, int n) {
        tallies.score(k, i, j, energy, n);
        side.score(k, i, j, energy, n);
    }

    void note_interaction(Interaction kind, int code, float energy_before) {
        side.interaction(kind, code, grid_build && in_grid == 1, energy_before, photon_energy);
    }

    void note_leaving(Face face) { side.leave(face, photon_energy); }

    void count_flight() { ++flights; }
};

// Runs history `history` (0-based) of bin `bin` at the bin's energy on the worker's context.
void run_parallel_history(ParallelHistory& h, std::uint32_t seed, int bin, std::uint64_t history);

}  // namespace engine
