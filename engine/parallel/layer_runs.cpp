#include "engine/parallel/layer_runs.h"

namespace engine {

void LayerRuns::build() {
    using namespace phantom;
    for (int ix = 1; ix <= col_count; ++ix)
        for (int iz = 1; iz <= plane_count; ++iz) {
            // The border's codes (0 before the entrance, the exit code after the last layer) are no tissue's,
            // so no run reaches past the phantom.
            const int column = walk_cell(ix, iz, 0);
            for (int iy = 1; iy <= layer_count; ++iy) {
                const bool starts = walk_code[column + iy] != walk_code[column + iy - 1];
                first_[column + iy] = static_cast<std::uint8_t>(starts ? iy : first_[column + iy - 1]);
            }
            for (int iy = layer_count; iy >= 1; --iy) {
                const bool ends = walk_code[column + iy] != walk_code[column + iy + 1];
                last_[column + iy] = static_cast<std::uint8_t>(ends ? iy : last_[column + iy + 1]);
            }
        }
}

}  // namespace engine
