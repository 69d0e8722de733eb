#pragma once

#include <cstdint>
#include <functional>

// The parallel engine's run: the photons of every bin, as the design's run loop counts them, shared out
// among worker threads. Each history draws from its own Philox stream (seed, bin, history number) and
// every worker sums its tallies as integers, so the result does not depend on the number of threads.
namespace engine::parallel {

struct RunSettings {
    int threads = 1;
    std::uint32_t seed = 1;
};

// Called now and then from the calling thread with the histories done and the histories of the run.
using ProgressSink = std::function<void(long long done, long long total)>;

// Runs every bin and leaves the merged tallies in the result tallies (the emitted column as the design's
// run loop stores it). Returns the number of flights, a measure of work.
long long run_bins(const RunSettings& settings, const ProgressSink& progress);

}  // namespace engine::parallel
