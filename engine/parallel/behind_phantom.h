#pragma once

#include "results/run_geometry.h"

// The space between the phantom's exit surface and the detector when the run has one of its own (an air
// gap, strips that aim at the focal spot): its depths and the grid's strips as the photon's tracer uses
// them (ParallelHistory::cross_behind_phantom).
namespace engine::parallel {

struct BehindPhantom {
    double exit_depth;  // cm, the phantom's exit surface, where the photon stands on entry
    double grid_top;    // cm, the grid's upper surface; the detector plane without a grid
    double detector;    // cm, the detector plane, the grid's lower surface
    bool with_grid;
    // Strip boundary b (its x on the detector plane) leans as x = b + (b - axis_x) * inverse_focus *
    // (y - detector): a plane through the line the strips aim at; 0 for parallel strips.
    double axis_x;
    double inverse_focus;

    BehindPhantom(const frontend::RunGeometry& g, double exit, bool grid, double beam_axis_x);

    // Where boundary b stands at depth y.
    double boundary_x(double b, double y) const { return b + (b - axis_x) * inverse_focus * (y - detector); }
    // The boundary coordinate of the point (x, y): the x on the detector plane of the leaning plane
    // through it, which the strip boundaries are compared with.
    double strip_coordinate(double x, double y) const {
        return axis_x + (x - axis_x) / (1 + inverse_focus * (y - detector));
    }
};

}  // namespace engine::parallel
