#include "results/run_geometry.h"

#include <cmath>
#include <sstream>

namespace frontend {
namespace {

std::string Cm(double v) {
    std::ostringstream text;
    text << v << " cm";
    return text.str();
}

}  // namespace

double DetectorPlaneDepth(const RunGeometry& g, double exit_depth, bool with_grid) {
    return exit_depth + g.air_gap_cm + (with_grid ? kGridHeightCm : 0.0);
}

std::optional<std::string> GeometryProblem(const RunGeometry& g, double depth, bool with_grid) {
    if (!std::isfinite(g.sid_cm) || g.sid_cm <= 0)
        return "the SID must be a positive distance, not " + Cm(g.sid_cm);
    if (!std::isfinite(g.air_gap_cm) || g.air_gap_cm < 0)
        return "the air gap must be 0 or a positive distance, not " + Cm(g.air_gap_cm);
    if (!std::isfinite(g.grid_focus_cm) || g.grid_focus_cm < 0)
        return "the grid's focal distance must be 0 (parallel strips) or positive, not " +
               Cm(g.grid_focus_cm);
    if (g.grid_focus_cm > 0 && !with_grid) return "a grid focus needs the grid";
    if (g.grid_focus_cm > 0 && g.grid_focus_cm <= kGridHeightCm)
        return "the grid's focal distance (" + Cm(g.grid_focus_cm) + ") must lie beyond its strips (" +
               Cm(kGridHeightCm) + ")";
    if (DetectorPlaneDepth(g, depth, with_grid) >= g.sid_cm)
        return "the phantom (" + Cm(depth) + (with_grid ? "), the air gap (" : ") and the air gap (") +
               Cm(g.air_gap_cm) + ")" + (with_grid ? " and the grid (" + Cm(kGridHeightCm) + ")" : "") +
               " do not fit inside the SID (" + Cm(g.sid_cm) + ")";
    return std::nullopt;
}

}  // namespace frontend
