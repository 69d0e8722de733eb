/*
 * Runs the engine in a fixed order. set_up loads the inputs; the banner is shown and the program
 * waits for Enter; the start time is written; run_bins tracks every photon of each bin; the times
 * are written; the result file is written; and the end message is followed by a second wait. Input
 * errors are caught only around set_up, and output errors only around write_result_file. plan_bin
 * writes bin k's emitted count into spectrum_tally[3][k] each time it is called, so plan_bins and
 * run_bins both set it.
 */
#include "engine/driver.h"

#include <climits>
#include <cmath>
#include <ostream>
#include <string>

#include "engine/build_switch.h"
#include "engine/console_text.h"
#include "engine/exact_history.h"
#include "engine/materials.h"
#include "engine/phantom.h"
#include "engine/result_file.h"
#include "engine/rng.h"
#include "engine/spectrum_file.h"
#include "engine/tallies.h"
#include "engine/tracking.h"
#include "platform/text/console.h"
#include "platform/text/cp932.h"
#include "platform/text/fixed_format.h"
#include "platform/text/input_error.h"

namespace engine::driver {
namespace {

using platform::format_int;

// With a bin energy of 0.5 k keV, bin 10 is 5.0 keV.
constexpr int first_bin = 10;  // 5.0 keV; lower bins are never run

// A console record: the carriage-control blank, then the text.
std::string record(const char* utf8) {
    // Every record begins with the carriage-control blank, and the text after it is converted from
    // UTF-8 to CP932.
    return " " + platform::to_cp932(utf8);
}

void write_banner(platform::Console& console, const ConsoleText& text) {
    for (const char* line : text.banner) console.write_record(record(line));
}

void write_time(platform::Console& console, const char* label, const platform::ClockTime& t) {
    console.write_record(record(label) + format_int(t.hour, 2) + ":" + format_int(t.minute, 2) + ":" +
                         format_int(t.second, 2));
}

void write_progress(platform::Console& console, int bin, int top, const ConsoleText& text) {
    // The progress line bypasses record and carries its own leading blanks. It shows
    // spectrum::top_bin, not last_bin(), as the upper bin.
    console.write_record("  * " + format_int(bin, 3) + " / " + format_int(top, 3) +
                         platform::to_cp932(text.progress_tail));
}

// Refuses a number of histories whose photons in some bin would not fit the 32-bit photon count.
void check_photon_counts() {
    const int last = std::min<int>(spectrum::top_bin, spectrum::bin_count);
    for (int k = first_bin; k <= last; ++k) {
        // The product is formed in double so that it cannot overflow. A product of 2^31 or more
        // would not fit the int photon count. For example, a weight of 0.5 with 5e9 histories
        // gives 2.5e9, which is refused and reported against Phantom.dat.
        double product = static_cast<double>(spectrum::spectrum_weight[k]) * phantom::total_histories;
        if (product >= 2147483648.0)
            throw platform::InputError(
                "Phantom.dat", 5,
                "a number of histories whose photons per bin fit a 32-bit count (bin " + std::to_string(k) +
                    " would run " + std::to_string(product) + ")");
    }
}

}  // namespace

int bin_photons_for(float weight, float total) {
    double product = static_cast<double>(weight) * static_cast<double>(total);
    // Truncation goes toward zero, and a product that is not positive gives 0. For example, a
    // float weight of 0.3 (about 0.30000001) times 1000 gives about 300.0000119, which becomes
    // 300.
    return product > 0 ? static_cast<int>(product) : 0;
}

void set_up() {
    // check_photon_counts must follow the spectrum and phantom loads, because it reads both.
    rng::initialise_rng();
    materials::load_materials();
    spectrum::load_spectrum();
    phantom::load_run_conditions();
    phantom::load_phantom();
    check_photon_counts();
    tallies::clear_tallies();
}

int plan_bin(int k) {
    float weight = spectrum::spectrum_weight[k];
    // The tally keeps the untruncated product, while the returned count is truncated.
    tallies::spectrum_tally[3][k] = weight * phantom::total_histories;
    return bin_photons_for(weight, phantom::total_histories);
}

int last_bin() {
    return std::min<int>(spectrum::top_bin, spectrum::bin_count);
}

std::vector<BinWork> plan_bins() {
    std::vector<BinWork> work;
    // Bins that would run no photons are left out of the list.
    for (int k = first_bin; k <= last_bin(); ++k)
        if (const int photons = plan_bin(k); photons > 0) work.push_back({k, photons});
    return work;
}

void run_bins(platform::Console& console, platform::Language language) {
    const ConsoleText& text = console_text(language);
    for (int k = first_bin; k <= last_bin(); ++k) {
        const int bin_photons = plan_bin(k);
        if (bin_photons <= 0) continue;
        // For example, k = 10 gives 5.0 keV.
        float bin_energy = 0.5f * static_cast<float>(k);
        write_progress(console, k, spectrum::top_bin, text);
        for (int p = 0; p < bin_photons; ++p) {
            // The energy is reset before each history because a history's scattering can change
            // it.
            exact_history.photon_energy = bin_energy;
            tracking::run_history();
        }
    }
}

int run_engine(platform::Console& console, std::ostream& errors, platform::Language language) {
    const ConsoleText& text = console_text(language);
    try {
        set_up();
    } catch (const platform::InputError& e) {
        // The run ends here with status 1, before the banner, so no result file is written.
        errors << text.input_error << e.what() << "\n" << text.not_started << "\n";
        return 1;
    }

    write_banner(console, text);
    console.wait_for_enter();

    console.write_record(record(""));
    console.write_record(record(""));
    console.write_record(record(" <<< Monte Carlo Simulation >>>"));
    const platform::ClockTime start_time = platform::local_clock_time();
    write_time(console, text.start_time, start_time);
    console.write_record(record(grid_build ? "    ***  Wait long long time  ***" : ""));

    run_bins(console, language);

    // The start time is written again after the bins, ahead of the end time.
    write_time(console, text.start_time, start_time);
    if constexpr (!grid_build) console.write_record(record(""));
    const platform::ClockTime end_time = platform::local_clock_time();
    write_time(console, text.end_time, end_time);

    try {
        result_file::write_result_file(console);
    } catch (const platform::OutputError& e) {
        errors << text.output_error << e.what() << "\n";
        return 1;
    }

    console.write_record(record(""));
    for (const char* line : text.finished) console.write_record(record(line));
    console.wait_for_enter();
    console.write_record(record("Stop - Program terminated."));
    return 0;
}

}  // namespace engine::driver
