#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "drawing/pictures.h"
#include "options.h"
#include "report/report.h"

namespace batch {

// `report RESULT.data|SWEEP.csv [--out DIR] [--lang ja|en] [--row R] [--title T] [--author A]`: writes
// NAME_report_LANG.html and NAME_report_LANG.pdf into DIR and prints them as `report_html:` and
// `report_pdf:` lines. Returns 0, 1 when an
// input cannot be read or a file not written (one line naming the file, nothing written), 2 for a
// malformed command line.
int RunReportCommand(const std::vector<std::string>& args, drawing::PictureSession& pictures,
                     std::ostream& out, std::ostream& err);

extern const char* const kReportUsage;

// Takes --lang (ja or en; anything else is a batch::UsageError), --title or --author into `request`;
// false for any other option.
bool TakeReportOption(const Option& option, report::ReportRequest& request);

// Prints the written files as `report_html:` and `report_pdf:` lines.
void PrintReportFiles(std::ostream& out,
                      const std::pair<std::filesystem::path, std::filesystem::path>& files);

}  // namespace batch
