#include "estimator_agreement.h"

#include <cmath>
#include <string>

#include "engine/driver.h"
#include "engine/parallel/parallel_run.h"
#include "engine/phantom.h"
#include "engine/tallies.h"
#include "results/tally_sidecar.h"

namespace testsupport {
namespace {

using namespace engine;
using engine::parallel::Estimator;

const char* const origin_names[] = {"single incoherent", "single coherent", "multiple", "in grid",
                                    "lead fluorescence"};

struct Figures {
    std::vector<std::string> names;
    std::vector<double> values;
    void add(std::string name, double value) {
        names.push_back(std::move(name));
        values.push_back(value);
    }
};

// Sum of a side-tally image over pixels first..last on both axes.
double region_sum(const frontend::PixelImage& image, int first, int last) {
    double sum = 0;
    for (int j = first; j <= last; ++j)
        for (int i = first; i <= last; ++i) sum += image[(j - 1) * 200 + i - 1];
    return sum;
}

double image_sum(int k, int first, int last) {
    double sum = 0;
    for (int i = first; i <= last; ++i)
        for (int j = first; j <= last; ++j) sum += tallies::detector_image[k][i][j];
    return sum;
}

// The figures of one run, over the central 2 x 2 cm (pixels 96 to 105) and 32 x 32 cm (21 to 180).
Figures figures_of_run(const frontend::TallySidecar& side) {
    Figures f;
    const struct {
        const char* name;
        int first, last;
    } regions[] = {{"centre", 96, 105}, {"32 cm", 21, 180}};
    for (const auto& r : regions) {
        f.add(std::string("primary keV ") + r.name, image_sum(1, r.first, r.last));
        f.add(std::string("scatter keV ") + r.name, image_sum(2, r.first, r.last));
        f.add(std::string("sum of E^2 ") + r.name, region_sum(side.energy_squared, r.first, r.last));
    }
    for (int o = 0; o < frontend::kScatterOrigins; ++o) {
        f.add(std::string("scatter keV 32 cm, ") + origin_names[o],
              region_sum(side.scatter_by_origin[o], 21, 180));
        double photons = 0;
        for (double c : side.scatter_spectrum_by_origin[o]) photons += c;
        f.add(std::string("scattered photons, ") + origin_names[o], photons);
    }
    for (int k = 1; k <= 2; ++k)
        for (int group = 0; group < 15; ++group) {
            double count = 0;
            for (int n = 20 * group + 1; n <= 20 * group + 20; ++n) count += tallies::spectrum_tally[k][n];
            f.add((k == 1 ? "primary photons " : "scattered photons ") + std::to_string(10 * group) + " keV",
                  count);
        }
    return f;
}

struct Mean {
    double value, error;
};

// Mean and standard error over runs of figure q.
Mean over_runs(const std::vector<Figures>& runs, std::size_t q) {
    const double n = static_cast<double>(runs.size());
    double sum = 0, squares = 0;
    for (const Figures& r : runs) sum += r.values[q];
    const double mean = sum / n;
    for (const Figures& r : runs) squares += (r.values[q] - mean) * (r.values[q] - mean);
    return {mean, std::sqrt(squares / (n - 1) / n)};
}

// The ratio of two means, its error propagated (the two taken as independent, which overstates it a little).
Mean ratio(const Mean& s, const Mean& p) {
    const double r = s.value / p.value;
    return {r, r * std::hypot(s.error / s.value, p.error / p.value)};
}

// Runs with seeds first to first + runs - 1.
std::vector<Figures> runs_of(Estimator estimator, int split, int runs, int threads, int first) {
    std::vector<Figures> figures;
    for (int r = first; r < first + runs; ++r) {
        driver::set_up();
        const auto outcome = parallel::run_bins(
            {threads, static_cast<std::uint32_t>(r), nullptr, estimator, split}, [](long long, long long) {});
        figures.push_back(figures_of_run(outcome.side.to_sidecar(r, phantom::total_histories)));
    }
    return figures;
}

double z_score(const Mean& a, const Mean& b) {
    const double se = std::hypot(a.error, b.error);
    const double difference = b.value - a.value;
    return se > 0 ? difference / se : difference == 0 ? 0.0 : HUGE_VAL;
}

}  // namespace

std::vector<FigureComparison> compare_estimators(int runs, int threads, int split) {
    // Seeds of their own for each detector: with the same seeds both would follow the same photons, and
    // the differences of their means would be smaller than the errors say.
    const std::vector<Figures> analogue = runs_of(Estimator::Analogue, 1, runs, threads, 1);
    const std::vector<Figures> expected = runs_of(Estimator::Expected, split, runs, threads, runs + 1);
    const std::vector<std::string>& names = analogue[0].names;
    std::vector<FigureComparison> comparisons;
    auto compare = [&](const std::string& name, const Mean& a, const Mean& e) {
        comparisons.push_back({name, a.value, a.error, e.value, e.error, z_score(a, e)});
    };
    for (std::size_t q = 0; q < names.size(); ++q)
        compare(names[q], over_runs(analogue, q), over_runs(expected, q));
    // Primary and scatter of each region stand three figures apart.
    for (std::size_t primary : {0, 3}) {
        const Mean a = ratio(over_runs(analogue, primary + 1), over_runs(analogue, primary));
        const Mean e = ratio(over_runs(expected, primary + 1), over_runs(expected, primary));
        // A ratio over no primary photon at all (the chest's centre) estimates nothing.
        if (std::isfinite(a.value)) compare("SPR, " + names[primary], a, e);
    }
    return comparisons;
}

}  // namespace testsupport
