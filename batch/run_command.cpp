/*
 * Implements the `run` subcommand. RunRunCommand parses the options once and feeds the same list
 * to two parsers: ParseRunConditions builds the phantom conditions and ParseEngineChoice the
 * engine choice. WriteConditionsAndRunEngine then finds the engine program, checks the history
 * count against the spectrum file, writes Phantom.dat and runs the engine as a child process.
 * kRunOptions and kEngineOptions split the option names between the parsers: the first parser
 * skips engine options and rejects unknown ones, the second ignores everything that is not its
 * own. Command-line mistakes become a UsageError and status kUsageStatus; problems while preparing
 * or running give 1, or the engine's own nonzero status.
 */
#include "run_command.h"

#include <filesystem>
#include <limits>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine_process.h"
#include "platform/launch/launch.h"
#include "platform/text/input_error.h"
#include "platform/text/number_pattern.h"
#include "results/run_histories.h"
#include "results/tally_sidecar.h"

namespace batch {

const char* const kRunUsage =
    "run [--phantom 1|2|3] [--thickness CM] [--field 10|20|34] [--grid 0|1] [--histories N] --name NAME "
    "[--engine parallel|exact] [--threads N] [--seed S] [--estimator analogue|expected] [--split M] "
    "[--sid CM] [--air-gap CM] [--grid-focus CM]";

void PrintRunHelp(std::ostream& out) {
    out << "usage: shadowbench-batch " << kRunUsage << "\n\n"
        << R"(Orders a Monte Carlo run as the phantom settings and "Go" do, in the current directory, and runs
it: writes Phantom.dat, starts the engine's build without (--grid 0) or with (--grid 1) the grid,
shows its progress and ends with its exit status. The spectrum is the B_tubegen.dat already there
(shadowbench-batch spectrum writes one).

  --phantom 1|2|3    1 uniform water (default), 2 water with a bone rod and lungs, 3 simple chest
  --thickness CM     water phantom only: its thickness, 1 to 999.9 (default 20)
  --field 10|20|34   water phantom only: the side of the square field in cm (default 34); the
                     bone-lung phantom has 34, the chest phantom 36
  --grid 0|1         anti-scatter grid in front of the detector (default 0, none)
  --histories N      photon histories, a whole number of 1 or more, kept to three significant
                     digits (default 100000000); refused when no bin of B_tubegen.dat would get a
                     photon, or one would get 2^31 photons or more
  --name NAME        the result is written to NAME.data (at most 25 bytes, no path)
  --engine parallel  the same physics on every core with its own random numbers (default):
                     voxtrace_parallel_nogrid or voxtrace_parallel_grid; statistically equal to
                     the reference program, and the same result for any number of threads
  --engine exact     the reference program, voxtrace_nogrid or voxtrace_grid, with its two Enter
                     prompts answered: byte for byte the result the windows' "Go" gives
  --threads N        parallel engine: worker threads (default: every core)
  --seed S           parallel engine: the seed, 1 to 2147483647 (default 1); another seed gives an
                     independent run
  --estimator analogue|expected
                     parallel engine: how the detector scores. analogue (default): the photons
                     that reach it, as the windows' runs do. expected: at emission and after every
                     scattering, each photon's probability of reaching it; the
                     same means and far smoother images for the same time (see the README)
  --split M          expected estimator: directions scored per event near the detector, 1 to 64
                     (default 16), each with weight 1/M; an eighth of them (at least 1) for a
                     scattering more than 5 cm above the phantom's exit surface
  --sid CM           parallel engine: focal spot to detector, where the field is defined
                     (default 10000, a practically parallel beam; a radiographic unit has 100
                     to 180)
  --air-gap CM       parallel engine: from the phantom's exit surface to the grid, or to the
                     detector without one (default 0); the grid stands on the detector
  --grid-focus CM    parallel engine, with the grid: from the detector to the line its strips
                     aim at (default 0, parallel strips); equal to --sid for a focused grid
)";
}

