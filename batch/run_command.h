#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "options.h"
#include "results/run_conditions.h"
#include "results/run_geometry.h"

namespace batch {

// `run [--phantom 1|2|3] [--thickness CM] [--field 10|20|34] [--grid 0|1] [--histories N] --name NAME
// [--engine parallel|exact] [--threads N] [--seed S] [--sid CM] [--air-gap CM] [--grid-focus CM]`: the
// choices of the phantom settings and the run start, with their defaults (water, 20 cm, 34 cm, no grid,
// 100000000 histories); writes "Phantom.dat" as "Go" writes it, runs the matching build of the chosen engine
// (the reference one with its prompts answered) with its progress streaming to `out`, and returns its exit
// status (2 for a malformed command line, 1 when nothing could be run; the reason goes to `err`).
int RunRunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

extern const char* const kRunUsage;
void PrintRunHelp(std::ostream& out);

// Whether an option belongs to `run`.
bool IsRunOption(const std::string& name);

// The run conditions of the options, as the phantom settings' "OK" and "Go" would take them; a value the
// windows would refuse, or one they offer no control for, is a UsageError. The engine's options are left
// to ParseEngineChoice.
frontend::RunConditions ParseRunConditions(const std::vector<Option>& options, double default_histories);

// Which engine runs: the parallel one on every core (default), or the reference program, whose result
// files are byte for byte those of the windows.
struct EngineChoice {
    bool exact = false;
    std::optional<int> threads;            // the parallel engine's own default is every core
    std::optional<int> seed;               // its own default is 1
    std::optional<std::string> estimator;  // "analogue" or "expected"; its own default is analogue
    std::optional<int> split;              // expected: directions per event near the detector; default 16
    frontend::RunGeometry geometry;        // the parallel engine's; the fixed one by default
};
// The engine's options; a geometry that cannot stand around the phantom of `conditions` is a UsageError.
EngineChoice ParseEngineChoice(const std::vector<Option>& options, const frontend::RunConditions& conditions);

// Writes "Phantom.dat" and runs the chosen engine's build of the conditions in the current directory;
// prints `phantom_dat:`, `engine:` and, after the engine's own lines, `result:`. Returns the engine's exit
// status, or 1 when the spectrum file is missing or unreadable or the engine would refuse the number of
// histories with it (nothing is written then), when the engine could not be found or started, or wrote no
// result file.
int WriteConditionsAndRunEngine(const frontend::RunConditions& conditions, const EngineChoice& engine,
                                std::ostream& out, std::ostream& err);

}  // namespace batch
