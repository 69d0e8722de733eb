#pragma once

#include <filesystem>

#include "report_content.h"

namespace report {

// Writes the page (pictures as data: URIs, nothing outside it) and the PDF of the same content (A4, fonts
// embedded). Both are written to temporary files beside their targets and put in place only when both are
// whole; throws platform::OutputError naming a file that cannot be written, leaving the earlier files.
void WriteReportFiles(const ReportContent& content, Lang lang, const std::filesystem::path& html,
                      const std::filesystem::path& pdf);

}  // namespace report
