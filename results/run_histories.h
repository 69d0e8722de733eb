#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "results/result_data.h"

// The number of histories of a run: what the run start accepts as typed, and the limit the engine puts on
// it, which depends on the spectrum the run will use.
namespace frontend {

inline constexpr const char* kSpectrumFile = "B_tubegen.dat";

// The count as typed: a decimal number and nothing else (blanks around it allowed) whose value is a whole
// number of 1 or more ("1000000", "1E+06"); nothing for "1,000,000", "abc", "0.5", "1.5" or a number
// beyond the range of numbers.
std::optional<double> ParseHistories(std::string_view text);

// The count as "Phantom.dat" carries it and the engine runs it: three significant digits, "1.23E+06".
std::string HistoriesAsRun(double histories);

// The relative weight of each bin of the spectrum file, single precision as the engine holds it; index n
// is bin n, 0 is unused.
using SpectrumWeights = std::array<float, kBins + 1>;

// Reads the weights as the engine does: nine header lines, then one record (F6.1,F9.5) per bin. Throws
// platform::InputError naming the file and the line when it is missing or malformed.
SpectrumWeights ReadSpectrumWeights(const std::filesystem::path& file);

// Whether the engine runs this count, as "Phantom.dat" carries it (three significant digits), with these
// weights.
bool EngineRunsHistories(const SpectrumWeights& weights, double histories);

// The largest count of three significant digits that the engine runs with these weights; infinity when no
// bin it runs has a weight.
double LargestHistories(const SpectrumWeights& weights);

// Whether this count gives at least one bin the engine runs one photon or more: a smaller count runs
// nothing and leaves a result of empty images.
bool RunsAPhoton(const SpectrumWeights& weights, double histories);

// The smallest count of three significant digits, 1 or more, that runs a photon with these weights;
// infinity when no bin the engine runs has a weight.
double SmallestHistories(const SpectrumWeights& weights);

}  // namespace frontend
