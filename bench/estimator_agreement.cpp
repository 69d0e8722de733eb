// The parallel engine's expected-value detector against its analogue detector on a benchmark case: RUNS
// runs of each with seeds of their own, every compared figure printed with its z-score. Runs in a directory
// laid out as for engine_bench. Usage: estimator_agreement_{grid,nogrid} CASE [HISTORIES] [RUNS] [SPLIT]
// [THREADS]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "bench_cases.h"
#include "engine/build_switch.h"
#include "estimator_agreement.h"
#include "platform/text/input_error.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: " << argv[0] << " CASE [HISTORIES] [RUNS] [SPLIT] [THREADS]   (cases 1-4)\n";
        return 2;
    }
    const int number = std::atoi(argv[1]);
    const double histories = argc > 2 ? std::atof(argv[2]) : 2e7;
    const int runs = argc > 3 ? std::atoi(argv[3]) : 20;
    const int split = argc > 4 ? std::atoi(argv[4]) : 1;
    const int threads = argc > 5 ? std::atoi(argv[5]) : 2;
    const bench::BenchCase* chosen = bench::find_case(number);
    if (!chosen || chosen->grid != engine::grid_build || runs < 2 || split < 1 || threads < 1) {
        std::cerr << "case " << number
                  << " does not belong to this build, or too few runs, directions or threads\n";
        return 2;
    }
    bench::write_conditions(*chosen, histories / runs);
    std::vector<testsupport::FigureComparison> figures;
    try {
        figures = testsupport::compare_estimators(runs, threads, split);
    } catch (const platform::InputError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    std::printf("case %d (%s): %.3g histories per detector in %d runs, expected value with %d direction(s)\n",
                number, chosen->description, histories, runs, split);
    double largest = 0;
    for (const testsupport::FigureComparison& f : figures) {
        std::printf("  %-36s analogue %12.6g +- %-10.4g expected %12.6g +- %-10.4g z %+6.2f\n",
                    f.name.c_str(), f.reference, f.reference_error, f.parallel, f.parallel_error, f.z);
        largest = std::max(largest, std::abs(f.z));
    }
    std::printf("  largest |z| %.2f over %zu figures\n", largest, figures.size());
    return 0;
}
