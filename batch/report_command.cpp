#include "report_command.h"

#include <ostream>

#include "report/report.h"

namespace batch {
namespace {

namespace fs = std::filesystem;

report::ReportRequest ParseRequest(const std::vector<std::string>& args) {
    const ParsedArguments parsed = ParseOptions(args, 1);
    if (parsed.positionals.empty())
        throw UsageError("a result file NAME.data or a sweep table NAME.csv is needed");
    report::ReportRequest r;
    r.input = parsed.positionals.front();
    for (const Option& o : parsed.options) {
        if (o.name == "--out") {
            if (o.value.empty()) throw UsageError("--out needs a directory");
            r.out_dir = o.value;
        } else if (o.name == "--lang") {
            r.english = IsEnglish(o);
        } else if (o.name == "--row") {
            r.row = WholeValue(o, 1, 200);
        } else {
            throw UsageError("unknown option \"" + o.name + "\"");
        }
    }
    return r;
}

}  // namespace

const char* const kReportUsage = "report RESULT.data|SWEEP.csv [--out DIR] [--lang ja|en] [--row R]";

bool IsEnglish(const Option& option) {
    if (option.value != "ja" && option.value != "en")
        throw UsageError("--lang needs ja or en, not \"" + option.value + "\"");
    return option.value == "en";
}

void PrintReportFiles(std::ostream& out, const std::pair<fs::path, fs::path>& files) {
    out << "report_html: " << files.first.string() << "\n"
        << "report_pdf: " << files.second.string() << "\n";
}

int RunReportCommand(const std::vector<std::string>& args, drawing::PictureSession& pictures,
                     std::ostream& out, std::ostream& err) {
    if (AsksForHelp(args)) {
        out << "usage: shadowbench-batch " << kReportUsage << "\n\n"
            << R"(A lab report of a result file, or of every result of a sweep table that `exercise --sweep` wrote:
one HTML page with its pictures inside it (DIR/NAME_report.html) and a PDF of the same content
(DIR/NAME_report.pdf), in Japanese, or in English with --lang en. It shows the exposure conditions, the
incident spectrum, the images, profiles and spectra as `render` draws them, the figures `render` prints
with their standard errors, for a sweep a plot of each figure against the swept values and the grid's
figures of merit, and a glossary. DIR is the current directory unless --out says otherwise.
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
        PrintReportFiles(out, report::MakeReport(request, pictures, err));
        return 0;
    } catch (const std::exception& e) {
        err << "shadowbench-batch report: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace batch
