// The parallel engine against the reference engine on a benchmark case: both run the same number of histories
// in batches, and every figure both estimate (energies over the centre and over 32 x 32 cm, the SPR, the
// detector spectra in 10 keV groups) is printed with its z-score; the exit status is 1 when any |z| exceeds 4
// but where the README names the reason. Runs in a directory laid out as for engine_bench. Usage:
// agreement_{grid,nogrid} CASE [HISTORIES] [BATCHES] [THREADS]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "bench_cases.h"
#include "engine/build_switch.h"
#include "engine_agreement.h"
#include "platform/text/input_error.h"

namespace {

// Figures whose |z| may exceed 4 for the reason the README gives: the reference engine's deviates come in
// steps of 1/16384, so no flight passes 9.7 mean free paths, and behind 20 cm of water (cases 1, 2) or the
// bone-lung phantom (case 3) it scores 10 to 18 % too few primaries of 20 to 30 keV.
bool excused(const bench::BenchCase& c, const std::string& figure) {
    return c.number <= 3 && figure == "primary photons 20-30 keV";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: " << argv[0] << " CASE [HISTORIES] [BATCHES] [THREADS]   (cases 1-4)\n";
        return 2;
    }
    const int number = std::atoi(argv[1]);
    const double histories = argc > 2 ? std::atof(argv[2]) : 1e8;
    const int batches = argc > 3 ? std::atoi(argv[3]) : 10;
    const int threads = argc > 4 ? std::atoi(argv[4]) : 2;
    const bench::BenchCase* chosen = bench::find_case(number);
    if (!chosen || chosen->grid != engine::grid_build || batches < 2 || threads < 1) {
        std::cerr << "case " << number << " does not belong to this build, or too few batches or threads\n";
        return 2;
    }
    bench::write_conditions(*chosen, histories / batches);
    std::vector<testsupport::FigureComparison> figures;
    try {
        figures = testsupport::compare_engines(batches, threads);
    } catch (const platform::InputError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    std::printf("case %d (%s): %.3g histories per engine in %d batches\n", number, chosen->description,
                histories, batches);
    double largest = 0;
    int outside = 0, compared = 0;
    for (const testsupport::FigureComparison& f : figures) {
        const bool excuse = excused(*chosen, f.name);
        std::printf("  %-28s reference %12.6g +- %-10.4g parallel %12.6g +- %-10.4g z %+6.2f%s\n",
                    f.name.c_str(), f.reference, f.reference_error, f.parallel, f.parallel_error, f.z,
                    excuse ? "  (reference's 9.7 mean free paths)" : "");
        if (excuse) continue;
        ++compared;
        largest = std::max(largest, std::abs(f.z));
        // A z that is not a number (no photons in either engine's groups) agrees; one past 4 does not.
        outside += std::abs(f.z) > 4;
    }
    std::printf("  largest |z| %.2f over %d figures; %d outside |z| <= 4\n", largest, compared, outside);
    return outside == 0 ? 0 : 1;
}
