/*
 * Drives the exercise subcommand. It reads the command line into a request, expands the sweeps
 * into cases, and plans every case's spectrum, run and render steps, checking them all before
 * anything runs. Each case then runs the spectrum command into a captured stream, which is echoed
 * and searched for hvl_al_mm, writes the run conditions, runs the engine and renders the result.
 * Without a sweep it may then write a report of the single result. With a sweep it writes the
 * summary table, plus a grid table beside it when cases differ only by the grid, and may then
 * write a report of that table. The first failing step's status ends the whole command.
 */
#include "exercise_command.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include "figures/grid_figures.h"

#include "options.h"
#include "platform/text/input_error.h"
#include "render/tables.h"
#include "render_command.h"
#include "report/report.h"
#include "report_command.h"
#include "run_command.h"
#include "spectrum_command.h"

namespace batch {

// The one-line usage, printed after every usage error of this subcommand and in main's list of
// subcommands.
const char* const kExerciseUsage =
    "exercise [spectrum options] [run options] [--out DIR] [--row R] [--sweep KEY=V1,V2,...]... "
    "[--table FILE] [--report] [--lang ja|en] [--title TEXT] [--author NAME]";

// RunExerciseCommand prints this for --help or -h anywhere in the arguments, before anything is
// parsed, so help wins over malformed options.
void PrintExerciseHelp(std::ostream& out) {
    out << "usage: shadowbench-batch " << kExerciseUsage << "\n\n"
        << R"(A whole exercise in the current directory, as the windows lead through it: the tube spectrum
(spectrum), the run (run, with 1000000 histories unless --histories says otherwise and the result
named "exercise" unless --name says otherwise) and its pictures, tables and figures (render). Takes
the options of all three; see shadowbench-batch spectrum --help, run --help and render --help.

  --sweep KEY=V1,V2,...   one exercise for each value of a spectrum or run option, KEY without its
                          dashes: kv, angle, rect, inherent, al, cu, match-al, match-cu, phantom,
                          thickness, field, grid, histories, engine, threads, seed,
                          estimator, split, sid, air-gap, grid-focus. Given more than
                          once: every combination, the first KEY changing slowest. Each result is
                          named NAME_KEYVALUE..., for example exercise_kv60_grid0.data
  --table FILE            the summary table of a sweep (default DIR/NAME_sweep.csv): one line per
                          result with the swept values, the aluminium half-value layer and the
                          figures that render prints (and their errors)
  --report                a lab report of the exercise, or of the whole sweep, as `report` writes
                          it: DIR/NAME_report_ja.html and .pdf (NAME_sweep_report_ja for a sweep)
  --lang ja|en            the report's language (default ja; NAME_report_en for English)
  --title TEXT            the report's title; --author NAME the student's name under it

A sweep over grid=0,1 also prints, for each combination of the other swept values, the grid's figures
over the central 10 x 10 cm (grid_tp, grid_ts, grid_tt: primary, scattered and total transmission;
grid_tp_edge: the primary transmission over 1 cm bands inside the field's left and right edges;
grid_selectivity Tp/Ts, grid_contrast_improvement Tp/Tt, grid_bucky_factor 1/Tt) and what it does to
CNR squared per dose (grid_cnr2_per_dose_gain_bone, _bone_detail, _lung, _lung_detail: with over
without), each with _err, and writes them beside the summary table, as DIR/NAME_grid.csv (T_grid.csv
for --table T.csv). grid_errors says how their errors were found: "paired" where both runs have the
same seed and histories (the photons in the phantom are the same, so batch k of both runs is left out
together), "independent" otherwise (the two runs' variances added), "none" for the reference engine,
which keeps no history batches; the table's column "errors" too.

example: shadowbench-batch exercise --phantom 2 --sweep kv=60,80,100,120 --sweep grid=0,1
)";
}

namespace {

// One --sweep option split at its first '='. The values keep the order written, which sets the
// order of the cases and of their name suffixes.
struct Sweep {
    std::string key;  // without its dashes
    std::vector<std::string> values;
};

// The command line sorted by the step each option belongs to. Each group keeps the order given and
// is handed on with each case's swept values swapped in.
struct ExerciseRequest {
    std::vector<Option> spectrum, run, render;
    std::vector<Sweep> sweeps;
    // Replaced by --name when given. It is the base of every case's name and of the default sweep
    // table file.
    std::string name = "exercise";
    // Empty unless --table was given; SweepTableFile then uses it in place of DIR/NAME_sweep.csv.
    std::filesystem::path table;
    bool report = false;
    report::ReportRequest report_options;  // its language, title and author
    // Set when TakeReportOption accepts an option, so that --lang, --title or --author without
    // --report can be refused.
    bool report_options_given = false;
};

// One exercise of a sweep: its name and the swept values it takes.
struct Case {
    std::string name;
    std::vector<Option> settings;
};

// Keeps empty parts: "60,,80" gives "60", "" and "80", and "" gives one empty part. ParseSweep can
// therefore reject an empty value rather than skip it.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        // When no separator is left, end is npos, and the length npos - start still reaches the
        // end of the text.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// Checks a --sweep value against the options the spectrum and run steps know. `earlier` holds the
// sweeps already parsed, so each key can be swept only once.
Sweep ParseSweep(const Option& option, const std::vector<Sweep>& earlier) {
    const std::size_t eq = option.value.find('=');
    // eq == 0 refuses "=60,80", a sweep without a key.
    if (eq == std::string::npos || eq == 0)
        throw UsageError("--sweep needs KEY=V1,V2,..., not \"" + option.value + "\"");
    Sweep sweep{option.value.substr(0, eq), Split(option.value.substr(eq + 1), ',')};
    const std::string name = "--" + sweep.key;
    // Plan gives each case its own --name, so name cannot be swept. filter is refused as well, as
    // is any key that neither step knows.
    if (sweep.key == "name" || sweep.key == "filter" || (!IsSpectrumOption(name) && !IsRunOption(name)))
        throw UsageError("--sweep cannot vary \"" + sweep.key + "\"");
    for (const Sweep& s : earlier)
        if (s.key == sweep.key) throw UsageError("--sweep varies \"" + sweep.key + "\" twice");
    for (const std::string& value : sweep.values) {
        if (value.empty()) throw UsageError("--sweep " + sweep.key + " has an empty value");
        // The run options are checked whole for every case below; the spectrum's are numbers.
        if (sweep.key == "rect")
            WholeValue({name, value}, 1, 3);
        else if (IsSpectrumOption(name))
            NumberValue({name, value});
    }
    return sweep;
}

// "--report" is the one option without a value.
ExerciseRequest ParseRequest(std::vector<std::string> args) {
    ExerciseRequest r;
    // Taken out before ParseOptions, which pairs every "--" argument with the one after it. Only
    // the first occurrence is removed, and args is a copy, so the caller's list is untouched.
    const auto flag = std::find(args.begin(), args.end(), "--report");
    if (flag != args.end()) {
        r.report = true;
        args.erase(flag);
    }
    std::filesystem::path table;
    // ParseOptions is given no positional slots, so any argument not starting with "--" is a usage
    // error. Each option goes to the first group that claims it, checked in this order.
    for (const Option& o : ParseOptions(args).options) {
        if (IsSpectrumOption(o.name)) {
            r.spectrum.push_back(o);
        } else if (IsRunOption(o.name)) {
            // --name also stays among the run options; WithSettings drops it again and Plan adds
            // each case's own name.
            if (o.name == "--name") r.name = o.value;
            r.run.push_back(o);
        } else if (IsRenderOption(o.name)) {
            r.render.push_back(o);
        } else if (o.name == "--sweep") {
            r.sweeps.push_back(ParseSweep(o, r.sweeps));
        } else if (TakeReportOption(o, r.report_options)) {
            r.report_options_given = true;
        } else if (o.name == "--table") {
            if (o.value.empty()) throw UsageError("--table needs a file name");
            table = o.value;
        } else {
            throw UsageError("unknown option \"" + o.name + "\"");
        }
    }
    // A table only comes out of a sweep, so --table alone is refused rather than ignored.
    if (!table.empty() && r.sweeps.empty()) throw UsageError("--table goes with --sweep");
    if (r.report_options_given && !r.report)
        throw UsageError("--lang, --title and --author go with --report");
    r.table = table;
    return r;
}

// Every combination of the swept values, the first sweep changing slowest.
std::vector<Case> Cases(const ExerciseRequest& r) {
    // Starts from one case with the base name and no settings, so without sweeps there is exactly
    // one case. Each sweep multiplies the list: kv=60,80 then grid=0,1 give exercise_kv60_grid0,
    // exercise_kv60_grid1, exercise_kv80_grid0 and exercise_kv80_grid1, in that order.
    std::vector<Case> cases = {{r.name, {}}};
    for (const Sweep& sweep : r.sweeps) {
        std::vector<Case> grown;
        for (const Case& c : cases)
            for (const std::string& value : sweep.values) {
                Case next = c;
                next.name += "_" + sweep.key + value;
                // Settings follow the order of the sweeps. TableRow relies on this to match the
                // header's sweep columns, and SameSettings relies on it when comparing cases.
                next.settings.push_back({"--" + sweep.key, value});
                grown.push_back(next);
            }
        cases = grown;
    }
    return cases;
}

// The options of a step with a case's values in place of the ones given for all.
std::vector<Option> WithSettings(const std::vector<Option>& base, const Case& c,
                                 bool (*belongs)(const std::string&)) {
    // Drops every --name and every option the case sets, even when it was given twice, then
    // appends the case's values that belong to this step. A swept value therefore overrides the
    // one given for all, and swept options come last.
    std::vector<Option> options;
    for (const Option& o : base) {
        bool replaced = o.name == "--name";
        for (const Option& s : c.settings) replaced = replaced || s.name == o.name;
        if (!replaced) options.push_back(o);
    }
    // `belongs` keeps a swept run option out of the spectrum's arguments, and a swept spectrum
    // option out of the run's.
    for (const Option& s : c.settings)
        if (belongs(s.name)) options.push_back(s);
    return options;
}

// Returns the rest of the first line that starts with "key: ". For example, "hvl_al_mm: 3.1" gives
// "3.1". An absent key gives the empty string, which then fills the table cell.
std::string Value(const std::string& printed, const std::string& key) {
    std::istringstream lines(printed);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(key + ": ", 0) == 0) return line.substr(key.size() + 2);
    return {};
}

// One case with every step's inputs already parsed, so running it needs no further checking.
struct Planned {
    Case c;
    std::vector<std::string> spectrum_args;
    frontend::RunConditions conditions;
    EngineChoice engine;
    render::RenderRequest render;
};

// The summary table's first columns, as they always were; the other figures follow them.
const std::vector<std::string>& FirstColumns() {
    static const std::vector<std::string> columns = {
        "spr_center",           "contrast_bone",         "contrast_bone_primary",
        "contrast_lung",        "contrast_lung_primary", "mean_energy_incident_kev",
        "mean_energy_exit_kev", "primary_center_kev",    "scatter_center_kev"};
    return columns;
}

// The fixed first columns, then every other column of TableColumns in its own order. Columns
// already among the first are skipped, so none appears twice.
std::vector<std::string> FigureColumns(const figures::FigureList& list) {
    std::vector<std::string> columns = FirstColumns();
    for (const std::string& c : figures::TableColumns(list))
        if (std::find(FirstColumns().begin(), FirstColumns().end(), c) == FirstColumns().end())
            columns.push_back(c);
    return columns;
}

// Cells in the order TableHeader names them: the result file, each swept value in sweep order, the
// half-value layer, then the figures. The header takes its figure columns from the first run's
// list; each row takes them from its own list.
std::vector<std::string> TableRow(const Planned& p, const std::string& hvl_al,
                                  const figures::FigureList& list) {
    std::vector<std::string> row = {p.c.name + std::string(frontend::kResultExtension)};
    for (const Option& s : p.c.settings) row.push_back(s.value);
    row.push_back(hvl_al);
    for (const std::string& field : figures::TableFields(list, FigureColumns(list))) row.push_back(field);
    return row;
}

std::vector<std::string> TableHeader(const ExerciseRequest& r, const figures::FigureList& list) {
    std::vector<std::string> header = {"result"};
    for (const Sweep& s : r.sweeps) header.push_back(s.key);
    header.push_back("hvl_al_mm");
    for (const std::string& c : FigureColumns(list)) header.push_back(c);
    return header;
}

// Every case is checked before the first one runs, so a mistake does not show after an hour of runs.
std::vector<Planned> Plan(const ExerciseRequest& r) {
    std::vector<Planned> planned;
    for (const Case& c : Cases(r)) {
        // The spectrum options become arguments for RunSpectrumCommand. The run options are parsed
        // below with 1e6 as the number of histories when none is given.
        Planned p{c, AsArguments(WithSettings(r.spectrum, c, IsSpectrumOption)), {}, {}, {}};
        std::vector<Option> run = WithSettings(r.run, c, IsRunOption);
        run.push_back({"--name", c.name});
        p.conditions = ParseRunConditions(run, 1e6);
        p.engine = ParseEngineChoice(run, p.conditions);
        const std::string result = c.name + std::string(frontend::kResultExtension);
        // The render step reads the file this case's run writes (its name plus the result
        // extension) and gets the render options shared by all cases.
        p.render = ParseRenderRequest({result}, r.render);
        planned.push_back(p);
    }
    return planned;
}

// The cases of a sweep over the grid paired: the one without the grid, the one with it, and the other
// swept values they share.
struct GridPair {
    // Indices into the planned list and into the runs, which follow the same order.
    std::size_t without, with;
    std::vector<Option> others;
};

// A case's swept settings without --grid, in sweep order; two cases with equal lists differ only
// by the grid.
std::vector<Option> OtherSettings(const Case& c) {
    std::vector<Option> others;
    for (const Option& o : c.settings)
        if (o.name != "--grid") others.push_back(o);
    return others;
}

// Compares in order, which is enough because every case lists its settings in the sweep order.
bool SameSettings(const std::vector<Option>& a, const std::vector<Option>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t n = 0; n < a.size(); ++n)
        if (a[n].name != b[n].name || a[n].value != b[n].value) return false;
    return true;
}

