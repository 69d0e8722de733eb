// Delta tracking by blocks: the blocks each phantom is cut into, flights carried across the blocks' faces
// as a march along the line in double precision carries them, and a narrow beam through the bone rod
// against its transmission from the composition data.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "composition_table.h"
#include "engine/materials.h"
#include "engine/parallel/delta_tracking.h"
#include "engine/parallel/majorant_blocks.h"
#include "engine/phantom.h"
#include "engine_fixture.h"
#include "walk_probe.h"

namespace {

using namespace engine;
using testsupport::march_in_double;
using testsupport::MarchEnd;
using testsupport::WalkProbe;

// Sets up phantom_type and its blocks.
void load(testsupport::EngineWorkDir& dir, int phantom_type) {
    dir.write_conditions(phantom_type, 20.0, 34.0, grid_build ? 1 : 0, 100);
    phantom::load_run_conditions();
    phantom::load_phantom();
    majorant_blocks.build();
}

// The layer of the bone-lung phantom's middle column of rod (column 3, 9 to 15 cm) that holds bone.
int rod_layer() {
    for (int iy = 1; iy <= phantom::layer_count; ++iy)
        if (phantom::voxel_code[3][2][iy] == 4) return iy;
    return 0;
}

TEST(MajorantBlocks, CutEachPhantomAsItsBoneLies) {
    testsupport::EngineWorkDir dir;
    load(dir, 1);
    EXPECT_TRUE(majorant_blocks.chosen());
    EXPECT_TRUE(majorant_blocks.one_block());

    load(dir, 2);
    EXPECT_TRUE(majorant_blocks.chosen());
    EXPECT_FALSE(majorant_blocks.one_block());
    EXPECT_FALSE(majorant_blocks.across_planes()) << "the rod runs along z: slabs across the columns";
    const int iy = rod_layer();
    ASSERT_GT(iy, 0);
    const MajorantBlocks::Block& rod = majorant_blocks.block(majorant_blocks.slab_of(3), iy);
    EXPECT_TRUE(rod.holds_bone);
    EXPECT_EQ(rod.lower_across, 9.0f);
    EXPECT_EQ(rod.upper_across, 15.0f);
    EXPECT_EQ(rod.lower_depth, 8.0f);
    EXPECT_EQ(rod.upper_depth, 12.0f);
    // The water in front of the rod, bounded by water and reaching to the entrance surface.
    const MajorantBlocks::Block& front = majorant_blocks.block(majorant_blocks.slab_of(3), 1);
    EXPECT_FALSE(front.holds_bone);
    EXPECT_EQ(front.upper_depth, 8.0f);
    EXPECT_EQ(front.lower_depth, -std::numeric_limits<float>::infinity());
    EXPECT_EQ(front.densest_water_made, 2);
    // The lungs' columns and the water beside them: one block to the side face, bounded by water.
    const MajorantBlocks::Block& lungs = majorant_blocks.block(majorant_blocks.slab_of(5), iy);
    EXPECT_FALSE(lungs.holds_bone);
    EXPECT_EQ(lungs.lower_across, 15.0f);
    EXPECT_EQ(lungs.upper_across, std::numeric_limits<float>::infinity());
    EXPECT_EQ(lungs.upper_depth, std::numeric_limits<float>::infinity());
    EXPECT_EQ(lungs.densest_water_made, 2);

    load(dir, 3);
    EXPECT_FALSE(majorant_blocks.chosen()) << "the chest's ribs would fill its bone blocks with water";
}

// cm of water per cm for air, water, lung and bone: unlike one another, so that a flight's end shows the
// length it took in each block.
constexpr float ratios[] = {0, 0.01f, 1.0f, 0.3f, 2.5f, 40.0f, 3.0f};

// Where a flight ends when every tentative collision is a real one: the independent march at each cell's
// block's bound.
MarchEnd march_bounds(const WalkProbe& p, double stop) {
    return march_in_double(p, stop, [](int ix, int iy, int iz) {
        const int slab = majorant_blocks.slab_of(majorant_blocks.across_planes() ? iz : ix);
        return static_cast<double>(MajorantBlocks::bound(majorant_blocks.block(slab, iy), ratios));
    });
}

// cm along the line from the probe to where it leaves the box, and by which face.
double leaves_box_at(const WalkProbe& p, Face& face) {
    const double d[3] = {static_cast<double>(p.sin_theta) * p.cos_phi, p.cos_theta,
                         static_cast<double>(p.sin_theta) * p.sin_phi};
    const double o[3] = {p.photon_x, p.photon_y, p.photon_z};
    const double high[3] = {phantom::phantom_width_x, phantom::layer_bound[phantom::layer_count],
                            phantom::phantom_width_z};
    double first = std::numeric_limits<double>::infinity();
    for (int a = 0; a < 3; ++a) {
        if (d[a] == 0) continue;
        const double t = ((d[a] > 0 ? high[a] : 0) - o[a]) / d[a];
        if (t < first) {
            first = t;
            face = a != 1 ? Face::Sides : d[a] > 0 ? Face::Exit : Face::Entrance;
        }
    }
    return first;
}

// The flight of the probe by the blocks of the phantom set up, along their axis.
int fly_by_blocks(WalkProbe& p) {
    return majorant_blocks.across_planes() ? tracking::walk::delta_steps<true, true>(p)
                                           : tracking::walk::delta_steps<true, false>(p);
}

bool near_boundary(double t, const float* bound, int n) {
    for (int i = 0; i <= n; ++i)
        if (std::fabs(t - bound[i]) < 1e-4) return true;
    return false;
}

class BlockFaces : public testing::TestWithParam<int> {};

// Random flights through the blocks of the bone-lung phantom and of the chest (cut into blocks here,
// though its runs walk its cells), every tentative collision made real, so that a flight ends where the
// bounds along it add up to its optical depth: across every face it passes, the depth it has left must
// carry over as the march carries it.
TEST_P(BlockFaces, FlightsEndWhereTheMarchEnds) {
    testsupport::EngineWorkDir dir;
    load(dir, GetParam());
    const float depth = phantom::layer_bound[phantom::layer_count];
    std::mt19937 random(GetParam());
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    int flights = 0, inside = 0, leaving[3] = {}, near_ends = 0;
    for (; flights < 40000; ++flights) {
        // One flight in five along the beam, the others in every direction.
        const float cos_t = flights % 5 == 0 ? 1.0f : 2 * u(random) - 1;
        const float sin_t = std::sqrt(std::fmax(0.0f, 1 - cos_t * cos_t));
        const float phi = 6.2831853f * u(random);
        WalkProbe p =
            testsupport::probe_at(40 * u(random), depth * u(random), 40 * u(random), cos_t, sin_t,
                                  std::cos(phi), std::sin(phi), -std::log(1 - u(random)) * 8, ratios);
        const WalkProbe start = p;
        const int code = fly_by_blocks(p);
        Face face = Face::Sides;
        const double box_end = leaves_box_at(start, face);
        const MarchEnd expected = march_bounds(start, box_end);
        if (expected.left > 0) {
            ASSERT_TRUE(p.has_left) << "flight " << flights;
            ASSERT_EQ(p.face, face) << "flight " << flights;
            ++leaving[static_cast<int>(face)];
            if (face != Face::Exit) continue;
            EXPECT_NEAR(p.at_x, expected.x, 1e-4) << "flight " << flights;
            EXPECT_NEAR(p.at_z, expected.z, 1e-4) << "flight " << flights;
            EXPECT_NEAR(p.left_then, expected.left, 1e-4 * (1 + expected.left)) << "flight " << flights;
            EXPECT_EQ(code, grid_build ? -1 : 0);
            continue;
        }
        ASSERT_FALSE(p.has_left) << "flight " << flights;
        ++inside;
        EXPECT_NEAR(p.photon_x, expected.x, 1e-4) << "flight " << flights;
        EXPECT_NEAR(p.photon_y, expected.y, 1e-4) << "flight " << flights;
        EXPECT_NEAR(p.photon_z, expected.z, 1e-4) << "flight " << flights;
        if (near_boundary(expected.x, phantom::col_bound, phantom::col_count) ||
            near_boundary(expected.y, phantom::layer_bound, phantom::layer_count) ||
            near_boundary(expected.z, phantom::plane_bound, phantom::plane_count)) {
            ++near_ends;
            continue;
        }
        const int ix = tracking::cell_search_from(static_cast<float>(expected.x), phantom::col_bound,
                                                  phantom::col_count, 1);
        const int iy = tracking::cell_search_from(static_cast<float>(expected.y), phantom::layer_bound,
                                                  phantom::layer_count, 1);
        const int iz = tracking::cell_search_from(static_cast<float>(expected.z), phantom::plane_bound,
                                                  phantom::plane_count, 1);
        EXPECT_EQ(code, phantom::voxel_code[ix][iz][iy]) << "flight " << flights;
        EXPECT_EQ(p.cur_ix, ix) << "flight " << flights;
        EXPECT_EQ(p.cur_iy, iy) << "flight " << flights;
        EXPECT_EQ(p.cur_iz, iz) << "flight " << flights;
        if (HasFailure()) break;
    }
    EXPECT_GT(inside, flights / 5);
    for (int f = 0; f < 3; ++f) EXPECT_GT(leaving[f], flights / 50) << "face " << f;
    EXPECT_LT(near_ends, flights / 200);
}

INSTANTIATE_TEST_SUITE_P(Phantoms, BlockFaces, testing::Values(2, 3),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == 2 ? "BoneLung" : "Chest";
                         });