namespace {

// Every option `run` accepts; IsRunOption answers from this set, and kEngineOptions is a subset of
// it.
const std::set<std::string> kRunOptions = {
    "--phantom", "--thickness", "--field",     "--grid",  "--histories", "--name",    "--engine",
    "--threads", "--seed",      "--estimator", "--split", "--sid",       "--air-gap", "--grid-focus"};
// The options ParseEngineChoice reads. ParseRunConditions skips exactly these, so the two parsers
// divide kRunOptions between them.
const std::set<std::string> kEngineOptions = {"--engine", "--threads", "--seed",    "--estimator",
                                              "--split",  "--sid",     "--air-gap", "--grid-focus"};

// Upper bound for --threads; the lower bound is 1.
constexpr int kMostThreads = 1024;

// Turns a CheckResultName verdict into the text of a UsageError. NameProblem::None yields an empty
// string, and the only caller raises nothing in that case.
std::string NameProblemText(frontend::NameProblem problem) {
    switch (problem) {
        case frontend::NameProblem::Empty:
            return "--name needs a name";
        case frontend::NameProblem::BadCharacter:
            return "--name holds a character the files' code page lacks, a control character or a path "
                   "separator";
        case frontend::NameProblem::TooLong:
            return "--name is too long: with \".data\" it must fit the 30 bytes the engine reads (25 bytes, "
                   "a "
                   "Japanese character counting as 2)";
        case frontend::NameProblem::None:
            break;
    }
    return {};
}

}  // namespace

bool IsRunOption(const std::string& name) {
    return kRunOptions.count(name) > 0;
}

// Starts from the water phantom's sizes (20 cm thick, 34 cm field) and from `default_histories`;
// phantom_type and grid_flag keep RunConditions' own defaults unless given. A repeated option
// leaves its last value.
frontend::RunConditions ParseRunConditions(const std::vector<Option>& options, double default_histories) {
    frontend::RunConditions c;
    c.phantom_thickness = 20;
    c.field_size = 34;
    c.histories = default_histories;
    bool has_name = false;
    // Remembered so that, after the loop, an option given for a fixed-size phantom can be named in
    // the error, whichever order it and --phantom came in.
    const Option* thickness = nullptr;
    const Option* field = nullptr;
    for (const Option& o : options) {
        // Engine options are only skipped here, not checked; ParseEngineChoice reads them from the
        // same list.
        if (kEngineOptions.count(o.name) > 0) continue;
        if (o.name == "--phantom") {
            c.phantom_type = WholeValue(o, 1, 3);
        } else if (o.name == "--thickness") {
            c.phantom_thickness = NumberValue(o);
            if (c.phantom_thickness < frontend::kMinThickness ||
                c.phantom_thickness > frontend::kMaxThickness)
                throw UsageError(
                    "--thickness needs a thickness of at least 1 cm and at most 999.9 cm (the "
                    "result file shows five columns)");
            thickness = &o;
        } else if (o.name == "--field") {
            c.field_size = NumberValue(o);
            if (c.field_size != 10 && c.field_size != 20 && c.field_size != 34)
                throw UsageError("--field needs 10, 20 or 34");
            field = &o;
        } else if (o.name == "--grid") {
            c.grid_flag = WholeValue(o, 0, 1);
        } else if (o.name == "--histories") {
            // ParseHistories decides what counts as a whole number of 1 or more. Anything it
            // refuses is reported with the text as typed.
            const std::optional<double> histories = frontend::ParseHistories(o.value);
            if (!histories)
                throw UsageError("--histories needs a whole number of 1 or more, not \"" + o.value + "\"");
            c.histories = *histories;
        } else if (o.name == "--name") {
            // An empty value still counts as given and is left to CheckResultName below.
            c.result_name = o.value;
            has_name = true;
        } else {
            throw UsageError("unknown option \"" + o.name + "\"");
        }
    }
    // The other two phantoms have a fixed size; the settings window ignores its boxes for them, but an
    // option that would be ignored is a mistake worth naming.
    if (c.phantom_type != 1) {
        // Example: `--phantom 2 --field 20` is refused here, naming --field, even though 20 is a
        // valid field for the water phantom.
        for (const Option* o : {thickness, field})
            if (o) throw UsageError(o->name + " applies to the water phantom (--phantom 1) only");
        // Overwritten with the fixed sizes: a 34 cm field for phantom 2 and 36 cm for phantom 3,
        // with the thickness kept at 20.
        c.phantom_thickness = 20;
        c.field_size = c.phantom_type == 2 ? 34 : 36;
    }
    // Checked after the loop, so --name may stand anywhere among the options.
    if (!has_name) throw UsageError("--name is needed: the result is written to NAME.data");
    if (const frontend::NameProblem p = frontend::CheckResultName(c.result_name);
        p != frontend::NameProblem::None)
        throw UsageError(NameProblemText(p));
    return c;
}

