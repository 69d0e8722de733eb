// The parallel engine in-process on a benchmark case, timed from the first bin to the last: prints
// histories per second, nanoseconds per history and per flight, and the SHA-256 of the result file.
// Runs in a directory laid out as for engine_bench. Usage: parallel_bench_{grid,nogrid} CASE [HISTORIES]
// [THREADS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "bench_cases.h"
#include "engine/build_switch.h"
#include "engine/driver.h"
#include "engine/parallel/parallel_run.h"
#include "engine/result_file.h"
#include "platform/text/console.h"
#include "platform/text/input_error.h"
#include "sha256.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: " << argv[0] << " CASE [HISTORIES] [THREADS]   (cases 1-4)\n";
        return 2;
    }
    const int number = std::atoi(argv[1]);
    // With no second argument the run asks for 10^6 histories, and with no third it uses one
    // thread.
    const double histories = argc > 2 ? std::atof(argv[2]) : 1.0e6;
    const int threads = argc > 3 ? std::atoi(argv[3]) : 1;
    const bench::BenchCase* chosen = bench::find_case(number);
    // A case whose grid flag differs from this build's grid switch is refused, so the grid cases 2
    // and 4 run only in the grid build.
    if (!chosen || chosen->grid != engine::grid_build || threads < 1) {
        std::cerr << "case " << number << " does not belong to this build, or no threads\n";
        return 2;
    }
    // Writes Phantom.dat for this case before set_up and the run.
    bench::write_conditions(*chosen, histories);
    try {
        engine::driver::set_up();
    } catch (const platform::InputError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    // The timing covers the bins alone, not set_up or writing the result file.
    const auto start = std::chrono::steady_clock::now();
    const engine::parallel::RunOutcome outcome =
        engine::parallel::run_bins({threads, 1, nullptr}, [](long long, long long) {});
    const auto end = std::chrono::steady_clock::now();
    // Output goes to a string stream and input reads an empty one, so writing the result file
    // prints nothing and waits for nothing.
    std::ostringstream quiet;
    std::istringstream no_input;
    platform::Console console(quiet, no_input);
    engine::result_file::write_result_file(console);

    // The rates use the photons that plan_bins gives its bins, which may differ from the requested
    // count.
    double run = 0;
    for (const engine::driver::BinWork& b : engine::driver::plan_bins()) run += b.photons;
    const double seconds = std::chrono::duration<double>(end - start).count();
    const double flights = static_cast<double>(outcome.flights);
    // The same name that write_conditions put into Phantom.dat.
    const std::string file = "bench_case" + std::to_string(number) + ".data";
    // For example, 10^6 histories in 2 s print 5e5 histories/s and 2000 ns/history.
    std::printf("case %d (%s), parallel engine, %d thread%s: %.3g histories in %.3f s: %.3g histories/s, "
                "%.1f ns/history, %.2f flights/history, %.1f ns/flight\n  sha256 %s\n",
                number, chosen->description, threads, threads == 1 ? "" : "s", run, seconds, run / seconds,
                1e9 * seconds / run, flights / run, 1e9 * seconds / flights,
                testsupport::sha256_of_file(file).c_str());
    return 0;
}
