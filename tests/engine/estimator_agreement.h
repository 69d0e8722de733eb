#pragma once

#include <vector>

#include "engine_agreement.h"

// The parallel engine's expected-value detector against its analogue detector on the run conditions in the
// current directory: `runs` runs of each (seeds of their own, `split` directions per event near the detector
// for the expected value), and every figure of the result file and the side tallies compared by the
// difference of the means over the runs in combined standard errors: primary and scattered energy, and the
// sum of squared energies, over the central 2 x 2 and 32 x 32 cm, the scattered energy there and photons by
// origin, the detector spectra in 10 keV groups, and the two scatter-to-primary ratios. Used by the test
// and by bench/estimator_agreement. In each comparison "reference" is the analogue detector, "parallel" the
// expected value.
namespace testsupport {

std::vector<FigureComparison> compare_estimators(int runs, int threads, int split);

}  // namespace testsupport
