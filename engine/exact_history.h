#pragma once

#include <cmath>

#include "engine/history_events.h"
#include "engine/phantom.h"
#include "engine/photon.h"
#include "engine/rng.h"
#include "engine/tallies.h"

// The history context of the reference engine: its one photon, its one generator, the global tallies and
// the detector plane that a grid entry moves for the rest of the run.
//
// A history context is what the physics (tracking, interactions, grid, scoring) takes besides the read-only
// tables: the photon state, and
//   float draw_uniform()                    the next deviate, 0 <= u < 1
//   float draw_optical_depth(float& u2)     a flight's optical depth -ln(u1) and its second deviate u2
//   float& detector_depth()                 the detector plane (cm), which emission and scoring read
//   void score(int k, int i, int j, float energy, int n)   a photon of component k on pixel (i, j), bin n
//   void count_flight()                     one more flight, a measure of work
//   void note_emission()                    the photon has been emitted, at the entrance surface
//   void note_interaction(Interaction kind, int code, float energy_before)
//                                           an interaction in a cell of that code; the photon's state is
//                                           already the one after it, except for photoelectric absorption
//   void note_fluorescence()                a lead X-ray has been emitted where the photon was absorbed
//   void note_leaving(Face face)            the photon leaves the phantom by that face
namespace engine {

struct ExactHistory : photon::PhotonState {
    float draw_uniform() { return rng::draw_uniform(); }

    float draw_optical_depth(float& u2) {
        // Both deviates are drawn again while the first is 0, before the logarithm.
        float u1;
        do {
            u1 = rng::draw_uniform();
            u2 = rng::draw_uniform();
        } while (u1 <= 0);
        return -std::log(u1);
    }

    float& detector_depth() { return phantom::phantom_depth; }

    void score(int k, int i, int j, float energy, int n) {
        tallies::detector_image[k][i][j] += energy;
        tallies::spectrum_tally[k][n] += 1.0f;
    }

    void count_flight() { ++flight_count; }

    // The reference engine keeps no side tallies.
    void note_emission() {}
    void note_interaction(Interaction, int, float) {}
    void note_fluorescence() {}
    void note_leaving(Face) {}

    // Flights started since the program began; a measure of work for the benchmarks.
    inline static long long flight_count = 0;
};

// The reference engine follows one photon at a time, in this one context.
inline ExactHistory exact_history;

}  // namespace engine
