/*
 * Binds the grid entry to the reference engine's single history context.
 */
#include "engine/grid.h"

#include "engine/exact_history.h"
#include "engine/tracking_impl.h"

namespace engine::grid {

void enter_grid() { enter_grid(exact_history); }

}  // namespace engine::grid
