// The parallel engine against the design's: the same files, the same physics, other random numbers. Its
// results must not depend on the number of threads, must follow exp(-mu t) beyond the design generator's
// reach, and must agree with the design's engine within counting statistics.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "composition_table.h"
#include "engine/build_switch.h"
#include "engine/driver.h"
#include "engine/parallel_run.h"
#include "engine/result_file.h"
#include "engine/tallies.h"
#include "engine_fixture.h"
#include "platform/console.h"

namespace {

using namespace engine;
using testsupport::EngineWorkDir;

// A smooth 30 to 100 keV spectrum, the same for both engines.
std::array<float, 301> broad_spectrum() {
    std::array<float, 301> w{};
    double sum = 0;
    for (int k = 60; k < 200; ++k) sum += w[k] = static_cast<float>((200 - k) * (k - 50));
    for (float& v : w) v = static_cast<float>(v / sum);
    return w;
}

void run_parallel(int threads, std::uint32_t seed) {
    driver::set_up();
    ASSERT_TRUE(parallel::run_bins({threads, seed, nullptr}, [](long long, long long) {}).finished);
}

std::string write_result(const EngineWorkDir& dir) {
    std::ostringstream out;
    std::istringstream in;
    platform::Console console(out, in);
    result_file::write_result_file(console);
    return dir.read("out.data");
}

TEST(ParallelEngine, ResultFilesDoNotDependOnTheNumberOfThreads) {
    EngineWorkDir dir;
    dir.write_spectrum(broad_spectrum());
    // Bone-lung without the grid, chest with it: every material and the grid's strips.
    dir.write_conditions(grid_build ? 3 : 2, 20.0, grid_build ? 36.0 : 34.0, grid_build ? 1 : 0, 3e4);
    run_parallel(1, 7);
    const std::string one = write_result(dir);
    for (int threads : {2, 3}) {
        run_parallel(threads, 7);
        EXPECT_TRUE(write_result(dir) == one) << threads << " threads";
    }
    run_parallel(2, 8);
    EXPECT_FALSE(write_result(dir) == one) << "another seed, another run";
}

// 25 keV through 20 cm of water is about 10.2 mean free paths, beyond the 9.7 that the design's 14-bit
// deviates allow: its engine scores no primary photon there at all.
TEST(ParallelEngine, NarrowBeamTransmissionBeyondTenMeanFreePaths) {
    if (grid_build) GTEST_SKIP() << "checked without the grid";
    const int bin = 50;
    const double thickness = 20.0;
    const double fraction =
        std::exp(-testsupport::CompositionTable(std::string(SHADOWBENCH_DATA_DIR) + "/Water.mix").mu_rho(0.5 * bin) *
                 thickness);
    const double histories = 4e6;
    EngineWorkDir dir;
    dir.write_single_bin_spectrum(bin);
    // A 10 cm field lies wholly on the image: every transmitted primary is scored.
    dir.write_conditions(1, thickness, 10.0, 0, histories);
    run_parallel(2, 1);
    const double expected = histories * fraction;
    EXPECT_NEAR(tallies::spectrum_tally[1][bin], expected, 4 * std::sqrt(expected))
        << "expected transmission " << fraction;
}

// Figures of one run that both engines estimate: energies in regions of the two images and the detector
// spectra in 10 keV groups.
std::vector<double> figures_of_run() {
    auto energy = [](int k, int first, int last) {
        double sum = 0;
        for (int i = first; i <= last; ++i)
            for (int j = first; j <= last; ++j) sum += tallies::detector_image[k][i][j];
        return sum;
    };
    // The central 2 x 2 cm and the central 32 x 32 cm.
    const double primary_centre = energy(1, 96, 105), scatter_centre = energy(2, 96, 105);
    const double primary_large = energy(1, 21, 180), scatter_large = energy(2, 21, 180);
    std::vector<double> f = {primary_centre, scatter_centre, primary_large, scatter_large};
    for (int k = 1; k <= 2; ++k)
        for (int group = 0; group < 15; ++group) {
            double count = 0;
            for (int n = 20 * group + 1; n <= 20 * group + 20; ++n) count += tallies::spectrum_tally[k][n];
            f.push_back(count);
        }
    return f;
}

const char* const figure_names[] = {"primary centre", "scatter centre", "primary 32 cm", "scatter 32 cm",
                                    "SPR centre", "SPR 32 cm"};
constexpr std::size_t region_figures = 4;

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

struct AgreementCase {
    int phantom_type;
    double field;
    bool grid;
};

class EnginesAgree : public testing::TestWithParam<AgreementCase> {};

// Twenty batches of each engine (the design's continuing its one stream, the parallel one with a seed per
// batch); every figure's means agree within 4 standard errors.
TEST_P(EnginesAgree, WithinFourStandardErrors) {
    const AgreementCase c = GetParam();
    if (c.grid != grid_build) GTEST_SKIP() << "a case of the other build";
#ifdef SHADOWBENCH_SANITIZED
    constexpr int batches = 20, batch_histories = 10000;  // instrumented code runs some ten times slower
#else
    constexpr int batches = 20, batch_histories = 100000;
#endif
    EngineWorkDir dir;
    dir.write_spectrum(broad_spectrum());
    dir.write_conditions(c.phantom_type, 20.0, c.field, c.grid ? 1 : 0, batch_histories);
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
        run_parallel(2, static_cast<std::uint32_t>(b + 1));
        parallel.push_back(figures_of_run());
    }
    const BatchMeans a = over_batches(exact), p = over_batches(parallel);
    for (std::size_t q = 0; q < a.mean.size(); ++q) {
        const double se = std::hypot(a.standard_error[q], p.standard_error[q]);
        const std::size_t spectra_end = a.mean.size() - 2;  // the ratios come last
        const std::string name = q < region_figures ? figure_names[q]
                                 : q >= spectra_end ? figure_names[region_figures + q - spectra_end]
                                                    : std::string(q < region_figures + 15 ? "primary" : "scattered") +
                                                          " spectrum group " + std::to_string((q - region_figures) % 15);
        if (se == 0) {
            EXPECT_EQ(a.mean[q], p.mean[q]) << name;
            continue;
        }
        EXPECT_LT(std::abs(a.mean[q] - p.mean[q]) / se, 4.0)
            << name << ": design " << a.mean[q] << " +- " << a.standard_error[q] << ", parallel " << p.mean[q]
            << " +- " << p.standard_error[q];
    }
}

std::string case_name(const testing::TestParamInfo<AgreementCase>& info) {
    static const char* const phantoms[] = {"", "Water", "BoneLung", "Chest"};
    return std::string(phantoms[info.param.phantom_type]) + (info.param.grid ? "Grid" : "");
}

INSTANTIATE_TEST_SUITE_P(BenchCases, EnginesAgree,
                         testing::Values(AgreementCase{1, 34.0, false}, AgreementCase{1, 34.0, true},
                                         AgreementCase{2, 34.0, false}, AgreementCase{3, 36.0, true}),
                         case_name);

}  // namespace
