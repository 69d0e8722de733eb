#include "engine/parallel/parallel_run.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/build_switch.h"
#include "engine/driver.h"
#include "engine/grid.h"
#include "engine/parallel/attenuation_table.h"
#include "engine/parallel/delta_tracking.h"
#include "engine/parallel/parallel_history.h"
#include "engine/phantom.h"

namespace engine::parallel {
namespace {

// Histories a worker takes at a time: enough to make taking them cheap, few enough to share a bin.
constexpr int chunk_histories = 4096;

struct Chunk {
    int bin;
    int first;  // history number within the bin
    int count;
};

std::vector<Chunk> cut_into_chunks(const std::vector<driver::BinWork>& bins) {
    std::vector<Chunk> chunks;
    for (const driver::BinWork& b : bins)
        for (int first = 0; first < b.photons; first += chunk_histories)
            chunks.push_back({b.bin, first, std::min(chunk_histories, b.photons - first)});
    return chunks;
}

// The detector plane of the whole run: the grid's lower surface in the grid build, where the reference
// engine moves it at the first grid entry, so no history depends on another.
float detector_plane() {
    if constexpr (grid_build) return grid::grid_lower_surface();
    return phantom::phantom_depth;
}

struct Shared {
    std::vector<Chunk> chunks;
    std::atomic<std::size_t> next_chunk{0};
    std::atomic<long long> histories_done{0};
    std::uint32_t seed;
    const std::atomic<bool>* stop;

    bool stopped() const { return stop && stop->load(std::memory_order_relaxed); }
};

void work(Shared& shared, ParallelHistory& h) {
    while (!shared.stopped()) {
        const std::size_t c = shared.next_chunk.fetch_add(1, std::memory_order_relaxed);
        if (c >= shared.chunks.size()) return;
        const Chunk& chunk = shared.chunks[c];
        // Batch by batch (history number mod the batches): the side tallies' images of one batch stay in
        // the cache while its histories run. Every history has its own stream and the sums are integers,
        // so the order changes nothing in the result.
        const int end = chunk.first + chunk.count;
        for (int b = 0; b < SideTallies::batches; ++b)
            for (int p = chunk.first + (b - chunk.first % SideTallies::batches + SideTallies::batches) %
                                           SideTallies::batches;
                 p < end; p += SideTallies::batches)
                run_parallel_history(h, shared.seed, chunk.bin, static_cast<std::uint64_t>(p));
        shared.histories_done.fetch_add(chunk.count, std::memory_order_relaxed);
    }
}

void report_until_done(const Shared& shared, std::vector<std::thread>& workers, long long total,
                       const ProgressSink& progress) {
    using namespace std::chrono_literals;
    while (shared.histories_done.load(std::memory_order_relaxed) < total && !shared.stopped()) {
        progress(shared.histories_done.load(std::memory_order_relaxed), total);
        std::this_thread::sleep_for(100ms);
    }
    for (std::thread& t : workers) t.join();
    progress(shared.histories_done.load(), total);
}

}  // namespace

RunOutcome run_bins(const RunSettings& settings, const ProgressSink& progress) {
    Shared shared;
    shared.chunks = cut_into_chunks(driver::plan_bins());
    shared.seed = settings.seed;
    shared.stop = settings.stop;
    long long total = 0;
    for (const Chunk& c : shared.chunks) total += c.count;

    attenuation_table.build();
    const int threads = std::max(1, settings.threads);
    const tracking::walk::BoneBox bone_box = tracking::walk::find_bone_box();
    std::vector<std::unique_ptr<ParallelHistory>> histories;
    for (int t = 0; t < threads; ++t) {
        histories.push_back(std::make_unique<ParallelHistory>());
        histories.back()->detector_plane = detector_plane();
        histories.back()->bone_box = bone_box;
        histories.back()->scores_expected_value = settings.estimator == Estimator::Expected;
        histories.back()->split_directions = std::max(1, settings.split_directions);
    }
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) workers.emplace_back(work, std::ref(shared), std::ref(*histories[t]));
    report_until_done(shared, workers, total, progress);

    long long flights = 0;
    for (const auto& h : histories) flights += h->flights;
    if (shared.histories_done.load() < total) return {false, flights, {}};
    // Integer sums: the order of merging does not matter, and it is fixed anyway.
    for (int t = 1; t < threads; ++t) histories[0]->side.add(histories[t]->side);
    histories[0]->side.store_in_result_tallies();
    return {true, flights, std::move(histories[0]->side)};
}

}  // namespace engine::parallel
