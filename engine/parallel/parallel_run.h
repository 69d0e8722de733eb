#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/parallel/side_tallies.h"
#include "results/run_geometry.h"

// The parallel engine's run: the photons of every bin, as the reference engine's run loop counts them, shared
// out among worker threads. Each history draws from its own stream, keyed by seed, bin and history number,
// and every worker sums its tallies as integers, so the result does not depend on the number of threads.
namespace engine::parallel {

// How the detector scores: the photons that arrive (analogue), or at emission and after every scattering
// in the phantom the photon's probability of arriving without interacting again (expected value).
enum class Estimator { Analogue, Expected };

struct RunSettings {
    int threads = 1;
    std::uint32_t seed = 1;
    const std::atomic<bool>* stop = nullptr;  // when set, the workers stop after their current histories
    Estimator estimator = Estimator::Analogue;
    // Expected value: directions scored per event near the detector, weight 1/M each (an eighth of them
    // for a scattering higher in the phantom). Sixteen serve both the centre's SPR and the per-pixel
    // scatter best on the bench cases (bench/efficiency_check; the README has the table).
    int split_directions = 16;
    frontend::RunGeometry geometry{};  // checked with settings_problem before the run
};

// Why the settings cannot run on the phantom set up, in one line; nothing when they can.
std::optional<std::string> settings_problem(const RunSettings& settings);

// Called now and then from the calling thread with the histories done and the histories of the run.
using ProgressSink = std::function<void(long long done, long long total)>;

struct RunOutcome {
    bool finished;      // false when stopped before the last history
    long long flights;  // a measure of work
    SideTallies side;   // merged, when finished
};

// Runs every bin and, unless stopped, leaves the merged tallies in the result tallies (the emitted column
// as the reference engine's run loop stores it) and returns the merged side tallies.
RunOutcome run_bins(const RunSettings& settings, const ProgressSink& progress);

}  // namespace engine::parallel
