#include "engine_agreement.h"

#include <cmath>
#include <sstream>

#include "engine/driver.h"
#include "engine/parallel/parallel_run.h"
#include "engine/tallies.h"
#include "platform/text/console.h"

namespace testsupport {
namespace {

using namespace engine;

// Figures of one run: energies in regions of the two images, and the detector spectra in 10 keV groups.
std::vector<double> figures_of_run() {
    auto energy = [](int k, int first, int last) {
        double sum = 0;
        for (int i = first; i <= last; ++i)
            for (int j = first; j <= last; ++j) sum += tallies::detector_image[k][i][j];
        return sum;
    };
    // The central 2 x 2 cm and the central 32 x 32 cm.
    std::vector<double> f = {energy(1, 96, 105), energy(2, 96, 105), energy(1, 21, 180), energy(2, 21, 180)};
    for (int k = 1; k <= 2; ++k)
        for (int group = 0; group < 15; ++group) {
            double count = 0;
            for (int n = 20 * group + 1; n <= 20 * group + 20; ++n) count += tallies::spectrum_tally[k][n];
            f.push_back(count);
        }
    return f;
}

std::vector<std::string> figure_names() {
    std::vector<std::string> names = {"primary keV centre", "scatter keV centre", "primary keV 32 cm",
                                      "scatter keV 32 cm"};
    for (const char* component : {"primary", "scatter"})
        for (int group = 0; group < 15; ++group)
            names.push_back(std::string(component) + " photons " + std::to_string(10 * group) + "-" +
                            std::to_string(10 * group + 10) + " keV");
    names.push_back("SPR centre");
    names.push_back("SPR 32 cm");
    return names;
}

struct BatchMeans {
    std::vector<double> mean, standard_error;
};

// Mean and standard error over batches of the figures, then the two scatter-to-primary ratios of the
// means (a batch may have no primary photon in the centre), with their errors propagated.
BatchMeans over_batches(const std::vector<std::vector<double>>& batches) {
    const std::size_t n = batches.size(), m = batches[0].size();
    BatchMeans b{std::vector<double>(m), std::vector<double>(m)};
    for (std::size_t q = 0; q < m; ++q) {
        double sum = 0, squares = 0;
        for (const auto& batch : batches) sum += batch[q];
        b.mean[q] = sum / n;
        for (const auto& batch : batches) squares += (batch[q] - b.mean[q]) * (batch[q] - b.mean[q]);
        b.standard_error[q] = std::sqrt(squares / (n - 1) / n);
    }
    for (std::size_t primary : {0, 2}) {
        const double p = b.mean[primary], s = b.mean[primary + 1];
        const double ratio = s / p;
        b.mean.push_back(ratio);
        b.standard_error.push_back(
            ratio * std::hypot(b.standard_error[primary] / p, b.standard_error[primary + 1] / s));
    }
    return b;
}

}  // namespace

std::vector<FigureComparison> compare_engines(int batches, int threads) {
    std::ostringstream quiet;
    std::istringstream no_input;
    platform::Console console(quiet, no_input);
    std::vector<std::vector<double>> exact, parallel;
    driver::set_up();
    for (int b = 0; b < batches; ++b) {
        tallies::clear_tallies();
        driver::run_bins(console);
        exact.push_back(figures_of_run());
    }
    for (int b = 0; b < batches; ++b) {
        driver::set_up();
        parallel::run_bins({threads, static_cast<std::uint32_t>(b + 1), nullptr}, [](long long, long long) {});
        parallel.push_back(figures_of_run());
    }
    const BatchMeans a = over_batches(exact), p = over_batches(parallel);
    const std::vector<std::string> names = figure_names();
    std::vector<FigureComparison> comparisons;
    for (std::size_t q = 0; q < a.mean.size(); ++q) {
        // A ratio over no primary photon at all (few histories behind the chest's centre) estimates nothing.
        if (!std::isfinite(a.mean[q]) || !std::isfinite(p.mean[q])) continue;
        const double se = std::hypot(a.standard_error[q], p.standard_error[q]);
        const double difference = p.mean[q] - a.mean[q];
        const double z = se > 0 ? difference / se : difference == 0 ? 0.0 : HUGE_VAL;
        comparisons.push_back({names[q], a.mean[q], a.standard_error[q], p.mean[q], p.standard_error[q], z});
    }
    return comparisons;
}

}  // namespace testsupport
