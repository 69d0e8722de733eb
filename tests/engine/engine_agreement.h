#pragma once

#include <string>
#include <vector>

// The two engines compared on the run conditions in the current directory: each runs batches of the
// histories that "Phantom.dat" orders (the reference engine continuing its one stream from batch to batch, the
// parallel one with a seed per batch), and every figure both estimate is compared by the difference of
// the batch means in standard errors; a ratio whose primary mean is 0 in either engine estimates nothing
// and is left out. Used by the agreement test and by bench/agreement.
namespace testsupport {

struct FigureComparison {
    std::string name;
    double reference, reference_error;      // mean over batches and its standard error
    double parallel, parallel_error;
    double z;                         // difference in combined standard errors; 0 when both are exact zeros
};

std::vector<FigureComparison> compare_engines(int batches, int threads);

}  // namespace testsupport
