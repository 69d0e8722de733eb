/*
 * Implements the `report` subcommand. RunReportCommand answers a help request, parses the
 * arguments through ParseRequest into a report::ReportRequest, and hands it with the picture
 * session to report::MakeReport. It then prints the two paths MakeReport returns through
 * PrintReportFiles. TakeReportOption and PrintReportFiles are public, so the same --lang, --title
 * and --author handling and the same output lines are available to other code. Parsing comes
 * before the check that the build can write reports, so a malformed command line still gets the
 * usage status.
 */
#include "report_command.h"

#include <ostream>

namespace batch {
namespace {

namespace fs = std::filesystem;

// Only the first positional becomes the input. Each option is tried as --out, then as one of
// TakeReportOption's options, then as --row (a whole number from 1 to 200); anything else is a
// UsageError. A repeated option leaves its last value.
report::ReportRequest ParseRequest(const std::vector<std::string>& args) {
    const ParsedArguments parsed = ParseOptions(args, 1);
    if (parsed.positionals.empty())
        throw UsageError("a result file NAME.data or a sweep table NAME.csv is needed");
    report::ReportRequest r;
    r.input = parsed.positionals.front();
    for (const Option& o : parsed.options) {
        if (o.name == "--out") {
            // An --out with an empty value is refused rather than kept as an empty directory.
            if (o.value.empty()) throw UsageError("--out needs a directory");
            r.out_dir = o.value;
        } else if (TakeReportOption(o, r)) {
        } else if (o.name == "--row") {
            r.row = WholeValue(o, 1, 200);
        } else {
            throw UsageError("unknown option \"" + o.name + "\"");
        }
    }
    return r;
}

}  // namespace

const char* const kReportUsage =
    "report RESULT.data|SWEEP.csv [--out DIR] [--lang ja|en] [--row R] [--title TEXT] [--author NAME]";

bool TakeReportOption(const Option& option, report::ReportRequest& request) {
    if (option.name == "--lang") {
        if (option.value != "ja" && option.value != "en")
            throw UsageError("--lang needs ja or en, not \"" + option.value + "\"");
        // Only "ja" or "en" reach this line, so false means Japanese.
        request.english = option.value == "en";
    } else if (option.name == "--title") {
        request.title = option.value;
    } else if (option.name == "--author") {
        request.author = option.value;
    } else {
        return false;
    }
    return true;
}

void PrintReportFiles(std::ostream& out, const std::pair<fs::path, fs::path>& files) {
    out << "report_html: " << files.first.string() << "\n"
        << "report_pdf: " << files.second.string() << "\n";
}

int RunReportCommand(const std::vector<std::string>& args, drawing::PictureSession& pictures,
                     std::ostream& out, std::ostream& err) {
    // Help is checked before any parsing, so asking for it returns 0 without the rest of the
    // arguments being validated.
    if (AsksForHelp(args)) {
        out << "usage: shadowbench-batch " << kReportUsage << "\n\n"
            << R"(A lab report of a result file, or of every result of a sweep table that `exercise --sweep` wrote:
one HTML page with its pictures and data inside it (DIR/NAME_report_ja.html) and a PDF of the same
content (DIR/NAME_report_ja.pdf), in Japanese, or in English with --lang en (NAME_report_en.*). Its
first page holds a title block (--title, else "Lab report: NAME"; --author; the date), the conditions
(for a sweep, those it kept fixed and those it swept), a note where the run was too short for a figure,
the main figures with their standard errors and, for a sweep, two plots. Then the images with a grey
scale, the spectra and profiles with named axes, every figure `render` prints, for a sweep the images of
every case side by side, a plot of each figure against the swept values and the grid's figures of merit
plotted and tabled; under every table a glossary of its figures. DIR is the current directory unless
--out says otherwise.
)";
        return 0;
    }
    report::ReportRequest request;
    try {
        request = ParseRequest(args);
    } catch (const UsageError& e) {
        err << "shadowbench-batch report: " << e.what() << "\nusage: shadowbench-batch " << kReportUsage
            << "\n";
        return kUsageStatus;
    }
    if (!report::ReportsAvailable()) {
        err << "shadowbench-batch report: this build writes no reports (built without the windowed "
               "programs)\n";
        return 1;
    }
    try {
        // MakeReport returns the HTML and PDF paths as a pair. Any std::exception it throws ends
        // in status 1, with its message on `err`.
        PrintReportFiles(out, report::MakeReport(request, pictures, err));
        return 0;
    } catch (const std::exception& e) {
        err << "shadowbench-batch report: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace batch
