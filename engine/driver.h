// engine: the transport engine, built as voxtrace_grid and voxtrace_nogrid; no Qt.
#pragma once

#include <iosfwd>
#include <vector>

#include "platform/text/language.h"

namespace platform {
class Console;
}

// The engine's main program: set-up, banner, the bin loop over the spectrum, the result file, the end.
namespace engine::driver {

// Runs the whole simulation in the current directory. A problem with an input file is reported on `errors`
// during set-up, before the banner, and no result file is written. Returns the process's exit status. The
// console lines are in `language`; the result file is the same in every language.
int run_engine(platform::Console& console, std::ostream& errors,
               platform::Language language = platform::Language::Japanese);

// Set-up only: generator, materials, spectrum, run conditions and phantom, tallies cleared. Throws
// platform::InputError.
void set_up();

// The bin loop: bins 10 to top_bin (never past 300), one progress line for each bin that runs photons.
void run_bins(platform::Console& console, platform::Language language = platform::Language::Japanese);

// Photons run in a bin: the exact product of weight and total, truncated toward zero.
int bin_photons_for(float weight, float total);

// The run visits bins 10 to last_bin(): top_bin, never past 300. plan_bin(k) stores bin k's emitted
// photons, weight times total, in spectrum_tally(3, k) and returns the photons the bin runs.
int last_bin();
int plan_bin(int k);

// The bins that run photons, with their photons, planned as above.
struct BinWork {
    int bin;
    int photons;
};
std::vector<BinWork> plan_bins();

}  // namespace engine::driver
