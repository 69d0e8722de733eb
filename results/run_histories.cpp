#include "results/run_histories.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/text/fixed_format.h"
#include "platform/text/line_reader.h"
#include "platform/text/number_input.h"
#include "platform/text/number_pattern.h"

namespace frontend {
namespace {

// The engine's rule, stated here because the front-end shares no code with the engine: it runs the bins
// from 5 keV (bin 10) up, each with weight × histories photons counted in a 32-bit integer, and refuses
// during set-up, before its banner, a run in which one bin's count would reach 2^31. Both factors are the
// single-precision values it reads from the two files, multiplied in double precision.
constexpr int kFirstRunBin = 10;
constexpr double kPhotonCountLimit = 2147483648.0;

float LargestRunWeight(const SpectrumWeights& weights) {
    return *std::max_element(weights.begin() + kFirstRunBin, weights.end());
}

// The count as the engine reads it back from line 5 of "Phantom.dat".
float HistoriesAsRead(double histories) {
    return platform::parse_real32_field(HistoriesAsRun(histories), 0).value();
}

// The step of the third significant digit of a count.
double ThirdDigitStep(double count) {
    return std::pow(10.0, std::floor(std::log10(count)) - 2);
}

}  // namespace

std::optional<double> ParseHistories(std::string_view text) {
    const std::optional<double> value = platform::parse_decimal_number(text);
    if (!value || !std::isfinite(*value) || *value < 1 || std::floor(*value) != *value) return std::nullopt;
    return value;
}

std::string HistoriesAsRun(double histories) {
    return platform::format_number(histories, "0.00E+00");
}

SpectrumWeights ReadSpectrumWeights(const std::filesystem::path& file) {
    platform::LineReader in(file);
    for (int n = 1; n <= 9; ++n) in.next_line("one of the 9 header lines");
    static const platform::RecordLayout record("(F6.1,F9.5)");
    SpectrumWeights weights{};
    for (int n = 1; n <= kBins; ++n)
        weights[n] = record.read_reals32(
            in, in.next_line("the record of bin " + std::to_string(n) + " of 300 (F6.1,F9.5)"))[1];
    return weights;
}

bool EngineRunsHistories(const SpectrumWeights& weights, double histories) {
    return static_cast<double>(LargestRunWeight(weights)) * HistoriesAsRead(histories) < kPhotonCountLimit;
}

double LargestHistories(const SpectrumWeights& weights) {
    const double weight = LargestRunWeight(weights);
    if (!(weight > 0)) return std::numeric_limits<double>::infinity();
    // Three significant digits at or below the bound, then down a step while rounding to single precision
    // still carries it over.
    const double bound = kPhotonCountLimit / weight;
    const double step = ThirdDigitStep(bound);
    double count = std::floor(bound / step) * step;
    while (!EngineRunsHistories(weights, count)) count -= step;
    return count;
}

bool RunsAPhoton(const SpectrumWeights& weights, double histories) {
    // The engine runs the whole part of weight × histories in each bin.
    return static_cast<double>(LargestRunWeight(weights)) * HistoriesAsRead(histories) >= 1;
}

double SmallestHistories(const SpectrumWeights& weights) {
    const double weight = LargestRunWeight(weights);
    if (!(weight > 0)) return std::numeric_limits<double>::infinity();
    // Three significant digits at or above the bound, then up a step while rounding to single precision
    // still falls short.
    const double bound = 1 / weight;
    if (bound <= 1) return 1;
    const double step = ThirdDigitStep(bound);
    double count = std::ceil(bound / step) * step;
    while (!RunsAPhoton(weights, count)) count += step;
    return count;
}

}  // namespace frontend