// Reads only the options in kEngineOptions and ignores the rest, relying on ParseRunConditions
// having already refused unknown names. RunRunCommand calls it second for that reason, and because
// the geometry check needs the phantom thickness and grid flag. Options not given stay empty, so
// the engine's own defaults apply.
EngineChoice ParseEngineChoice(const std::vector<Option>& options,
                               const frontend::RunConditions& conditions) {
    EngineChoice choice;
    for (const Option& o : options) {
        if (o.name == "--engine") {
            if (o.value != "parallel" && o.value != "exact")
                throw UsageError("--engine needs parallel or exact");
            choice.exact = o.value == "exact";
        } else if (o.name == "--threads") {
            choice.threads = WholeValue(o, 1, kMostThreads);
        } else if (o.name == "--seed") {
            choice.seed = WholeValue(o, 1, std::numeric_limits<int>::max());
        } else if (o.name == "--estimator") {
            if (o.value != "analogue" && o.value != "expected")
                throw UsageError("--estimator needs analogue or expected");
            choice.estimator = o.value;
        } else if (o.name == "--split") {
            choice.split = WholeValue(o, 1, 64);
        } else if (o.name == "--sid") {
            choice.geometry.sid_cm = NumberValue(o);
        } else if (o.name == "--air-gap") {
            choice.geometry.air_gap_cm = NumberValue(o);
        } else if (o.name == "--grid-focus") {
            choice.geometry.grid_focus_cm = NumberValue(o);
        }
    }
    // The geometry is checked against the phantom first. The checks below then refuse
    // combinations: a non-fixed geometry with --engine exact, an air gap or grid focus with the
    // expected estimator, and --split without an explicit --estimator expected.
    if (const auto problem = frontend::GeometryProblem(choice.geometry, conditions.phantom_thickness,
                                                       conditions.grid_flag == 1))
        throw UsageError(*problem);
    if (choice.exact && !choice.geometry.is_fixed())
        throw UsageError("--sid, --air-gap and --grid-focus apply to the parallel engine only");
    if (choice.estimator == "expected" && choice.geometry.has_space_behind_phantom())
        throw UsageError(
            "--estimator expected needs the grid (if any) against the phantom: no --air-gap, no "
            "--grid-focus");
    // An unset estimator does not compare equal to "expected", so `--split 8` alone is refused.
    if (choice.split && choice.estimator != "expected")
        throw UsageError("--split applies to --estimator expected only");
    // --split needs no mention here: with --engine exact it could only pass the previous check
    // alongside --estimator, which this check refuses.
    if (choice.exact && (choice.threads || choice.seed || choice.estimator))
        throw UsageError("--threads, --seed and --estimator apply to the parallel engine only");
    return choice;
}

namespace {

// The spectrum the engine will run, and whether it runs the count with it: the reason when not.
std::optional<std::string> HistoriesProblem(double histories) {
    // Reads the spectrum file the engine will use; a missing or unreadable file becomes the
    // reason, with a hint that the spectrum command writes it. The count is then checked at both
    // ends. Too few histories to give any bin a photon names SmallestHistories. Too many for every
    // bin to stay below 2147483647 photons names LargestHistories. Both are formatted by
    // HistoriesAsRun.
    frontend::SpectrumWeights weights;
    try {
        weights = frontend::ReadSpectrumWeights(frontend::kSpectrumFile);
    } catch (const platform::InputError& e) {
        return std::string(e.what()) + " (shadowbench-batch spectrum writes it)";
    }
    if (!frontend::RunsAPhoton(weights, histories))
        return "--histories " + frontend::HistoriesAsRun(histories) +
               " gives no bin of this spectrum a photon; at least " +
               frontend::HistoriesAsRun(frontend::SmallestHistories(weights));
    if (frontend::EngineRunsHistories(weights, histories)) return std::nullopt;
    return "--histories " + frontend::HistoriesAsRun(histories) +
           " gives a bin of this spectrum more photons than the engine counts (2147483647); at most " +
           frontend::HistoriesAsRun(frontend::LargestHistories(weights));
}

std::string_view EngineProgram(const frontend::RunConditions& conditions, const EngineChoice& engine) {
    return frontend::EngineProgram(conditions.grid_flag,
                                   engine.exact ? frontend::Engine::Reference : frontend::Engine::Parallel);
}

// Passes only the options that were given, so the engine applies its own defaults for the rest.
// The geometry arguments come last, as GeometryArguments produces them.
std::vector<std::string> EngineArguments(const EngineChoice& engine) {
    std::vector<std::string> args;
    if (engine.threads) args.insert(args.end(), {"--threads", std::to_string(*engine.threads)});
    if (engine.seed) args.insert(args.end(), {"--seed", std::to_string(*engine.seed)});
    if (engine.estimator) args.insert(args.end(), {"--estimator", *engine.estimator});
    if (engine.split) args.insert(args.end(), {"--split", std::to_string(*engine.split)});
    const std::vector<std::string> geometry = frontend::GeometryArguments(engine.geometry);
    args.insert(args.end(), geometry.begin(), geometry.end());
    return args;
}

}  // namespace

