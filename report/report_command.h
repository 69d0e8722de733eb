// report: the lab report of a result or a whole sweep, one HTML page and one PDF of the same content.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "batch/options.h"
#include "batch/pictures.h"

namespace report {

// What the result file does not record of its run: which engine made it, with which seed.
struct EngineFacts {
    std::string engine;  // "parallel" or "exact"
    std::optional<int> seed;
};

struct ReportRequest {
    std::filesystem::path input;                 // NAME.data, or a sweep table NAME.csv
    std::filesystem::path out_dir;               // empty: the current directory
    bool english = false;                        // Japanese unless --lang en
    int row = 100;                               // the image row of the profiles
    std::map<std::string, EngineFacts> engines;  // by result file name, where known
};

// `report RESULT.data|SWEEP.csv [--out DIR] [--lang ja|en] [--row R]`: writes NAME_report.html and
// NAME_report.pdf into DIR and prints them as `report_html:` and `report_pdf:` lines. Returns 0, 1 when an
// input cannot be read or a file not written (one line naming the file, nothing written), 2 for a
// malformed command line.
int RunReportCommand(const std::vector<std::string>& args, batch::PictureSession& pictures, std::ostream& out,
                     std::ostream& err);

extern const char* const kReportUsage;

// Whether this build can write reports (it cannot without the windowed programs' Qt).
bool ReportsAvailable();

// The language of a --lang value, "ja" or "en"; anything else is a batch::UsageError.
bool IsEnglish(const batch::Option& option);

// Does the work of `report` for a request; throws platform::InputError for an input that cannot be read and
// platform::OutputError for a file that cannot be written. Returns the page and the PDF.
std::pair<std::filesystem::path, std::filesystem::path> MakeReport(const ReportRequest& request,
                                                                   batch::PictureSession& pictures,
                                                                   std::ostream& err);

// Prints the written files as `report_html:` and `report_pdf:` lines.
void PrintReportFiles(std::ostream& out,
                      const std::pair<std::filesystem::path, std::filesystem::path>& files);

}  // namespace report
