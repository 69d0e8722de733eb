#include "engine/parallel/parallel_run.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/build_switch.h"
#include "engine/driver.h"
#include "engine/grid.h"
#include "engine/parallel/attenuation_table.h"
#include "engine/parallel/layer_runs.h"
#include "engine/parallel/majorant_blocks.h"
#include "engine/parallel/parallel_history.h"
#include "engine/parallel/strip_cover.h"
#include "engine/phantom.h"
#include "engine/tallies.h"

namespace engine::parallel {
namespace {

// Histories a worker takes at a time: enough to make taking them cheap, few enough to share a bin.
constexpr int chunk_histories = 4096;

// Histories of one bin and one batch (history number mod the batches): first, first + batches, ...
struct Chunk {
    int bin;
    int first;  // history number within the bin
    int count;
};

// Batch after batch, each over every bin: the workers fill one batch's images of the side tallies at a
// time, which then stay in the cache, where histories dealt in turn into all twenty would miss it on most
// scores. Every history has its own stream and the sums are integers, so the order changes nothing in the
// result.
std::vector<Chunk> cut_into_chunks(const std::vector<driver::BinWork>& bins) {
    constexpr int batches = SideTallies::batches;
    std::vector<Chunk> chunks;
    for (int batch = 0; batch < batches; ++batch)
        for (const driver::BinWork& b : bins) {
            const int in_batch = b.photons > batch ? (b.photons - batch + batches - 1) / batches : 0;
            for (int k = 0; k < in_batch; k += chunk_histories)
                chunks.push_back({b.bin, batch + k * batches, std::min(chunk_histories, in_batch - k)});
        }
    return chunks;
}

// The phantom's exit surface, as the tracker reaches it.
float exit_depth() {
    return phantom::layer_bound[phantom::layer_count];
}

// The detector plane of the whole run: the grid's lower surface in the grid build, where the reference
// engine moves it at the first grid entry, so no history depends on another; further behind an air gap.
float detector_plane(const frontend::RunGeometry& geometry) {
    if (geometry.has_space_behind_phantom())
        return static_cast<float>(frontend::DetectorPlaneDepth(geometry, exit_depth(), grid_build));
    if constexpr (grid_build) return grid::grid_lower_surface();
    return phantom::phantom_depth;
}

// (bin): the run's histories in the bins before it.
std::vector<std::uint64_t> histories_before_bin() {
    std::vector<std::uint64_t> before(tallies::bins + 2, 0);
    for (const driver::BinWork& b : driver::plan_bins())
        before[b.bin + 1] = static_cast<std::uint64_t>(b.photons);
    for (std::size_t n = 1; n < before.size(); ++n) before[n] += before[n - 1];
    return before;
}

struct Shared {
    std::vector<Chunk> chunks;
    std::atomic<std::size_t> next_chunk{0};
    std::atomic<long long> histories_done{0};
    std::uint32_t seed;
    const std::atomic<bool>* stop;

    // The workers still running, and what stopped one that failed; the last to finish wakes the caller.
    std::mutex mutex;
    std::condition_variable all_finished;
    int workers_running = 0;
    std::exception_ptr failure;

