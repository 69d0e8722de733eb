#pragma once

#include <optional>
#include <string>
#include <vector>

// Where the focal spot, the phantom, the grid and the detector stand along the beam. The fixed geometry
// puts the focal spot 100 m from the detector, the detector against the phantom (or against the grid,
// which lies against the phantom) and the grid's strips parallel; a radiographic unit has the focal spot
// 100 to 180 cm away, often an air gap behind the patient, and a grid whose strips aim at the focal spot.
// The parallel engine runs either; the batch tool and the windows check a geometry before they order it,
// and the side tallies keep it for the figures.
namespace frontend {

struct RunGeometry {
    static constexpr double kFixedSidCm = 10000.0;

    double sid_cm = kFixedSidCm;  // focal spot to detector plane; the field is defined in that plane
    double air_gap_cm = 0;        // phantom's exit surface to the grid (with one) or to the detector
    double grid_focus_cm = 0;     // detector plane (the grid's lower surface) to the line the strips aim
                                  // at; 0: parallel strips

    bool is_fixed() const { return sid_cm == kFixedSidCm && air_gap_cm == 0 && grid_focus_cm == 0; }
    // Whether there is space between the phantom's exit surface and what lies behind it in the fixed
    // geometry: an air gap, or strips that lean.
    bool has_space_behind_phantom() const { return air_gap_cm > 0 || grid_focus_cm > 0; }
};

// Height of the grid's strips, cm.
inline constexpr double kGridHeightCm = 0.16;

// Depth (cm from the entrance surface) of the detector plane behind an exit surface at `exit_depth`.
double DetectorPlaneDepth(const RunGeometry& g, double exit_depth, bool with_grid);

// What is wrong with a geometry around a phantom `depth` cm deep, with or without the grid: a distance
// that is negative (or not a number), a focus without a grid or inside its strips, or a phantom, gap and
// grid that do not fit between the focal spot and the detector.
enum class GeometryFault { None, Sid, AirGap, GridFocus, FocusWithoutGrid, FocusInsideGrid, DoesNotFit };
GeometryFault FindGeometryFault(const RunGeometry& g, double depth, bool with_grid);

// The same in one line of English, for the batch tool and the engine; nothing when the geometry is sound.
std::optional<std::string> GeometryProblem(const RunGeometry& g, double depth, bool with_grid);

// The parallel engine's options for the geometry: only the values that are not the fixed geometry's, so a
// run in the fixed geometry starts as it always has.
std::vector<std::string> GeometryArguments(const RunGeometry& g);

}  // namespace frontend
