#include <stdexcept>

#include "report.h"

// Without the windowed programs there is no Qt to draw and print with.
namespace report {

bool ReportsAvailable() {
    return false;
}

std::pair<std::filesystem::path, std::filesystem::path> MakeReport(const ReportRequest&,
                                                                   drawing::PictureSession&, std::ostream&) {
    throw std::runtime_error("this build writes no reports (built without the windowed programs)");
}

}  // namespace report
