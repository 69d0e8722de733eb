/*
 * Gathers a report's content from one result file or from a sweep table, then writes it as HTML
 * and PDF. MakeReport chooses the path by the input's extension. A .csv is read as a sweep whose
 * rows each name a result, and any other input is read as one result. For a sweep, every row's
 * result is read and drawn first; the shared and swept conditions, the plots and the optional grid
 * table are then derived from those sections. Only after all content is gathered is the output
 * directory made and the files written.
 */
#include <QDate>
#include <QFile>
#include <algorithm>
#include <ostream>

#include "figures/grid_figures.h"
#include "platform/text/input_error.h"
#include "platform/text/number_input.h"
#include "report.h"
#include "report_files.h"
#include "texts.h"

namespace report {
namespace {

namespace fs = std::filesystem;

// A result named in a sweep table: beside the table, else in the current directory, where `exercise`
// writes it.
fs::path ResultOfRow(const fs::path& table, const std::string& name) {
    // With the table "out/sweep.csv" and name "run80.data", this gives "out/run80.data" if that
    // exists, else "run80.data" in the current directory.
    const fs::path beside = table.parent_path() / name;
    return fs::exists(beside) ? beside : fs::path(name);
}

// The engine of a row: as the caller knows it, else from the table's own engine and seed columns.
std::optional<EngineFacts> EngineOfRow(const ReportRequest& request, const SweepTable& table,
                                       const std::vector<std::string>& row) {
    // row[0] is the result's name. Facts the caller supplies win over the table's own columns.
    const auto known = request.engines.find(row[0]);
    if (known != request.engines.end()) return known->second;
    const std::optional<std::size_t> engine = table.column("engine"), seed = table.column("seed");
    if (!engine && !seed) return std::nullopt;
    // The engine defaults to "parallel" when only a seed column exists. A seed that does not parse
    // as a number is left empty, and "42.0" becomes 42.
    EngineFacts facts{engine ? row[*engine] : "parallel", {}};
    if (seed)
        if (const std::optional<double> value = platform::parse_decimal_number(row[*seed]))
            facts.seed = static_cast<int>(*value);
    return facts;
}

// The grid's figures of merit beside a sweep table; nothing without them.
std::optional<CsvTable> GridTable(const fs::path& table) {
    const fs::path grid = figures::GridTableBeside(table);
    // A sweep without a grid table is not an error; the report simply has no grid part.
    if (!fs::exists(grid)) return std::nullopt;
    return ReadCsv(grid);
}

// The grid's table as a sweep table of its own, its first column (the run without the grid) left out, so
// that its figures plot against its swept keys.
SweepTable AsSweepTable(const CsvTable& grid, const fs::path& file) {
    // Each header and row must have at least one cell, since the first is skipped.
    SweepTable table{file, {grid.header.begin() + 1, grid.header.end()}, {}};
    for (const auto& row : grid.rows) table.rows.emplace_back(row.begin() + 1, row.end());
    return table;
}

// "80 kV, with grid": the swept values of a row.
std::string CaseTitle(const SweepTable& table, const std::vector<std::string>& row, Lang lang) {
    std::string title;
    for (std::size_t c : table.swept_columns())
        title += (title.empty() ? "" : ", ") + SweptValueText(table.header[c], row[c], lang);
    // With no swept columns, the row's result name serves as the title.
    return title.empty() ? row[0] : title;
}

// The conditions every case shares, and the swept keys with their values.
void SplitConditions(const SweepTable& table, const std::vector<ResultSection>& results, Lang lang,
                     SweepPart& sweep) {
    // Relies on at least one result. Conditions are compared by position, so condition n is fixed
    // only if every section has an equal one at index n.
    for (std::size_t n = 0; n < results.front().conditions.size(); ++n) {
        const auto& condition = results.front().conditions[n];
        const bool alike = std::all_of(results.begin(), results.end(), [&](const ResultSection& s) {
            return n < s.conditions.size() && s.conditions[n] == condition;
        });
        if (alike) sweep.fixed.push_back(condition);
    }
    for (std::size_t c : table.swept_columns()) {
        std::vector<std::string> values;
        for (const auto& row : table.rows)
            if (std::find(values.begin(), values.end(), row[c]) == values.end()) values.push_back(row[c]);
        std::string shown;
        for (const std::string& v : values)
            shown += (shown.empty() ? "" : ", ") + SweptValueText(table.header[c], v, lang);
        sweep.swept.emplace_back(SweptKeyTitle(table.header[c], lang), shown);
    }
}

PlotFacts FactsOf(const std::vector<ResultSection>& results) {
    PlotFacts facts;
    // Preset for the half-value layer; a non-empty unit from a figure with the same key overrides
    // it.
    facts.units["hvl_al_mm"] = "mm";
    for (std::size_t r = 0; r < results.size(); ++r)
        for (const FigureRow& f : results[r].figures) {
            if (!f.unit.empty()) facts.units[f.key] = f.unit;
            // r is the section's index, which matches its row in the table because SweepContent
            // pushes one section per row, in order.
            if (f.too_few) facts.too_few.insert({r, f.key});
        }
    return facts;
}

DataFile DataOf(const fs::path& file) {
    QFile in(QString::fromStdString(file.string()));
    // The line number 0 means the error concerns the file as a whole.
    if (!in.open(QIODevice::ReadOnly))
        throw platform::InputError(file.string(), 0, "a table that can be read");
    // The whole table is read into memory along with its file name.
    return {file.filename().string(), in.readAll()};
}

ReportContent SweepContent(const ReportRequest& request, Lang lang, drawing::PictureSession& pictures,
                           std::ostream& err) {
    const SweepTable table = ReadSweepTable(request.input);
    ReportContent content;
    content.title = TextsFor(lang).title_sweep + request.input.filename().string();
    // Reading and drawing each result happens here, before the charts below are made.
    for (const auto& row : table.rows)
        content.results.push_back(ReadResultSection(ResultOfRow(request.input, row[0]), request.row,
                                                    EngineOfRow(request, table, row),
                                                    CaseTitle(table, row, lang), lang, pictures, err));
    // The charts need the application object that drawing the results has made.
    SweepPart sweep;
    SplitConditions(table, content.results, lang, sweep);
    sweep.plots = SweepPlots(table, FactsOf(content.results), lang);
    sweep.grid = GridTable(request.input);
    sweep.data.push_back(DataOf(request.input));
    if (sweep.grid) {
        // The grid plots get empty facts, so they carry no units and no too-few marks.
        sweep.grid_plots = SweepPlots(AsSweepTable(*sweep.grid, request.input), {}, lang);
        sweep.data.push_back(DataOf(figures::GridTableBeside(request.input)));
    }
    content.sweep = std::move(sweep);
    return content;
}

ReportContent ResultContent(const ReportRequest& request, Lang lang, drawing::PictureSession& pictures,
                            std::ostream& err) {
    // The caller's engine facts are looked up by the input's file name alone, without its
    // directory.
    const auto known = request.engines.find(request.input.filename().string());
    const std::optional<EngineFacts> engine =
        known == request.engines.end() ? std::nullopt : std::optional<EngineFacts>(known->second);
    ReportContent content;
    content.title = TextsFor(lang).title_result + request.input.filename().string();
    content.results.push_back(ReadResultSection(request.input, request.row, engine, "", lang, pictures, err));
    return content;
}

}  // namespace

bool ReportsAvailable() {
    return true;
}

std::pair<fs::path, fs::path> MakeReport(const ReportRequest& request, drawing::PictureSession& pictures,
                                         std::ostream& err) {
    const Lang lang = request.english ? Lang::English : Lang::Japanese;
    // Everything is read and drawn before the first byte is written.
    ReportContent content = request.input.extension() == ".csv" ? SweepContent(request, lang, pictures, err)
                                                                : ResultContent(request, lang, pictures, err);
    // A title from the request replaces the default "title_sweep/title_result + file name".
    if (!request.title.empty()) content.title = request.title;
    content.author = request.author;
    // ISO form, YYYY-MM-DD.
    content.date = QDate::currentDate().toString(Qt::ISODate).toStdString();
    if (!request.out_dir.empty()) {
        std::error_code ec;
        // An existing directory is not an error; any other failure is reported as an OutputError
        // naming the directory.
        fs::create_directories(request.out_dir, ec);
        if (ec) throw platform::OutputError(request.out_dir.string(), ec.message());
    }
    // For the input "sweep.csv" in English this gives "sweep_report_en", so the two languages'
    // files sit side by side.
    const std::string stem = request.input.stem().string() + "_report_" + TextsFor(lang).html_lang;
    // An empty out_dir leaves bare file names, which resolve in the current directory.
    const std::pair<fs::path, fs::path> files = {request.out_dir / (stem + ".html"),
                                                 request.out_dir / (stem + ".pdf")};
    WriteReportFiles(content, lang, files.first, files.second);
    return files;
}

}  // namespace report
