// The parallel engine: the reference engine's inputs, physics and result file, on every core. Without
// prompts: the front-end's "Go" starts it in a terminal, shadowbench-batch runs it, or a user by hand.
// Usage: voxtrace_parallel_{grid,nogrid} [--threads N] [--seed S] [--estimator analogue|expected]
// [--split M] [--sid CM] [--air-gap CM] [--grid-focus CM]
// Its lines follow the language chosen by SHADOWBENCH_LANG or the locale; the usage text stays English.
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/console_text.h"
#include "engine/driver.h"
#include "engine/parallel/parallel_console_text.h"
#include "engine/parallel/parallel_run.h"
#include "engine/parallel/progress_meter.h"
#include "engine/result_file.h"
#include "platform/text/console.h"
#include "platform/text/input_error.h"
#include "platform/text/language.h"
#include "results/tally_sidecar.h"

namespace {

constexpr const char* usage =
    "usage: voxtrace_parallel [--threads N] [--seed S] [--estimator analogue|expected] [--split M]\n"
    "                         [--sid CM] [--air-gap CM] [--grid-focus CM]\n";

// Set by Ctrl-C (or a termination request): the workers stop and no result file is written, so a result
// of that name is either whole or the one before.
std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

void interrupt(int) {
    interrupted.store(true);
}

// A whole positive number of the option, or nothing.
bool read_count(const char* text, long long& value) {
    char* end = nullptr;
    value = std::strtoll(text, &end, 10);
    return end != text && *end == '\0' && value >= 1;
}

// A decimal number and nothing else; whether it is a sensible distance is the geometry's check.
bool read_distance(const char* text, double& value) {
    char* end = nullptr;
    value = std::strtod(text, &end);
    return end != text && *end == '\0';
}

// The geometry's options; false when `name` is none of them or its value is no number.
bool parse_geometry(const std::string& name, const char* text, frontend::RunGeometry& g) {
    double* target = name == "--sid"          ? &g.sid_cm
                     : name == "--air-gap"    ? &g.air_gap_cm
                     : name == "--grid-focus" ? &g.grid_focus_cm
                                              : nullptr;
    return target && read_distance(text, *target);
}

bool parse(int argc, char** argv, engine::parallel::RunSettings& settings) {
    settings.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (int a = 1; a < argc; a += 2) {
        const std::string name = argv[a];
        if (a + 1 >= argc) return false;
        const std::string text = argv[a + 1];
        if (name == "--estimator") {
            if (text != "analogue" && text != "expected") return false;
            settings.estimator = text == "expected" ? engine::parallel::Estimator::Expected
                                                    : engine::parallel::Estimator::Analogue;
            continue;
        }
        if (name == "--sid" || name == "--air-gap" || name == "--grid-focus") {
            if (!parse_geometry(name, argv[a + 1], settings.geometry)) return false;
            continue;
        }
        long long value = 0;
        if (!read_count(argv[a + 1], value)) return false;
        if (name == "--threads" && value <= 1024)
            settings.threads = static_cast<int>(value);
        else if (name == "--seed" && value <= 0xFFFFFFFFLL)
            settings.seed = static_cast<std::uint32_t>(value);
        else if (name == "--split" && value <= 64)
            settings.split_directions = static_cast<int>(value);
        else
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    engine::parallel::RunSettings settings;
    if (!parse(argc, argv, settings)) {
        std::cerr
            << usage << "  --threads N   worker threads, 1 to 1024 (default: every core)\n"
            << "  --seed S      the run's seed, 1 to 4294967295 (default 1); other seeds give independent "
               "runs\n"
            << "  --estimator E analogue (default): the photons that reach the detector; expected: at "
               "emission\n"
            << "                and after every scattering, the probability of reaching it\n"
            << "  --split M     expected: directions per event near the detector, 1 to 64 (default 16);\n"
               "                an eighth of them (at least 1) more than 5 cm above the exit surface\n"
            << "  --sid CM      focal spot to detector, where the field is defined (default 10000)\n"
            << "  --air-gap CM  phantom's exit surface to the grid, or to the detector without one (default "
               "0)\n"
            << "  --grid-focus CM\n"
            << "                detector to the line the grid's strips aim at (default 0: parallel strips)\n";
        return 2;
    }
    const platform::Language language = platform::chosen_language();
    const engine::ConsoleText& shared = engine::console_text(language);
    const engine::parallel::ParallelConsoleText& text = engine::parallel::parallel_console_text(language);
    try {
        engine::driver::set_up();
    } catch (const platform::InputError& e) {
        std::cerr << shared.input_error << e.what() << "\n" << shared.not_started << "\n";
        return 1;
    }
    if (const auto problem = engine::parallel::settings_problem(settings)) {
        std::cerr << shared.input_error << *problem << text.refused_tail << "\n";
        return 1;
    }
    std::cout << text.threads << settings.threads << "\n"
              << text.seed << settings.seed << "\n"
              << text.estimator
              << (settings.estimator == engine::parallel::Estimator::Expected ? text.expected : text.analogue)
              << std::endl;
    settings.stop = &interrupted;
    std::signal(SIGINT, interrupt);
    std::signal(SIGTERM, interrupt);
    engine::ProgressMeter meter(std::cout, isatty(STDOUT_FILENO) != 0, text);
    const auto outcome = engine::parallel::run_bins(
        settings, [&](long long done, long long total) { meter.show(done, total); });
    if (!outcome.finished) {
        std::cerr << "\n" << text.interrupted << "\n";
        return 130;
    }

    std::istringstream no_input;
    platform::Console console(std::cout, no_input);
    try {
        // The side tallies go beside the result file once it is in place; until they replace the earlier
        // ones, those no longer match the result file and are not read.
        const auto result = engine::result_file::write_result_file(console);
        // Per-history figures divide by the photons the bins emitted, each bin's count a whole number.
        double histories = 0;
        for (const engine::driver::BinWork& bin : engine::driver::plan_bins()) histories += bin.photons;
        frontend::TallySidecar side = outcome.side.to_sidecar(settings.seed, histories);
        side.geometry = settings.geometry;
        frontend::WriteTallySidecar(side, result);
    } catch (const platform::OutputError& e) {
        std::cerr << shared.output_error << e.what() << "\n";
        return 1;
    } catch (const platform::InputError& e) {
        std::cerr << shared.output_error << text.result_unreadable << e.what() << "\n";
        return 1;
    }
    return 0;
}
