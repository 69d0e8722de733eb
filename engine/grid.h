#pragma once

#include "engine/phantom.h"

// The anti-scatter grid of the grid build: one more depth layer of 3200 lead and aluminium strips behind
// the phantom's exit surface, crossed by the same cell walk (grid_impl.h switches the walk to it).
namespace engine::grid {

inline const float grid_plane_bound[2] = {0.0f, 40.0f};

// Switches the tracker to the grid for the reference engine's photon standing on the exit surface.
void enter_grid();

// Index of the grid layer, one below the phantom's last.
inline int grid_layer() { return phantom::layer_count + 1; }

// Depths of the grid's upper surface (the phantom's exit surface) and lower surface (the detector plane),
// as the running sums of the layers that the tracker crosses.
inline float grid_upper_surface() { return phantom::layer_bound[phantom::layer_count]; }
inline float grid_lower_surface() { return phantom::layer_bound[grid_layer()]; }

}  // namespace engine::grid
