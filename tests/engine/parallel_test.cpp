// The parallel engine against the reference engine: the same files, the same physics, other random numbers. Its
// results must not depend on the number of threads, must follow exp(-mu t) beyond the reference generator's
// reach, and must agree with the reference engine within counting statistics.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "composition_table.h"
#include "engine/build_switch.h"
#include "engine/driver.h"
#include "engine/parallel/parallel_run.h"
#include "engine/result_file.h"
#include "engine/tallies.h"
#include "engine_agreement.h"
#include "engine_fixture.h"
#include "platform/text/console.h"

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

// 25 keV through 20 cm of water is about 10.2 mean free paths, beyond the 9.7 that the reference engine's 14-bit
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

struct AgreementCase {
    int phantom_type;
    double field;
    bool grid;
};

class EnginesAgree : public testing::TestWithParam<AgreementCase> {};

// Twenty batches of each engine of about 1e5 histories; every figure's means agree within 4 standard
// errors.
TEST_P(EnginesAgree, WithinFourStandardErrors) {
    const AgreementCase c = GetParam();
    if (c.grid != grid_build) GTEST_SKIP() << "a case of the other build";
#ifdef SHADOWBENCH_SANITIZED
    constexpr double batch_histories = 1e4;  // instrumented code runs some ten times slower
#else
    constexpr double batch_histories = 1e5;
#endif
    EngineWorkDir dir;
    dir.write_spectrum(broad_spectrum());
    dir.write_conditions(c.phantom_type, 20.0, c.field, c.grid ? 1 : 0, batch_histories);
    for (const testsupport::FigureComparison& f : testsupport::compare_engines(20, 2))
        EXPECT_LT(std::abs(f.z), 4.0) << f.name << ": reference " << f.reference << " +- " << f.reference_error
                                      << ", parallel " << f.parallel << " +- " << f.parallel_error;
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
