// Result files pinned by their SHA-256: any change to the stream of deviates or to the 32-bit arithmetic
// shows here, and so does a change to the shipped data files they read. When a change of results is intended, run
//   ctest --test-dir build -R Golden --output-on-failure
// copy the printed hashes into the table below and say in the commit message why the results changed.
#include <gtest/gtest.h>

#include "engine/build_switch.h"
#include "engine_fixture.h"
#include "sha256.h"

namespace {

using testsupport::EngineWorkDir;

// A fixed smooth spectrum up to 100 kV, independent of the spectrum generator.
void write_fixed_spectrum(const EngineWorkDir& dir) {
    std::array<float, 301> w{};
    double sum = 0;
    for (int k = 10; k < 200; ++k) sum += k * (200.0 - k);
    for (int k = 10; k < 200; ++k) w[k] = static_cast<float>(k * (200.0 - k) / sum);
    dir.write_spectrum(w);
}

struct GoldenCase {
    const char* name;
    int type;
    double thickness, field;
    const char* nogrid_hash;
    const char* grid_hash;
};

class Golden : public testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, ResultFileIsByteForByteThePinnedOne) {
    const GoldenCase& c = GetParam();
    EngineWorkDir dir;
    write_fixed_spectrum(dir);
    dir.write_conditions(c.type, c.thickness, c.field, engine::grid_build, 1.0e4);
    testsupport::EngineRun first = testsupport::run_engine();
    ASSERT_EQ(first.status, 0) << first.errors;
    const std::string hash = testsupport::sha256_of_file("out.data");
    EXPECT_EQ(hash, engine::grid_build ? c.grid_hash : c.nogrid_hash) << c.name;

    // Determinism: the same inputs give the same bytes again.
    std::filesystem::rename("out.data", "first.data");
    testsupport::EngineRun second = testsupport::run_engine();
    ASSERT_EQ(second.status, 0);
    EXPECT_EQ(dir.read("out.data"), dir.read("first.data"));
}

INSTANTIATE_TEST_SUITE_P(
    Runs, Golden,
    testing::Values(GoldenCase{"water 20 cm, field 34", 1, 20.0, 34.0,
                               "c67ebf2674714b0f4b7744c2df9b4e9a888af880ae9e4e70f3c6374706d2e029",
                               "a03f8053cfbd6d18a4b5e04f585eb3f854f591b54d1633604197d325d6d521ce"},
                    GoldenCase{"bone-lung", 2, 20.0, 34.0,
                               "0484de2bf5f886fbe08d95cd8f1f8e24004300f5e378645c5fd124820536aa44",
                               "2adcd205fccf57438c802cacc6b9b4555e2c2243a66319c4c916c2ca1f16c620"},
                    GoldenCase{"chest, field 36", 3, 20.0, 36.0,
                               "31346517a5781f568a67a5a251385e2f053009b717f20a2cf89771e93c731b26",
                               "4eb9b66c78f933d9a6151dfe7256404e0b46b6b6d0a74a2d585d6b26b4152f90"}),
    [](const testing::TestParamInfo<GoldenCase>& info) { return "phantom" + std::to_string(info.param.type); });

}  // namespace
