/*
 * Checks a beam geometry around a phantom and turns it into English text or into the parallel
 * engine's options. FindGeometryFault runs its tests in a fixed order and reports only the first
 * that fails. GeometryProblem turns that fault into a sentence, formatting distances with Cm.
 * GeometryArguments compares each distance with a default-constructed RunGeometry and emits only
 * those that differ.
 */
#include "results/run_geometry.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace frontend {
namespace {

std::string Cm(double v) {
    std::ostringstream text;
    // The stream's default format gives six significant digits, so 0.16 prints "0.16 cm" and 10000
    // prints "10000 cm". This is fine for messages but not for the exact digits GeometryArguments
    // needs.
    text << v << " cm";
    return text.str();
}

}  // namespace

double DetectorPlaneDepth(const RunGeometry& g, double exit_depth, bool with_grid) {
    // For example, an exit surface at 20 cm, a 10 cm gap and the grid put the detector plane at 20
    // + 10 + 0.16 = 30.16 cm.
    return exit_depth + g.air_gap_cm + (with_grid ? kGridHeightCm : 0.0);
}

GeometryFault FindGeometryFault(const RunGeometry& g, double depth, bool with_grid) {
    // Each distance is checked for finiteness first, because a NaN compares false with <= 0 and
    // would slip through the sign test.
    if (!std::isfinite(g.sid_cm) || g.sid_cm <= 0) return GeometryFault::Sid;
    if (!std::isfinite(g.air_gap_cm) || g.air_gap_cm < 0) return GeometryFault::AirGap;
    if (!std::isfinite(g.grid_focus_cm) || g.grid_focus_cm < 0) return GeometryFault::GridFocus;
    if (g.grid_focus_cm > 0 && !with_grid) return GeometryFault::FocusWithoutGrid;
    // This test is reached only with the grid, since a focus without it returned above. For
    // example, a focus of 0.1 cm is ≤ 0.16 and lies inside the strips.
    if (g.grid_focus_cm > 0 && g.grid_focus_cm <= kGridHeightCm) return GeometryFault::FocusInsideGrid;
    // The comparison is strict. For example, SID 100, depth 20, gap 80 and no grid gives 100 >=
    // 100, which is DoesNotFit: the detector plane may not reach the focal spot.
    if (DetectorPlaneDepth(g, depth, with_grid) >= g.sid_cm) return GeometryFault::DoesNotFit;
    return GeometryFault::None;
}

std::optional<std::string> GeometryProblem(const RunGeometry& g, double depth, bool with_grid) {
    switch (FindGeometryFault(g, depth, with_grid)) {
        case GeometryFault::None:
            return std::nullopt;
        case GeometryFault::Sid:
            return "the SID must be a positive distance, not " + Cm(g.sid_cm);
        case GeometryFault::AirGap:
            return "the air gap must be 0 or a positive distance, not " + Cm(g.air_gap_cm);
        case GeometryFault::GridFocus:
            return "the grid's focal distance must be 0 (parallel strips) or positive, not " +
                   Cm(g.grid_focus_cm);
        case GeometryFault::FocusWithoutGrid:
            return "a grid focus needs the grid";
        case GeometryFault::FocusInsideGrid:
            return "the grid's focal distance (" + Cm(g.grid_focus_cm) + ") must lie beyond its strips (" +
                   Cm(kGridHeightCm) + ")";
        case GeometryFault::DoesNotFit:
            // DoesNotFit leaves the switch for the longer sentence below, which names the grid
            // only when it is used. For example: "the phantom (20 cm) and the air gap (80 cm) do
            // not fit inside the SID (100 cm)".
            break;
    }
    return "the phantom (" + Cm(depth) + (with_grid ? "), the air gap (" : ") and the air gap (") +
           Cm(g.air_gap_cm) + ")" + (with_grid ? " and the grid (" + Cm(kGridHeightCm) + ")" : "") +
           " do not fit inside the SID (" + Cm(g.sid_cm) + ")";
}

std::vector<std::string> GeometryArguments(const RunGeometry& g) {
    const auto text = [](double cm) {
        char digits[32];
        // As many digits as give the same double back.
        std::snprintf(digits, sizeof digits, "%.17g", cm);
        return std::string(digits);
    };
    // The defaults of RunGeometry are the fixed geometry the comparisons below measure against.
    const RunGeometry fixed;
    std::vector<std::string> arguments;
    // The comparisons are exact. For example, SID 150 with no gap and no focus gives only
    // {"--sid", "150"}, and the fixed geometry gives no options at all.
    if (g.sid_cm != fixed.sid_cm) arguments.insert(arguments.end(), {"--sid", text(g.sid_cm)});
    if (g.air_gap_cm != fixed.air_gap_cm) arguments.insert(arguments.end(), {"--air-gap", text(g.air_gap_cm)});
    if (g.grid_focus_cm != fixed.grid_focus_cm)
        arguments.insert(arguments.end(), {"--grid-focus", text(g.grid_focus_cm)});
    return arguments;
}

}  // namespace frontend