// Each case without the grid (grid_flag 0) is paired with the first case in plan order that has it
// and shares the other values. Unpartnered cases are left out. When the grid is not swept, every
// case has the same grid_flag, so there are no pairs and no grid table is written.
std::vector<GridPair> GridPairs(const std::vector<Planned>& planned) {
    std::vector<GridPair> pairs;
    for (std::size_t a = 0; a < planned.size(); ++a) {
        if (planned[a].conditions.grid_flag != 0) continue;
        for (std::size_t b = 0; b < planned.size(); ++b)
            if (planned[b].conditions.grid_flag != 0 &&
                SameSettings(OtherSettings(planned[a].c), OtherSettings(planned[b].c))) {
                pairs.push_back({a, b, OtherSettings(planned[a].c)});
                break;
            }
    }
    return pairs;
}

// Any pairing other than "paired" or "independent" is described as having no history batches.
std::string PairingMeaning(const std::string& pairing) {
    if (pairing == "paired") return "the same seed and histories: batch k of both runs left out together";
    if (pairing == "independent") return "the two runs' variances added";
    return "no history batches, no errors";
}

// The grid's figures for every pair of cases that differ only by the grid, printed and as a table.
void WriteGridTable(const std::filesystem::path& file, const std::vector<Planned>& planned,
                    const std::vector<render::RenderedRun>& runs, std::ostream& out) {
    const std::vector<GridPair> pairs = GridPairs(planned);
    // With no pairs there is no file and no grid_table line.
    if (pairs.empty()) return;
    std::vector<std::string> header = {"without_grid", "with_grid"};
    // The other swept keys, without dashes, follow the two file names. The first pair supplies
    // them, since every case has the same swept keys in the same order.
    for (const Option& o : pairs.front().others) header.push_back(o.name.substr(2));
    std::vector<std::vector<std::string>> rows;
    for (const GridPair& pair : pairs) {
        const figures::RegionRun &without_grid = runs[pair.without].grid_region,
                                 &with_grid = runs[pair.with].grid_region;
        const figures::FigureList list = figures::GridFigures(without_grid, with_grid);
        const std::string pairing = figures::ErrorPairing(without_grid, with_grid);
        // The figure columns join the header while the first row is built, taken from the first
        // pair's figure list.
        if (rows.empty()) {
            for (const std::string& c : figures::TableColumns(list)) header.push_back(c);
            header.push_back("errors");
        }
        const std::string extension(frontend::kResultExtension);
        const std::string without = planned[pair.without].c.name + extension;
        const std::string with = planned[pair.with].c.name + extension;
        out << "grid_case: " << without << " against " << with << "\n";
        out << "grid_errors: " << pairing << " (" << PairingMeaning(pairing) << ")\n";
        figures::PrintFigures(out, list);
        std::vector<std::string> row = {without, with};
        for (const Option& o : pair.others) row.push_back(o.value);
        for (const std::string& f : figures::TableFields(list, figures::TableColumns(list))) row.push_back(f);
        row.push_back(pairing);
        rows.push_back(row);
    }
    render::WriteCsv(file, header, rows);
    out << "grid_table: " << file.string() << "\n";
}

