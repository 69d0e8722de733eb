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
    const fs::path beside = table.parent_path() / name;
    return fs::exists(beside) ? beside : fs::path(name);
}

// The engine of a row: as the caller knows it, else from the table's own engine and seed columns.
std::optional<EngineFacts> EngineOfRow(const ReportRequest& request, const SweepTable& table,
                                       const std::vector<std::string>& row) {
    const auto known = request.engines.find(row[0]);
    if (known != request.engines.end()) return known->second;
    const std::optional<std::size_t> engine = table.column("engine"), seed = table.column("seed");
    if (!engine && !seed) return std::nullopt;
    EngineFacts facts{engine ? row[*engine] : "parallel", {}};
    if (seed)
        if (const std::optional<double> value = platform::parse_decimal_number(row[*seed]))
            facts.seed = static_cast<int>(*value);
    return facts;
}

// The grid's figures of merit beside a sweep table; nothing without them.
std::optional<CsvTable> GridTable(const fs::path& table) {
    const fs::path grid = figures::GridTableBeside(table);
    if (!fs::exists(grid)) return std::nullopt;
    return ReadCsv(grid);
}

ReportContent SweepContent(const ReportRequest& request, Lang lang, drawing::PictureSession& pictures,
                           std::ostream& err) {
    const SweepTable table = ReadSweepTable(request.input);
    ReportContent content;
    content.title = TextsFor(lang).title_sweep + request.input.filename().string();
    for (const auto& row : table.rows)
        content.results.push_back(ReadResultSection(ResultOfRow(request.input, row[0]), request.row,
                                                    EngineOfRow(request, table, row), lang, pictures, err));
    // The charts need the application object that drawing the results has made.
    content.sweep = SweepPart{SweepPlots(table, lang), GridTable(request.input)};
    return content;
}

ReportContent ResultContent(const ReportRequest& request, Lang lang, drawing::PictureSession& pictures,
                            std::ostream& err) {
    const auto known = request.engines.find(request.input.filename().string());
    const std::optional<EngineFacts> engine =
        known == request.engines.end() ? std::nullopt : std::optional<EngineFacts>(known->second);
    ReportContent content;
    content.title = TextsFor(lang).title_result + request.input.filename().string();
    content.results.push_back(ReadResultSection(request.input, request.row, engine, lang, pictures, err));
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
    const ReportContent content = request.input.extension() == ".csv"
                                      ? SweepContent(request, lang, pictures, err)
                                      : ResultContent(request, lang, pictures, err);
    if (!request.out_dir.empty()) {
        std::error_code ec;
        fs::create_directories(request.out_dir, ec);
        if (ec) throw platform::OutputError(request.out_dir.string(), ec.message());
    }
    const std::string stem = request.input.stem().string() + "_report";
    const std::pair<fs::path, fs::path> files = {request.out_dir / (stem + ".html"),
                                                 request.out_dir / (stem + ".pdf")};
    WriteReportFiles(content, lang, files.first, files.second);
    return files;
}

}  // namespace report
