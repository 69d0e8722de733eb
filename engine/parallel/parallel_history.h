#pragma once

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/build_switch.h"
#include "engine/history_events.h"
#include "engine/parallel/attenuation_table.h"
#include "engine/parallel/behind_phantom.h"
#include "engine/parallel/expected_detector.h"
#include "engine/parallel/history_stream.h"
#include "engine/parallel/side_tallies.h"
#include "engine/photon.h"

// The history context of one worker of the parallel engine (see exact_history.h for what a context
// holds): its own photon, the random numbers of the history it follows, its own integer tallies, and a
// fixed detector plane.
namespace engine {

// Aligned to cache lines, so that two workers never write to one line.
struct alignas(64) ParallelHistory : photon::PhotonState {
    HistoryStream stream;
    SideTallies side;
    float detector_plane = 0;  // cm; the grid's lower surface in the grid build, fixed for the whole run
    long long flights = 0;

    float draw_uniform() { return stream.draw_uniform(); }
    std::pair<float, float> draw_uniform_pair() { return stream.draw_uniform_pair(); }

    // Its own order of deviates, so the scattering angles are drawn the cheaper way (direct_sampling_impl.h).
    static constexpr bool samples_directly = true;

    // Attenuation after a change of energy from the run's table, not from the composition data.
    MaterialAttenuation tabulated_attenuation(int m, float e) const { return attenuation_table.at(m, e); }

    // Through the phantom by its own ways (see delta_tracking.h): delta tracking, or where the phantom has
    // bone (walks_cells, fixed for the run) its own walk through the cells.
    static constexpr bool flies_by_delta_tracking = true;
    bool walks_cells = false;

    // An optical depth from a 53-bit deviate: no cut at the generator's resolution. The deviate rounded to
    // 32 bits keeps every small value to its 24 bits (the long flights), and the 32-bit logarithm costs a
    // third of the 64-bit one; only flights below 2^-24 mean free paths are coarser.
    float draw_path_optical_depth() { return -std::log(static_cast<float>(stream.draw_open_uniform())); }

    float draw_optical_depth(float& u2) {
        const float depth = draw_path_optical_depth();
        u2 = stream.draw_uniform();
        return depth;
    }

    // Entering the grid sets the plane the run already has, so the histories share nothing that changes.
    float& detector_depth() { return detector_plane; }

    // cm from the focal spot to the detector plane, where the field is defined.
    float source_distance = 10000.0f;
    // Set when the run has space of its own behind the phantom (an air gap, a focused grid): the photon's
    // way from the exit surface to the detector is traced by cross_behind_phantom (behind_phantom.cpp).
    const parallel::BehindPhantom* behind_phantom = nullptr;
    void cross_behind_phantom();

    // Whether the detector scores the expected value (see expected_detector.h) rather than the photons
    // that arrive; fixed for the run. The transport is the same either way.
    bool scores_expected_value = false;
    // Scattered directions scored after each scattering: the photon's own and M - 1 more
    // turned about the incoming direction, each with weight 1/M (see score_scattered_directions).
    int split_directions = 1;
    // The photon is a lead X-ray of the grid not scattered since: its arrival is scored as it comes.
    bool scored_on_arrival = false;

    void score(int k, int i, int j, float energy, int n) {
        // Every arrival whose last event was the emission or a scattering has been scored already, as an
        // expected value at that event; only the grid's lead X-rays remain.
        if (scores_expected_value && !scored_on_arrival) return;
        score_weighted(k, i, j, energy, n, 1.0);
    }

    void note_emission() {
        scored_on_arrival = false;
        if (!scores_expected_value) return;
        score_expected_value(scatter_class, primary_ray(), photon_energy, 1.0);
        keep_direction();
    }

    // The history being run: its seed, bin and number in the bin (for the primary's aim).
    std::uint32_t history_seed = 0;
    int history_bin = 0;
    std::uint64_t history_number = 0;
    // (bin): the histories of the run in the bins before it, fixed for the run.
    std::vector<std::uint64_t> histories_before_bin;

    void note_interaction(Interaction kind, int code, float energy_before) {
        // Behind the phantom (the air gap too) the events count as the grid's do: after the phantom.
        const bool grid = (grid_build && in_grid == 1) || crossing_behind_phantom;
        side.interaction(kind, code, grid, energy_before, photon_energy);
        // An absorption in the grid's lead may start an X-ray there; one in the phantom ends the history.
        scored_on_arrival = grid && kind == Interaction::Photoelectric;
        if (!scores_expected_value) return;
        if (kind == Interaction::Photoelectric) {
            incoming_known_ = false;  // the X-ray's direction is not told
            return;
        }
        score_scattered_directions();
        keep_direction();
    }

    void note_leaving(Face face) { side.leave(face, photon_energy); }

    void count_flight() { ++flights; }

  private:
    bool crossing_behind_phantom = false;
    CodeAttenuation detector_attenuation;
    // The unit direction since the photon's last emission or scattering: the one it had before a scattering.
    double incoming_[3] = {};
    bool incoming_known_ = false;
    // Cosine and sine of the turns about the incoming direction, 2 pi r / M for r = 1 ... M - 1.
    std::vector<std::pair<double, double>> turns_;

    void keep_direction() {
        const Ray l = ray_of(*this);
        incoming_[0] = l.dx, incoming_[1] = l.dy, incoming_[2] = l.dz;
        incoming_known_ = true;
    }

    // A photon of component k and `energy` keV on ray `l` (emitted, or just scattered)
    // scored with `weight` times its probability of reaching the detector without interacting again.
    void score_expected_value(int k, const Ray& l, float energy, double weight) {
        const ExpectedHit hit = trace_to_detector(l, energy, detector_plane, detector_attenuation);
        if (hit.transmission > 0)
            score_weighted(k, hit.i, hit.j, energy, static_cast<int>(2.0f * energy),
                           weight * hit.transmission);
    }

    // After a scattering: the photon's own direction and split_directions - 1 more.
    void score_scattered_directions();

    // The ray along which the expected primary of the history is scored (see parallel_history.cpp).
    Ray primary_ray() const;

    void score_weighted(int k, int i, int j, float energy, int n, double weight) {
        side.score(k, i, j, energy, n, weight);
    }
};

// Runs history `history` (0-based) of bin `bin` at the bin's energy on the worker's context.
void run_parallel_history(ParallelHistory& h, std::uint32_t seed, int bin, std::uint64_t history);

}  // namespace engine
