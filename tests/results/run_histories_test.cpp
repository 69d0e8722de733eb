// The history count as the run start takes it: what is a count, and the smallest count the engine runs a
// photon with, worked out by hand from the spectrum's weights.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "results/run_histories.h"

namespace {

using frontend::SpectrumWeights;

TEST(ParseHistories, TakesOnlyOneWholeNumberOfAtLeastOne) {
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"1", 1.0},           {"100000000", 1e8},      {" 1E+06 ", 1e6},        {"2.5E+06", 2.5e6},
        {"1.0", 1.0},         {"1.5", std::nullopt},   {"0.5", std::nullopt},   {"0", std::nullopt},
        {"-5", std::nullopt}, {"1,000", std::nullopt}, {"1e999", std::nullopt}, {"abc", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(frontend::ParseHistories(text), expected) << text;
}

TEST(HistoriesAsRun, KeepsThreeSignificantDigits) {
    EXPECT_EQ(frontend::HistoriesAsRun(1234567), "1.23E+06");
    EXPECT_EQ(frontend::HistoriesAsRun(100000000), "1.00E+08");
}

// The engine runs floor(weight × count) photons in a bin, both single precision, from bin 10 up; the
// smallest count is the first three-digit count at or above 1 / (largest weight) that reaches 1.
TEST(SmallestHistories, IsTheFirstThreeDigitCountThatGivesTheHeaviestBinAPhoton) {
    struct Case {
        const char* what;
        int bin;
        float weight;
        double smallest;
    };
    const Case cases[] = {
        {"half_a_photon_per_history", 100, 0.5f, 2},
        {"one_over_three_hundred_thirty_three", 60, 0.003f, 334},  // 1 / 0.003 = 333.3
        {"a_third_rounded_up_in_single_precision", 60, 1.0f / 3, 3},
        {"one_bin_takes_everything", 200, 1.0f, 1},
        {"five_digits_round_up_to_three", 60, 1.0f / 12345, 12400},
    };
    for (const Case& c : cases) {
        SpectrumWeights weights{};
        weights[c.bin] = c.weight;
        weights[c.bin + 1] = c.weight / 2;  // a lighter bin never decides
        const double smallest = frontend::SmallestHistories(weights);
        EXPECT_EQ(smallest, c.smallest) << c.what;
        EXPECT_TRUE(frontend::RunsAPhoton(weights, smallest)) << c.what;
        const double step = std::pow(10.0, std::floor(std::log10(smallest)) - 2);
        if (smallest > 1) {
            EXPECT_FALSE(frontend::RunsAPhoton(weights, smallest - step)) << c.what;
        }
    }
}

TEST(SmallestHistories, IsInfiniteWhenNoBinTheEngineRunsHasAWeight) {
    SpectrumWeights weights{};
    EXPECT_EQ(frontend::SmallestHistories(weights), std::numeric_limits<double>::infinity());
    weights[9] = 1.0f;  // 4.5 keV: below the engine's first bin
    EXPECT_EQ(frontend::SmallestHistories(weights), std::numeric_limits<double>::infinity());
    EXPECT_FALSE(frontend::RunsAPhoton(weights, 1e9));
}

}  // namespace
