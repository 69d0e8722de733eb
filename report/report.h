// report: the lab report of a result or a whole sweep, one HTML page and one PDF of the same content.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "drawing/pictures.h"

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
    std::string title;                           // of the title block; empty: "Lab report: NAME"
    std::string author;                          // the student's name; empty: none shown
};

// Whether this build can write reports (it cannot without the windowed programs' Qt).
bool ReportsAvailable();

// Does the work of `report` for a request; throws platform::InputError for an input that cannot be read and
// platform::OutputError for a file that cannot be written. Returns the page and the PDF, named after the
// input and the language (NAME_report_ja.html, NAME_report_en.pdf) so that the two languages sit side by
// side.
std::pair<std::filesystem::path, std::filesystem::path> MakeReport(const ReportRequest& request,
                                                                   drawing::PictureSession& pictures,
                                                                   std::ostream& err);

}  // namespace report
