#pragma once

#include <algorithm>

#include "engine/attenuation_impl.h"
#include "engine/grid.h"
#include "engine/phantom.h"
#include "engine/tracking.h"

namespace engine::grid {

// Switches the tracker to the grid for a photon standing on the exit surface.
template <class History>
void enter_grid(History& h) {
    h.in_grid = 1;
    h.track_col_bound = phantom::strip_bound;
    h.track_col_count = phantom::grid_strips;
    h.track_plane_bound = grid_plane_bound;
    h.track_plane_count = 1;
    // The detector plane lies against the grid's lower surface, which follows the phantom's layers (the
    // thickness line does not set the depth of the fixed phantoms); every later emission of the run uses
    // this depth too.
    h.detector_depth() = grid_lower_surface();
    h.track_layer_count = grid_layer();
    // Strips repeat every 0.025 cm, two to a period: the strip index is near 80 x.
    const int guess = static_cast<int>(std::clamp(h.photon_x, 0.0f, phantom::phantom_width_x) * 80.0f) + 1;
    h.cur_ix = tracking::cell_search_from(h.photon_x, phantom::strip_bound, phantom::grid_strips, guess);
    h.cur_iz = 1;
    h.cur_iy = grid_layer();
    tracking::walk::set_grid_attenuation(h);
}

}  // namespace engine::grid
