// The parallel engine's expected-value detector against its analogue detector: the same transport, so every
// figure of the result file and the side tallies must have the same mean; and its primary image, which
// carries no transport noise at all, against Beer-Lambert's law summed over the emitted photons.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "composition_table.h"
#include "engine/build_switch.h"
#include "engine/tallies.h"
#include "engine_fixture.h"
#include "parallel_runs.h"

namespace {

using namespace engine;
using engine::parallel::Estimator;
using testsupport::EngineWorkDir;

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

std::vector<Figures> runs_of(Estimator estimator, int split, int runs) {
    std::vector<Figures> figures;
    for (int r = 1; r <= runs; ++r) {
        const auto outcome = testsupport::run_parallel(2, static_cast<std::uint32_t>(r), estimator, split);
        figures.push_back(figures_of_run(outcome.side.to_sidecar(r, phantom::total_histories)));
    }
    return figures;
}

double z_score(const Mean& a, const Mean& b) {
    const double se = std::hypot(a.error, b.error);
    const double difference = b.value - a.value;
    return se > 0 ? difference / se : difference == 0 ? 0.0 : HUGE_VAL;
}

struct AgreementCase {
    int phantom_type;
    double field;
    bool grid;
    int split;  // the expected-value detector's scattered directions per scattering
};

class ExpectedDetectorAgrees : public testing::TestWithParam<AgreementCase> {};

// Twenty runs of each detector, each of 5e4 histories (two thirds of it a smooth 30 to 100 keV spectrum);
// every figure's means agree within 4 combined standard errors, and so do the scatter-to-primary ratios.
TEST_P(ExpectedDetectorAgrees, WithAnalogueWithinFourStandardErrors) {
    const AgreementCase c = GetParam();
    if (c.grid != grid_build) GTEST_SKIP() << "a case of the other build";
#ifdef SHADOWBENCH_SANITIZED
    constexpr double histories = 5e3;  // instrumented code runs some ten times slower
#else
    constexpr double histories = 5e4;
#endif
    constexpr int runs = 20;
    EngineWorkDir dir;
    dir.write_spectrum(testsupport::broad_spectrum());
    dir.write_conditions(c.phantom_type, 20.0, c.field, c.grid ? 1 : 0, histories);
    const std::vector<Figures> analogue = runs_of(Estimator::Analogue, 1, runs);
    const std::vector<Figures> expected = runs_of(Estimator::Expected, c.split, runs);
    const std::vector<std::string>& names = analogue[0].names;
    auto check = [](const std::string& name, const Mean& a, const Mean& e) {
        EXPECT_LT(std::abs(z_score(a, e)), 4.0) << name << ": analogue " << a.value << " +- " << a.error
                                                << ", expected " << e.value << " +- " << e.error;
    };
    for (std::size_t q = 0; q < names.size(); ++q)
        check(names[q], over_runs(analogue, q), over_runs(expected, q));
    // Primary and scatter of each region stand three figures apart.
    for (std::size_t primary : {0, 3}) {
        const Mean a = ratio(over_runs(analogue, primary + 1), over_runs(analogue, primary));
        const Mean e = ratio(over_runs(expected, primary + 1), over_runs(expected, primary));
        // A ratio over no primary photon at all (the chest's centre) estimates nothing.
        if (std::isfinite(a.value)) check("SPR, " + names[primary], a, e);
    }
}

std::string case_name(const testing::TestParamInfo<AgreementCase>& info) {
    static const char* const phantoms[] = {"", "Water", "BoneLung", "Chest"};
    return std::string(phantoms[info.param.phantom_type]) + (info.param.grid ? "Grid" : "") + "Split" +
           std::to_string(info.param.split);
}

INSTANTIATE_TEST_SUITE_P(BenchCases, ExpectedDetectorAgrees,
                         testing::Values(AgreementCase{1, 34.0, false, 1}, AgreementCase{1, 34.0, true, 4},
                                         AgreementCase{2, 34.0, false, 4}, AgreementCase{3, 36.0, true, 1}),
                         case_name);

// The expected-value primary behind 20 cm of water (and the grid's strips) over a central square: the
// emitted photons of each bin that aim at the square, times the bin's energy and its transmission, from the
// composition files. The only noise left is how many photons aim at the square.
TEST(ExpectedDetector, PrimaryIsTheBeerLambertSumOverTheSpectrum) {
    // A narrow field in the grid build: the beam's slant across a strip stays below 3e-4 of its width.
    const double field = grid_build ? 4.0 : 10.0, square = grid_build ? 2.0 : 8.0;
    const int first = 101 - static_cast<int>(square * 2.5), last = 100 + static_cast<int>(square * 2.5);
    const std::string data = SHADOWBENCH_DATA_DIR;
    const testsupport::CompositionTable water(data + "/Water.mix"), lead(data + "/82_Pb.ele"),
        aluminium(data + "/13_Al.ele");
    constexpr double thickness = 20.0, strip_height = 0.16, lead_width = 0.005, period = 0.025;
    auto transmission = [&](double e) {
        double t = std::exp(-water.mu_rho(e) * thickness);
        if (grid_build)
            t *= (lead_width * std::exp(-lead.mu_rho(e) * lead.density() * strip_height) +
                  (period - lead_width) *
                      std::exp(-aluminium.mu_rho(e) * aluminium.density() * strip_height)) /
                 period;
        return t;
    };

    EngineWorkDir dir;
    dir.write_spectrum(testsupport::broad_spectrum());
    dir.write_conditions(1, thickness, field, grid_build ? 1 : 0, 1e6);
    testsupport::run_parallel(2, 3, Estimator::Expected);
    // Each emitted photon aims at the square with probability p; the count that did is binomial.
    const double p = square * square / (field * field);
    double expected = 0, variance = 0;
    for (int n = 10; n <= tallies::bins; ++n) {
        const double emitted = tallies::spectrum_tally[3][n], e = 0.5 * n;
        expected += emitted * p * e * transmission(e);
        variance += emitted * p * (1 - p) * std::pow(e * transmission(e), 2);
    }
    EXPECT_NEAR(image_sum(1, first, last), expected, 4 * std::sqrt(variance));
}

}  // namespace
