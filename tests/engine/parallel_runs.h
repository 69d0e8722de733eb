#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <sstream>

#include "engine/driver.h"
#include "engine/parallel/attenuation_table.h"
#include "engine/parallel/parallel_run.h"
#include "engine/parallel/strip_cover.h"
#include "engine/phantom.h"
#include "engine/result_file.h"
#include "engine_fixture.h"
#include "platform/text/console.h"
#include "results/tally_sidecar.h"

// What the parallel engine's suites share: a smooth spectrum, and runs written as the program writes them.
namespace testsupport {

// A smooth 30 to 100 keV spectrum, the same for both engines.
inline std::array<float, 301> broad_spectrum() {
    std::array<float, 301> w{};
    double sum = 0;
    for (int k = 60; k < 200; ++k) sum += w[k] = static_cast<float>((200 - k) * (k - 50));
    for (float& v : w) v = static_cast<float>(v / sum);
    return w;
}

// The water phantom behind the grid with one bin of 60 keV photons in `dir`, set up with the tables that
// the expected-value detector's grid functions read, for tests of those functions alone.
inline void set_up_grid_tables(EngineWorkDir& dir) {
    dir.write_single_bin_spectrum(120);
    dir.write_conditions(1, 20.0, 10.0, 1, 1e3);
    engine::driver::set_up();
    engine::attenuation_table.build();
    engine::strip_cover.build();
}

// Runs the parallel engine on the files of the current directory.
inline engine::parallel::RunOutcome run_parallel(
    int threads, std::uint32_t seed,
    engine::parallel::Estimator estimator = engine::parallel::Estimator::Analogue, int split_directions = 1) {
    engine::driver::set_up();
    engine::parallel::RunOutcome outcome = engine::parallel::run_bins(
        {threads, seed, nullptr, estimator, split_directions}, [](long long, long long) {});
    EXPECT_TRUE(outcome.finished);
    return outcome;
}

// Writes the result file and its side tallies beside it, as the program does; the result file's path.
inline std::filesystem::path write_result_and_side_tallies(const engine::parallel::RunOutcome& outcome,
                                                           std::uint32_t seed) {
    std::ostringstream out;
    std::istringstream in;
    platform::Console console(out, in);
    const std::filesystem::path result = engine::result_file::write_result_file(console);
    double histories = 0;
    for (const engine::driver::BinWork& bin : engine::driver::plan_bins()) histories += bin.photons;
    frontend::WriteTallySidecar(outcome.side.to_sidecar(seed, histories), result);
    return result;
}

}  // namespace testsupport
