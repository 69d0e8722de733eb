#include "engine/grid.h"

#include <algorithm>

#include "engine/phantom.h"
#include "engine/photon.h"
#include "engine/tracking.h"

namespace engine::grid {

int grid_layer() { return phantom::layer_count + 1; }

float grid_upper_surface() { return phantom::layer_bound[phantom::layer_count]; }

float grid_lower_surface() { return phantom::layer_bound[grid_layer()]; }

void enter_grid() {
    using namespace photon;
    in_grid = 1;
    track_col_bound = phantom::strip_bound;
    track_col_count = phantom::grid_strips;
    track_plane_bound = grid_plane_bound;
    track_plane_count = 1;
    // The detector plane lies against the grid's lower surface, which follows the phantom's layers (the
    // thickness line does not set the depth of the fixed phantoms); every later emission of the run uses
    // this depth too.
    phantom::phantom_depth = grid_lower_surface();
    track_layer_count = grid_layer();
    // Strips repeat every 0.025 cm, two to a period: the strip index is near 80 x.
    const int guess = static_cast<int>(std::clamp(photon_x, 0.0f, phantom::phantom_width_x) * 80.0f) + 1;
    cur_ix = tracking::cell_search_from(photon_x, phantom::strip_bound, phantom::grid_strips, guess);
    cur_iz = 1;
    cur_iy = grid_layer();
    tracking::set_grid_attenuation();
}

}  // namespace engine::grid