    bool stopped() const { return stop && stop->load(std::memory_order_relaxed); }
};

void work(Shared& shared, ParallelHistory& h) {
    while (!shared.stopped()) {
        const std::size_t c = shared.next_chunk.fetch_add(1, std::memory_order_relaxed);
        if (c >= shared.chunks.size()) return;
        const Chunk& chunk = shared.chunks[c];
        for (int k = 0; k < chunk.count; ++k)
            run_parallel_history(h, shared.seed, chunk.bin,
                                 static_cast<std::uint64_t>(chunk.first + k * SideTallies::batches));
        shared.histories_done.fetch_add(chunk.count, std::memory_order_relaxed);
    }
}

// What every worker's context shares: fixed for the run.
struct WorkerSetup {
    const RunSettings& settings;
    ParallelHistory::Flight flight;
    const parallel::BehindPhantom* behind_phantom;  // null without space of the run's own behind the phantom
    std::vector<std::uint64_t> histories_before_bin;  // (bin): the run's histories in the bins before it
};

// A worker's context, with its tallies cleared.
std::unique_ptr<ParallelHistory> make_context(const WorkerSetup& setup) {
    const RunSettings& settings = setup.settings;
    auto h = std::make_unique<ParallelHistory>();
    h->detector_plane = detector_plane(settings.geometry);
    h->source_distance = static_cast<float>(settings.geometry.sid_cm);
    h->behind_phantom = setup.behind_phantom;
    h->flight = setup.flight;
    h->scores_expected_value = settings.estimator == Estimator::Expected;
    h->set_split_directions(settings.split_directions);
    h->histories_before_bin = setup.histories_before_bin;
    return h;
}

// One worker thread: it makes its own context, so that the workers clear their 22 MB of tallies at once,
// each in memory its own core touches first; then it runs chunks until none is left.
void run_worker(Shared& shared, std::unique_ptr<ParallelHistory>& context, const WorkerSetup& setup) {
    try {
        context = make_context(setup);
        work(shared, *context);
    } catch (...) {
        const std::lock_guard lock(shared.mutex);
        shared.failure = std::current_exception();
    }
    const std::lock_guard lock(shared.mutex);
    if (--shared.workers_running == 0) shared.all_finished.notify_one();
}

void report_until_done(Shared& shared, std::vector<std::thread>& workers, long long total,
                       const ProgressSink& progress) {
    using namespace std::chrono_literals;
    std::unique_lock lock(shared.mutex);
    // Woken by the last worker, so that the run ends with its work rather than at the next report.
    do {
        lock.unlock();
        progress(shared.histories_done.load(std::memory_order_relaxed), total);
        lock.lock();
    } while (!shared.all_finished.wait_for(lock, 100ms, [&] { return shared.workers_running == 0; }));
    lock.unlock();
    for (std::thread& t : workers) t.join();
    if (shared.failure) std::rethrow_exception(shared.failure);
    progress(shared.histories_done.load(), total);
}

}  // namespace

std::optional<std::string> settings_problem(const RunSettings& settings) {
    const frontend::RunGeometry& g = settings.geometry;
    if (auto problem = frontend::GeometryProblem(g, exit_depth(), grid_build)) return problem;
    // The expected value traces each photon straight through the phantom's cells and the grid against
    // the phantom; across a gap or leaning strips it has no tracer.
    if (settings.estimator == Estimator::Expected && g.has_space_behind_phantom())
        return "the expected-value detector needs the grid (if any) against the phantom: no air gap, no "
               "grid focus";
    return std::nullopt;
}

RunOutcome run_bins(const RunSettings& settings, const ProgressSink& progress) {
    Shared shared;
    shared.chunks = cut_into_chunks(driver::plan_bins());
    shared.seed = settings.seed;
    shared.stop = settings.stop;
    long long total = 0;
    for (const Chunk& c : shared.chunks) total += c.count;

    attenuation_table.build();
    layer_runs.build();
    majorant_blocks.build();
    if constexpr (grid_build) strip_cover.build();
    const int threads = std::max(1, settings.threads);
    using Flight = ParallelHistory::Flight;
    const Flight flight = !majorant_blocks.chosen()     ? Flight::by_cells
                          : majorant_blocks.one_block() ? Flight::one_bound
                                                        : Flight::by_blocks;
    std::optional<parallel::BehindPhantom> behind;
    if (settings.geometry.has_space_behind_phantom())
        behind.emplace(settings.geometry, exit_depth(), grid_build, phantom::field_center_x);
    const WorkerSetup setup{settings, flight, behind ? &*behind : nullptr, histories_before_bin()};
    std::vector<std::unique_ptr<ParallelHistory>> histories(threads);
    shared.workers_running = threads;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back(run_worker, std::ref(shared), std::ref(histories[t]), std::cref(setup));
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
