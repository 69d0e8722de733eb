#include "engine/parallel/majorant_blocks.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "engine/materials.h"

namespace engine {

namespace {

// The largest share of the phantom's volume that cells beside bone inside the bone blocks may take for
// the blocks to be chosen.
constexpr double largest_share_beside_bone = 0.05;

constexpr float infinity = std::numeric_limits<float>::infinity();

// Bit q set: code q is held.
using Codes = std::uint8_t;

bool has_bone(Codes held) {
    return (held >> MajorantBlocks::bone_code) & 1u;
}

// The densest of the codes made of water that are held; water when none is.
std::uint8_t densest_water_made(Codes held) {
    std::uint8_t densest = 2;
    float density = 0;
    for (int q = 1; q < MajorantBlocks::bone_code; ++q)
        if ((held >> q) & 1u && materials::code_density[q] > density)
            density = materials::code_density[q], densest = static_cast<std::uint8_t>(q);
    return densest;
}

}  // namespace

// The blocks with slabs along one axis: each run of columns (or planes) that all hold bone, or all hold
// none, is a slab, and each run of its layers that holds bone, or holds none, a band.
struct MajorantBlocks::Cut {
    bool across_planes;
    int count = 0;
    int first_cell[max_cells + 2] = {};  // of each slab; one past the last for slab `count`
    float faces[max_cells + 2] = {};
    std::uint8_t slab_of_cell[max_cells + 2] = {};
    Block blocks[max_cells + 1][phantom::max_layers + 2] = {};
    double volume_beside_bone = 0;  // cm^3 of cells not bone inside the bone blocks

    explicit Cut(bool planes) : across_planes(planes) {
        using namespace phantom;
        const int n = planes ? plane_count : col_count;
        const float* bound = planes ? plane_bound : col_bound;
        for (int i = 1; i <= n; ++i) {
            if (i == 1 ||
                has_bone(held_in(i, i, 1, layer_count)) != has_bone(held_in(i - 1, i - 1, 1, layer_count))) {
                faces[count] = bound[i - 1];
                first_cell[count++] = i;
            }
            slab_of_cell[i] = static_cast<std::uint8_t>(count - 1);
        }
        first_cell[count] = n + 1;
        faces[0] = -infinity;
        faces[count] = infinity;
        for (int s = 0; s < count; ++s) cut_into_bands(s);
    }

    // The codes held by cells first..last on the slabs' axis, layers from..to.
    Codes held_in(int first, int last, int from, int to) const {
        using namespace phantom;
        Codes held = 0;
        for (int i = first; i <= last; ++i)
            for (int j = 1; j <= (across_planes ? col_count : plane_count); ++j)
                for (int iy = from; iy <= to; ++iy)
                    held |= static_cast<Codes>(
                        1u << (across_planes ? voxel_code[j][i][iy] : voxel_code[i][j][iy]));
        return held;
    }

    // cm^3 of the cells first..last on the slabs' axis, layers from..to, that are not bone.
    double volume_not_bone(int first, int last, int from, int to) const {
        using namespace phantom;
        double volume = 0;
        for (int i = first; i <= last; ++i)
            for (int j = 1; j <= (across_planes ? col_count : plane_count); ++j)
                for (int iy = from; iy <= to; ++iy) {
                    const bool bone =
                        (across_planes ? voxel_code[j][i][iy] : voxel_code[i][j][iy]) == bone_code;
                    if (!bone)
                        volume += static_cast<double>(across_planes ? plane_width[i] * col_width[j]
                                                                    : col_width[i] * plane_width[j]) *
                                  layer_thickness[iy];
                }
        return volume;
    }

    void cut_into_bands(int s) {
        using namespace phantom;
        const int first = first_cell[s], last = first_cell[s + 1] - 1;
        for (int from = 1; from <= layer_count;) {
            const bool bone = has_bone(held_in(first, last, from, from));
            int to = from;
            while (to < layer_count && has_bone(held_in(first, last, to + 1, to + 1)) == bone) ++to;
            const Codes held = held_in(first, last, from, to);
            const Block b{faces[s],
                          faces[s + 1],
                          from == 1 ? -infinity : layer_bound[from - 1],
                          to == layer_count ? infinity : layer_bound[to],
                          static_cast<std::uint8_t>(s),
                          static_cast<std::uint8_t>(from),
                          static_cast<std::uint8_t>(to),
                          bone,
                          densest_water_made(held)};
            for (int iy = from; iy <= to; ++iy) blocks[s][iy] = b;
            if (bone) volume_beside_bone += volume_not_bone(first, last, from, to);
            from = to + 1;
        }
    }
};

void MajorantBlocks::take(const Cut& cut) {
    across_planes_ = cut.across_planes;
    std::copy(std::begin(cut.slab_of_cell), std::end(cut.slab_of_cell), slab_of_cell_);
    for (int s = 0; s <= max_cells; ++s)
        std::copy(std::begin(cut.blocks[s]), std::end(cut.blocks[s]), blocks_[s]);
}

void MajorantBlocks::build() {
    using namespace phantom;
    const auto across_columns = std::make_unique<Cut>(false), across_planes = std::make_unique<Cut>(true);
    const Cut& best = across_planes->volume_beside_bone < across_columns->volume_beside_bone
                          ? *across_planes
                          : *across_columns;
    take(best);
    one_block_ = best.count == 1 && blocks_[0][1].last_layer == layer_count && !blocks_[0][1].holds_bone;
    const double volume = static_cast<double>(phantom_width_x) * phantom_width_z * layer_bound[layer_count];
    chosen_ = best.volume_beside_bone <= largest_share_beside_bone * volume;
}

}  // namespace engine
