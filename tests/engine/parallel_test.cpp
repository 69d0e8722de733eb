// The parallel engine against the reference engine: the same files, the same physics, other random numbers.
// Its results and side tallies must not depend on the number of threads, its results must follow exp(-mu t)
// beyond the reference generator's reach and agree with the reference engine within counting statistics.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "composition_table.h"
#include "engine/build_switch.h"
#include "engine/tallies.h"
#include "engine_agreement.h"
#include "engine_fixture.h"
#include "parallel_runs.h"
#include "scratch_dir.h"
#include "sha256.h"

namespace {

using namespace engine;
using testsupport::EngineWorkDir;

// The result file and the files of its side tallies, in name order.
std::string files_written(const std::filesystem::path& result) {
    std::string bytes = testsupport::read_bytes(result);
    std::set<std::filesystem::path> names;
    for (const auto& e : std::filesystem::directory_iterator(frontend::TallySidecarPath(result)))
        names.insert(e.path());
    for (const std::filesystem::path& name : names)
        bytes += name.filename().string() + testsupport::read_bytes(name);
    return bytes;
}

std::string run_and_write(int threads, std::uint32_t seed,
                          parallel::Estimator estimator = parallel::Estimator::Analogue, int split = 1) {
    return files_written(testsupport::write_result_and_side_tallies(
        testsupport::run_parallel(threads, seed, estimator, split), seed));
}

TEST(ParallelEngine, ResultFilesDoNotDependOnTheNumberOfThreads) {
    EngineWorkDir dir;
    dir.write_spectrum(testsupport::broad_spectrum());
    // Bone-lung without the grid, chest with it: every material and the grid's strips.
    dir.write_conditions(grid_build ? 3 : 2, 20.0, grid_build ? 36.0 : 34.0, grid_build ? 1 : 0, 3e4);
    const std::string one = run_and_write(1, 7);
    for (int threads : {2, 3}) EXPECT_TRUE(run_and_write(threads, 7) == one) << threads << " threads";
    EXPECT_FALSE(run_and_write(2, 8) == one) << "another seed, another run";
    // The expected-value detector's fractions of photons and its split directions as well.
    const std::string expected = run_and_write(1, 7, parallel::Estimator::Expected, 3);
    EXPECT_TRUE(run_and_write(3, 7, parallel::Estimator::Expected, 3) == expected)
        << "expected value, 3 threads";
    EXPECT_FALSE(expected == one) << "the expected value scores otherwise";
}

// The parallel engine's files pinned by their SHA-256, in the fixed geometry (the focal spot 100 m away, no
// gap, parallel strips), for both detectors: options added to the engine must leave these runs as they were.
// When a change of results is intended, copy the printed hashes here and say why in the commit message.
struct PinnedRun {
    const char* name;
    int type;
    double field;
    parallel::Estimator estimator;
    const char* nogrid_hash;
    const char* grid_hash;
};

class ParallelGolden : public testing::TestWithParam<PinnedRun> {};

TEST_P(ParallelGolden, FilesAreByteForByteThePinnedOnes) {
    const PinnedRun& c = GetParam();
    EngineWorkDir dir;
    dir.write_spectrum(testsupport::broad_spectrum());
    dir.write_conditions(c.type, 20.0, c.field, grid_build ? 1 : 0, 2e4);
    const std::string hash = testsupport::sha256_hex(run_and_write(2, 5, c.estimator, 4));
    EXPECT_EQ(hash, grid_build ? c.grid_hash : c.nogrid_hash) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ParallelGolden,
    testing::Values(PinnedRun{"water", 1, 34.0, parallel::Estimator::Analogue,
                              "7bb7b931588fc965e94fa2b9c0422eea5fb9dd5ccd2b83bf021cd846f58189e8",
                              "d869490fab0f11fa754e1746ba5a5cbd5aa607248b748aa35ab4f80f52a82328"},
                    PinnedRun{"bone-lung", 2, 34.0, parallel::Estimator::Analogue,
                              "500386b655d6a55327f31e5ab5240c1b6a925be365b9091c90c4ef8c5c7f65ab",
                              "4ea5022c7c74fa12d8c38817f9a01cdb0ab9d88b1a9ddc773d0687127be8a8d3"},
                    PinnedRun{"chest", 3, 36.0, parallel::Estimator::Analogue,
                              "9ba194233198c1d6fac9bfde96171f1f7aed570c82cfe4f0ee5f11dc3676a82e",
                              "a7f260ec111e418e1cca6dbf75ac4f7ee23b9267c11e2a7de6892818ad1619ad"},
                    PinnedRun{"chest, expected value", 3, 36.0, parallel::Estimator::Expected,
                              "df337ac4242e3ee43a62c9cd40dfb4e0df4a251685e4e3aa1adc5fdefe98d158",
                              "7fff09d949e0467ee12476af8dde4b931d159243627a57f5e65732f5c10d89bf"}),
    [](const testing::TestParamInfo<PinnedRun>& info) {
        std::string name = info.param.name;
        std::erase_if(name, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
        return name;
    });

// 25 keV through 20 cm of water is about 10.2 mean free paths, beyond the 9.7 that the reference engine's
// 14-bit deviates allow: its engine scores no primary photon there at all.
TEST(ParallelEngine, NarrowBeamTransmissionBeyondTenMeanFreePaths) {
    if (grid_build) GTEST_SKIP() << "checked without the grid";
    const int bin = 50;
    const double thickness = 20.0;
    const double fraction = std::exp(
        -testsupport::CompositionTable(std::string(SHADOWBENCH_DATA_DIR) + "/Water.mix").mu_rho(0.5 * bin) *
        thickness);
    const double histories = 4e6;
    EngineWorkDir dir;
    dir.write_single_bin_spectrum(bin);
    // A 10 cm field lies wholly on the image: every transmitted primary is scored.
    dir.write_conditions(1, thickness, 10.0, 0, histories);
    testsupport::run_parallel(2, 1);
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
    dir.write_spectrum(testsupport::broad_spectrum());
    dir.write_conditions(c.phantom_type, 20.0, c.field, c.grid ? 1 : 0, batch_histories);
    for (const testsupport::FigureComparison& f : testsupport::compare_engines(20, 2))
        EXPECT_LT(std::abs(f.z), 4.0)
            << f.name << ": reference " << f.reference << " +- " << f.reference_error << ", parallel "
            << f.parallel << " +- " << f.parallel_error;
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
