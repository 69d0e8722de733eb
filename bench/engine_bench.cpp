// Whole engine runs in-process on a fixed case, timed from the first bin to the last: prints histories
// per second, nanoseconds per history and per flight, and the SHA-256 of the result file written.
// Runs in the current directory, which must hold the shipped data and a "B_tubegen.dat" (bench/run
// lays one out). Usage: engine_bench_{grid,nogrid} CASE [HISTORIES]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "bench_cases.h"
#include "engine/build_switch.h"
#include "engine/driver.h"
#include "engine/exact_history.h"
#include "engine/phantom.h"
#include "engine/result_file.h"
#include "engine/spectrum_file.h"
#include "engine/tracking.h"
#include "platform/text/console.h"
#include "platform/text/input_error.h"
#include "sha256.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: " << argv[0] << " CASE [HISTORIES]   (cases 1-4)\n";
        return 2;
    }
    const int number = std::atoi(argv[1]);
    const double histories = argc > 2 ? std::atof(argv[2]) : 1.0e6;
    const bench::BenchCase* chosen = bench::find_case(number);
    if (!chosen || chosen->grid != engine::grid_build) {
        std::cerr << "case " << number << " does not belong to this build\n";
        return 2;
    }
    bench::write_conditions(*chosen, histories);

    std::ostringstream quiet;
    std::istringstream no_input;
    platform::Console console(quiet, no_input);
    try {
        engine::driver::set_up();
    } catch (const platform::InputError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    const long long flights_before = engine::ExactHistory::flight_count;
    const auto start = std::chrono::steady_clock::now();
    engine::driver::run_bins(console);
    const auto end = std::chrono::steady_clock::now();
    const double flights = static_cast<double>(engine::ExactHistory::flight_count - flights_before);
    engine::result_file::write_result_file(console);

    const double seconds = std::chrono::duration<double>(end - start).count();
    double run = 0;  // histories actually run: each bin's count is truncated
    for (int k = 10; k <= std::min(engine::spectrum::top_bin, 300); ++k)
        run += engine::driver::bin_photons_for(engine::spectrum::spectrum_weight[k], engine::phantom::total_histories);
    const std::string file = "bench_case" + std::to_string(number) + ".data";
    std::printf("case %d (%s): %.3g histories in %.3f s: %.3g histories/s, %.1f ns/history, %.2f flights/history, "
                "%.1f ns/flight\n  sha256 %s\n",
                number, chosen->description, run, seconds, run / seconds, 1e9 * seconds / run, flights / run,
                1e9 * seconds / flights, testsupport::sha256_of_file(file).c_str());
    return 0;
}