// The report of the exercise, or of the sweep's table, with the engines that ran.
int WriteReport(const std::vector<Planned>& planned, const std::filesystem::path& input,
                report::ReportRequest request, drawing::PictureSession& pictures, std::ostream& out,
                std::ostream& err) {
    request.input = input;
    // The output directory and row come from the first case; every case got the same render
    // options, so they are the same for all.
    request.out_dir = planned.front().render.out_dir;
    request.row = planned.front().render.row;
    for (const Planned& p : planned)
        request.engines[p.render.result.string()] = {p.engine.exact ? "exact" : "parallel", p.engine.seed};
    try {
        PrintReportFiles(out, report::MakeReport(request, pictures, err));
        return 0;
    } catch (const std::exception& e) {
        err << "shadowbench-batch exercise: " << e.what() << "\n";
        return 1;
    }
}

// Used both for writing the table and as the report's input, so the two always name the same file.
std::filesystem::path SweepTableFile(const ExerciseRequest& request, const std::vector<Planned>& planned) {
    return request.table.empty() ? planned.front().render.out_dir / (request.name + "_sweep.csv")
                                 : request.table;
}

void WriteSweepTables(const ExerciseRequest& request, const std::vector<Planned>& planned,
                      const std::vector<std::string>& hvl_al, const std::vector<render::RenderedRun>& runs,
                      std::ostream& out) {
    const std::filesystem::path table = SweepTableFile(request, planned);
    std::vector<std::vector<std::string>> rows;
    // runs and hvl_al hold one entry per case in plan order, so index n matches across all three
    // lists.
    for (std::size_t n = 0; n < planned.size(); ++n)
        rows.push_back(TableRow(planned[n], hvl_al[n], runs[n].figures));
    render::WriteCsv(table, TableHeader(request, runs.front().figures), rows);
    out << "table: " << table.string() << "\n";
    WriteGridTable(figures::GridTableBeside(table), planned, runs, out);
}

}  // namespace

