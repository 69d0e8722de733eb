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
#include "engine/parallel/forced_grid_scattering.h"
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
    // The expected-value detector's own draws (its forced grid scatterings and roulettes), apart from the
    // photon's.
    HistoryStream expected_stream;
    SideTallies side;
    float detector_plane = 0;  // cm; the grid's lower surface in the grid build, fixed for the whole run
    long long flights = 0;

    float draw_uniform() { return stream.draw_uniform(); }
    std::pair<float, float> draw_uniform_pair() { return stream.draw_uniform_pair(); }

    // Its own order of deviates, so the scattering angles are drawn the cheaper way (direct_sampling_impl.h).
    static constexpr bool samples_directly = true;

    // Attenuation after a change of energy from the run's table, not from the composition data.
    MaterialAttenuation tabulated_attenuation(int m, float e) const { return attenuation_table.at(m, e); }

    // Through the phantom by its own ways (see delta_tracking.h), fixed for the run: delta tracking with one
    // bound, or with a bound per block of the phantom, or its own walk through the cells.
    static constexpr bool flies_by_delta_tracking = true;
    enum class Flight { one_bound, by_blocks, by_cells };
    Flight flight = Flight::one_bound;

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
    // Directions scored after each event: the photon's own and M - 1 more, each with weight 1/M (see
    // score_scattered_directions and score_emitted_directions). M is `near` for an event near the detector
    // and an eighth of it (at least one) for a scattering higher in the phantom (see split_at).
    void set_split_directions(int near);

    void score(int k, int i, int j, float energy, int n) {
        // Every arrival has been scored already, as an expected value at the photon's last event: its
        // emission, a scattering, or a lead X-ray's emission.
        if (scores_expected_value) return;
        score_weighted(k, i, j, energy, n, 1.0);
    }

    // Whether the expected value forces the photon's first scattering in the grid (forced_grid_scattering.h).
    bool forces_grid_scattering() const { return grid_build && scores_expected_value; }

    void note_emission() {
        if (scores_expected_value) score_expected_primary();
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
        if (!scores_expected_value) return;
        // The photon's first interaction in the grid was forced at its last event: as a scattering it
        // has been scored already; as an absorption it was left out there.
        const bool forced = grid && grid_scattering_forced_;
        if (grid) grid_scattering_forced_ = false;
        // An absorption ends the history, or starts a lead X-ray (note_fluorescence).
        if (kind == Interaction::Photoelectric) return;
        GridWay way;
        if (!forced) score_scattered_directions(way);
        keep_direction();
        if (!grid) force_first_grid_scattering(*this, way, detector_attenuation);
    }

    // A lead X-ray of the grid has been emitted where the photon was absorbed.
    void note_fluorescence() {
        if (!scores_expected_value) return;
        score_emitted_directions();
        keep_direction();
    }

    void note_leaving(Face face) { side.leave(face, photon_energy); }

    void count_flight() { ++flights; }

  private:
    bool crossing_behind_phantom = false;
    CodeAttenuation detector_attenuation;
    CodeAttenuation forced_scattering_attenuation;  // at the energies after the forced scatterings
    // At the emission's energy, the bin's, which the bin's histories share in a row: kept apart from the
    // scattered photons', so that it is formed once per bin, not again for every history's primary.
    CodeAttenuation emission_code_attenuation;
    // The photon's first interaction in the grid is yet to come, and its scattering share was forced.
    bool grid_scattering_forced_ = false;
    // The unit direction since the photon's last emission or scattering: the one it had before a scattering.
    double incoming_[3] = {};
    // M split directions: the cosine and sine of their turns, 2 pi r / M for r = 1 ... M - 1.
    struct SplitDirections {
        int count = 1;
        std::vector<std::pair<double, double>> turns;
    };
    SplitDirections near_split_, far_split_;
    float far_above_ = 0;  // cm; a scattering at a smaller depth is far from the detector
    // The split directions of an event at depth y. Most of the variance of a pixel, and of the centre's
    // scatter, comes from scatterings near the detector, whose directions land within a few pixels, each
    // with a large weight; one more than 5 cm above the exit surface spreads its directions thinly over
    // the image, and their traces through the phantom are long. On the bone-lung phantom, 16 directions
    // near and 2 above gave 1.2 times the efficiency of 8 everywhere on the centre's SPR, and 1.2 to 1.4
    // times on the pixels (eight seeds of 3e6 histories, measured when the split by depth came).
    const SplitDirections& split_at(float y) const { return y < far_above_ ? far_split_ : near_split_; }

    void keep_direction() {
        const Ray l = ray_of(*this);
        incoming_[0] = l.dx, incoming_[1] = l.dy, incoming_[2] = l.dz;
    }

    // A photon of component k and `energy` keV on ray `l` (emitted, or just scattered)
    // scored with `weight` times its probability of reaching the detector without interacting again, with
    // the coefficients `attenuation` keeps (the emission's, or the scattered photons').
    // `way` (when given) receives the line's way into the grid; a line whose way is not asked for may be
    // dropped by Russian roulette (trace_to_detector).
    void score_expected_value(int k, const Ray& l, float energy, double weight, CodeAttenuation& attenuation,
                              GridWay* way = nullptr) {
        const ExpectedHit hit =
            trace_to_detector(l, energy, detector_plane, attenuation, way, way ? nullptr : &expected_stream);
        if (hit.transmission > 0)
            score_weighted(k, hit.i, hit.j, energy, static_cast<int>(2.0f * energy),
                           weight * hit.transmission);
    }

    // After a scattering: the photon's own direction, whose way into the grid `own` receives, and the rest
    // of the split directions of its depth.
    void score_scattered_directions(GridWay& own);
    // After a lead X-ray's emission, in the grid: its own direction and the rest of the near split ones.
    void score_emitted_directions();

    // The expected value of the first scattering in the grid of photon `p` (the history's, or its primary's
    // aim), on its line (whose way into the grid is `way`), with weight 1: each of the split directions has
    // the same distribution, so the photon's own one stands for them. `attenuation` is the one its line was
    // traced with.
    void force_first_grid_scattering(const photon::PhotonState& p, const GridWay& way,
                                     CodeAttenuation& attenuation);

    // The expected primary of the history, scored along an aim of its own (see parallel_history.cpp), and
    // its first scattering in the grid forced along the same aim.
    void score_expected_primary();

    void score_weighted(int k, int i, int j, float energy, int n, double weight) {
        side.score(k, i, j, energy, n, weight);
    }
};

// Runs history `history` (0-based) of bin `bin` at the bin's energy on the worker's context.
void run_parallel_history(ParallelHistory& h, std::uint32_t seed, int bin, std::uint64_t history);

}  // namespace engine