// A narrow beam of 100 keV photons slanting through the water in front of the rod, the rod and the water
// behind it, across both faces of the rod's slab and both of its band: the fraction that crosses the
// phantom without a real collision against exp(-mu t), mu from the composition data and t from the line's
// lengths in each material, within 4 standard deviations of the count.
TEST(MajorantBlocks, NarrowBeamThroughTheRodAsTheCompositionDataGive) {
    testsupport::EngineWorkDir dir;
    load(dir, 2);
    const float energy = 100.0f;
    const std::string data = SHADOWBENCH_DATA_DIR;
    const double mu_water = testsupport::CompositionTable(data + "/Water.mix").mu_rho(energy);
    const double mu_bone =
        testsupport::CompositionTable(data + "/Bone-ICRU.mix").mu_rho(energy) * materials::code_density[4];
    // From (6, 0.001, 20) toward (18, 20, 20): in the rod's slab from x = 9 to 15, the rod from y = 8 to 12.
    const double dx = 12, dy = 20 - 0.001, length = std::hypot(dx, dy);
    const double in_bone = 4 * length / dy;
    const double fraction = std::exp(-(mu_water * (length - in_bone) + mu_bone * in_bone));

    float ratio_by_code[7] = {};
    for (int q = 1; q <= 3; ++q) ratio_by_code[q] = materials::code_density[q];
    ratio_by_code[4] = static_cast<float>(mu_bone / mu_water);
    std::mt19937_64 random(7);
    const int photons = 400000;
    int crossed = 0;
    for (int k = 0; k < photons; ++k) {
        WalkProbe p = testsupport::probe_at(6.0f, 0.001f, 20.0f, static_cast<float>(dy / length),
                                            static_cast<float>(dx / length), 1.0f, 0.0f, 0, ratio_by_code);
        p.photon_energy = p.bone_attenuation_energy = energy;
        p.mu_w = static_cast<float>(mu_water);
        p.random = &random;
        p.path_left = p.draw_path_optical_depth() / p.mu_w;
        fly_by_blocks(p);
        crossed += p.has_left && p.face == Face::Exit;
    }
    const double expected = photons * fraction;
    EXPECT_NEAR(crossed, expected, 4 * std::sqrt(expected * (1 - fraction))) << "transmission " << fraction;
}

}  // namespace