int WriteConditionsAndRunEngine(const frontend::RunConditions& conditions, const EngineChoice& choice,
                                std::ostream& out, std::ostream& err) {
    // The steps run in this order so that nothing is written when the engine program is missing or
    // the history count would be refused. Phantom.dat is written only after both checks pass.
    const std::string_view engine_name = EngineProgram(conditions, choice);
    const std::optional<std::filesystem::path> engine = platform::find_program(engine_name);
    if (!engine) {
        err << "shadowbench-batch run: no program " << platform::executable_file_name(engine_name)
            << " in the current directory, beside shadowbench-batch or on PATH\n";
        return 1;
    }
    if (const std::optional<std::string> problem = HistoriesProblem(conditions.histories)) {
        err << "shadowbench-batch run: " << *problem << "\n";
        return 1;
    }
    try {
        frontend::WriteRunConditions(frontend::kRunConditionsFile, conditions);
    } catch (const platform::OutputError& e) {
        err << "shadowbench-batch run: " << e.what() << "\n";
        return 1;
    }
    // Flushed before the engine starts, so these lines come out ahead of the engine's progress.
    out << "phantom_dat: " << frontend::kRunConditionsFile << "\n"
        << "engine: " << engine->string() << "\n"
        << std::flush;

    const std::string result = conditions.result_name + std::string(frontend::kResultExtension);
    // Replaced only at the end of a run, so its time tells whether this run wrote it.
    std::error_code ec;
    // When there was no earlier result, ec is set and existed is false; then any result file
    // present after the run counts as written.
    const auto before = std::filesystem::last_write_time(result, ec);
    const bool existed = !ec;
    int status = 0;
    try {
        // The reference program asks for Enter before and after the run; the parallel one asks nothing.
        status = RunAnsweringEnter(*engine, EngineArguments(choice), choice.exact ? 2 : 0);
    } catch (const std::exception& e) {
        err << "shadowbench-batch run: " << e.what() << "\n";
        return 1;
    }
    // A nonzero exit status is returned unchanged as this command's status.
    if (status != 0) {
        err << "shadowbench-batch run: " << engine->filename().string() << " ended with status " << status
            << "\n";
        return status;
    }
    const auto after = std::filesystem::last_write_time(result, ec);
    // Two cases end here: no result file at all after the run, or an earlier one whose write time
    // did not change.
    if (ec || (existed && after == before)) {
        err << "shadowbench-batch run: " << engine->filename().string() << " wrote no result file " << result
            << "\n";
        return 1;
    }
    // Side tallies of an earlier parallel run no longer match the result; the reader would ignore them,
    // but a student looking into the directory should not find them beside it either.
    if (choice.exact) frontend::RemoveTallySidecar(result);
    out << "result: " << result << "\n";
    return 0;
}

// Help is answered before any parsing. Both parsers run on one parsed list, conditions first with
// 1e8 histories as the default. Any UsageError prints the reason and the usage line and returns
// kUsageStatus, before anything in the directory is touched.
int RunRunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (AsksForHelp(args)) {
        PrintRunHelp(out);
        return 0;
    }
    frontend::RunConditions conditions;
    EngineChoice engine;
    try {
        const std::vector<Option> options = ParseOptions(args).options;
        conditions = ParseRunConditions(options, 1e8);
        engine = ParseEngineChoice(options, conditions);
    } catch (const UsageError& e) {
        err << "shadowbench-batch run: " << e.what() << "\nusage: shadowbench-batch " << kRunUsage << "\n";
        return kUsageStatus;
    }
    return WriteConditionsAndRunEngine(conditions, engine, out, err);
}

}  // namespace batch