int RunExerciseCommand(const std::vector<std::string>& args, drawing::PictureSession& pictures,
                       std::ostream& out, std::ostream& err) {
    if (AsksForHelp(args)) {
        PrintExerciseHelp(out);
        return 0;
    }
    ExerciseRequest request;
    std::vector<Planned> planned;
    // Parsing and planning every case happen before anything runs, so a usage error in any case
    // ends the command with status 2 before the first spectrum.
    try {
        request = ParseRequest(args);
        planned = Plan(request);
    } catch (const UsageError& e) {
        err << "shadowbench-batch exercise: " << e.what() << "\nusage: shadowbench-batch " << kExerciseUsage
            << "\n";
        return kUsageStatus;
    }

    std::vector<render::RenderedRun> runs;
    std::vector<std::string> hvl_al;
    for (std::size_t n = 0; n < planned.size(); ++n) {
        const Planned& p = planned[n];
        if (!request.sweeps.empty())
            out << "case: " << p.c.name << " (" << n + 1 << " of " << planned.size() << ")\n";
        // Captured so that the half-value layer can be read from it; it is then echoed to out
        // unchanged.
        std::ostringstream spectrum;
        const int spectrum_status = RunSpectrumCommand(p.spectrum_args, spectrum, err);
        out << spectrum.str();
        // A failing step returns its own status at once, and no table or report is written.
        if (spectrum_status != 0) return spectrum_status;
        if (const int status = WriteConditionsAndRunEngine(p.conditions, p.engine, out, err); status != 0)
            return status;
        try {
            runs.push_back(render::Render(p.render, pictures, out, err));
            // Pushed only after the render succeeds, so runs and hvl_al stay at one entry per
            // finished case.
            hvl_al.push_back(Value(spectrum.str(), "hvl_al_mm"));
        } catch (const std::exception& e) {
            err << "shadowbench-batch exercise: " << e.what() << "\n";
            return 1;
        }
    }
    // Without sweeps the report reads the single result file.
    if (request.sweeps.empty())
        return request.report ? WriteReport(planned, planned.front().render.result, request.report_options,
                                            pictures, out, err)
                              : 0;
    // Only output errors of the tables become status 1 here; other exceptions pass to the caller.
    try {
        WriteSweepTables(request, planned, hvl_al, runs, out);
    } catch (const platform::OutputError& e) {
        err << "shadowbench-batch exercise: " << e.what() << "\n";
        return 1;
    }
    // With a sweep the report reads the summary table in place of a result.
    return request.report ? WriteReport(planned, SweepTableFile(request, planned), request.report_options,
                                        pictures, out, err)
                          : 0;
}

}  // namespace batch
