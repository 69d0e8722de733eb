#pragma once

#include <cstdint>

#include "engine/phantom.h"

// The phantom cut into blocks for delta tracking with a bound of each block's own. Bone's attenuation is
// several times water's: as one bound for the whole phantom it would make most collisions in water virtual.
// So the phantom is cut across the beam into slabs, columns (or planes) that hold bone apart from those
// that hold none, and each slab along the depth into bands, layers that hold bone apart from those that
// hold none; a block is bounded by the densest of its codes. In a phantom without bone the one block is
// the whole phantom. Whether the blocks pay against the cell walk depends on how much else the bone blocks
// hold (see chosen()).
namespace engine {

class MajorantBlocks {
  public:
    // The faces of a block and what bounds it.
    struct Block {
        float lower_across, upper_across;  // cm; the slab's faces on its axis, infinite at the phantom's
        float lower_depth, upper_depth;    // cm; infinite at the entrance and exit surfaces
        std::uint8_t slab;
        std::uint8_t first_layer, last_layer;
        bool holds_bone;
        std::uint8_t densest_water_made;  // the densest of its codes made of water (code 2 when none)
    };

    // From the phantom set up: the axis whose bone blocks hold the least else, and the blocks along it.
    void build();

    // Whether delta tracking by blocks is chosen over the cell walk: when the cells beside bone inside the
    // bone blocks make up no more than a twentieth of the phantom's volume. Each of them costs virtual
    // collisions at bone's bound; the chest's ribs, spread over its width and depth, would fill its bone
    // blocks with them (three quarters of its volume), and it is walked cell by cell. The bone-lung
    // phantom's rod block holds 0.45 %, the air beside the rod.
    bool chosen() const { return chosen_; }

    // Whether the whole phantom is one block: no bone.
    bool one_block() const { return one_block_; }

    // Whether the slabs lie across the planes (along z) rather than across the columns (along x).
    bool across_planes() const { return across_planes_; }

    // The slab of column (or plane) i.
    int slab_of(int i) const { return slab_of_cell_[i]; }

    // The block of slab s that holds layer iy.
    const Block& block(int s, int iy) const { return blocks_[s][iy]; }

    // A block's bound, in cm of water per cm: the larger of bone's ratio (where it holds bone) and that of
    // the densest of its other codes, which are all made of water and so rank by density at every energy.
    static float bound(const Block& b, const float* ratio_by_code) {
        const float water_made = ratio_by_code[b.densest_water_made];
        return b.holds_bone && ratio_by_code[bone_code] > water_made ? ratio_by_code[bone_code] : water_made;
    }

    static constexpr int bone_code = 4;

  private:
    static constexpr int max_cells =
        phantom::max_cols > phantom::max_planes ? phantom::max_cols : phantom::max_planes;
    bool chosen_ = false;
    bool across_planes_ = false;
    bool one_block_ = true;
    std::uint8_t slab_of_cell_[max_cells + 2] = {};  // by column (or plane) 1..n
    Block blocks_[max_cells + 1][phantom::max_layers + 2] = {};

    struct Cut;
    void take(const Cut& cut);
};

// The blocks of the run's phantom, built with the attenuation table at the start of a run.
inline MajorantBlocks majorant_blocks;

}  // namespace engine
