// The parallel engine's walk through the cells against the reference engine's: from the same starts, the
// same flights end in the same cells at the same points, and photons leave by the same faces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/parallel/length_walk.h"
#include "engine/phantom.h"
#include "engine/tracking_impl.h"
#include "engine_fixture.h"
#include "walk_probe.h"

namespace {

using namespace engine;
using testsupport::march_in_double;
using testsupport::MarchEnd;
using testsupport::WalkProbe;

// cm of water per cm for air, water, lung and bone: unlike one another, so that a flight's end shows the
// length it took in each cell.
constexpr float ratios[] = {0, 0.01f, 1.0f, 0.3f, 2.5f, 40.0f, 3.0f};

WalkProbe probe_at(float x, float y, float z, float cos_t, float sin_t, float cos_p, float sin_p,
                   float left) {
    return testsupport::probe_at(x, y, z, cos_t, sin_t, cos_p, sin_p, left, ratios);
}

// The reference engine's walk on the probe, as its flight calls it: the code or 0, or -1 where the photon
// has entered the grid (the walk then goes on through the strips).
int exact_walk(WalkProbe& p) {
    const float xe = p.photon_x + p.sin_theta * p.cos_phi * p.path_left;
    const float ye = p.photon_y + p.cos_theta * p.path_left;
    const float ze = p.photon_z + p.sin_theta * p.sin_phi * p.path_left;
    const int code = tracking::walk::carry_photon(p, tracking::walk::flight_line(p, xe, ye, ze));
    return p.has_left && p.face == Face::Exit && grid_build ? -1 : code;
}

// Whether t lies within `near` of one of the boundaries, where rounding may put the two walks' ends in
// neighbouring cells.
bool near_boundary(float t, const float* bound, int n, float near) {
    for (int i = 0; i <= n; ++i)
        if (std::fabs(t - bound[i]) < near) return true;
    return false;
}

// The flight's end by the independent march, at the cells' own attenuation.
MarchEnd march_in_cells(const WalkProbe& p, double stop) {
    return march_in_double(p, stop,
                           [](int ix, int iy, int iz) { return ratios[phantom::voxel_code[ix][iz][iy]]; });
}

class LengthWalk : public testing::TestWithParam<int> {};

TEST_P(LengthWalk, EndsWhereTheExactWalkEnds) {
    testsupport::EngineWorkDir dir;
    dir.write_conditions(GetParam(), 20.0, 34.0, grid_build ? 1 : 0, 100);
    phantom::load_run_conditions();
    phantom::load_phantom();
    layer_runs.build();
    const float depth = phantom::layer_bound[phantom::layer_count];
    constexpr float near = 5e-4f;  // cm: the exact walk's rounding over flights of tens of cm

    std::mt19937 random(GetParam());
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    int flights = 0, inside = 0, leaving[3] = {}, near_ends = 0;
    for (; flights < 40000; ++flights) {
        // Four flights in ten along the beam either way, across it (the depth kept) or in the x-y plane (z
        // kept): lines that keep coordinates.
        const int kind = flights % 10;
        const float cos_t = kind == 0 ? 1.0f : kind == 1 ? -1.0f : kind == 2 ? 0.0f : 2 * u(random) - 1;
        const float sin_t = std::sqrt(std::fmax(0.0f, 1 - cos_t * cos_t));
        const float phi = 6.2831853f * u(random);
        const float cos_p = kind == 3 ? 1.0f : std::cos(phi), sin_p = kind == 3 ? 0.0f : std::sin(phi);
        WalkProbe exact = probe_at(40 * u(random), depth * u(random), 40 * u(random), cos_t, sin_t, cos_p,
                                   sin_p, -std::log(1 - u(random)) * 8);
        WalkProbe fast = exact;
        const WalkProbe start = exact;
        const int exact_code = exact_walk(exact);
        const int fast_code = tracking::walk::walk_by_lengths(fast);

        ASSERT_EQ(fast.has_left, exact.has_left) << "flight " << flights;
        if (exact.has_left) {
            ASSERT_EQ(fast.face, exact.face) << "flight " << flights;
            ++leaving[static_cast<int>(exact.face)];
            if (exact.face != Face::Exit) continue;
            const MarchEnd expected = march_in_cells(start, (depth - start.photon_y) / start.cos_theta);
            EXPECT_NEAR(fast.at_x, expected.x, 2e-5) << "flight " << flights;
            EXPECT_EQ(fast.at_y, exact.at_y) << "flight " << flights;
            EXPECT_NEAR(fast.at_z, expected.z, 2e-5) << "flight " << flights;
            EXPECT_NEAR(fast.left_then, expected.left, 2e-5 * (1 + expected.left)) << "flight " << flights;
            if (!grid_build) {
                EXPECT_EQ(fast.scored, exact.scored) << "flight " << flights;
            }
            EXPECT_EQ(fast_code, grid_build ? -1 : 0);
            continue;
        }
        ++inside;
        // The optical depth left is rounded in cm of water, to some steps of 2^-24 of the flight's: in air a
        // rounding step is a hundred times as long. The exact walk's end is off by up to some 10^-4 cm (its
        // crossing points come from the line's slopes); the new walk's must be closer.
        const float scale = std::fmax(1.0f, 0.1f / ratios[exact_code]);
        const double off = 1e-5 + 5e-7 * start.path_left / ratios[exact_code];
        const MarchEnd expected = march_in_cells(start, 1e30);
        EXPECT_NEAR(fast.photon_x, expected.x, off) << "flight " << flights;
        EXPECT_NEAR(fast.photon_y, expected.y, off) << "flight " << flights;
        EXPECT_NEAR(fast.photon_z, expected.z, off) << "flight " << flights;
        const float end_near = near * scale;
        if (near_boundary(exact.photon_x, phantom::col_bound, phantom::col_count, end_near) ||
            near_boundary(exact.photon_y, phantom::layer_bound, phantom::layer_count, end_near) ||
            near_boundary(exact.photon_z, phantom::plane_bound, phantom::plane_count, end_near)) {
            ++near_ends;
            continue;
        }
        EXPECT_EQ(fast_code, exact_code) << "flight " << flights;
        EXPECT_EQ(fast.cur_ix, exact.cur_ix) << "flight " << flights;
        EXPECT_EQ(fast.cur_iz, exact.cur_iz) << "flight " << flights;
        EXPECT_EQ(fast.cur_iy, exact.cur_iy) << "flight " << flights;
        if (HasFailure()) break;
    }
    // Enough of every kind of end to mean something, and few too near a boundary to compare cells.
    EXPECT_GT(inside, flights / 5);
    for (int f = 0; f < 3; ++f) EXPECT_GT(leaving[f], flights / 50) << "face " << f;
    EXPECT_LT(near_ends, flights / 200);
}

// Bone-lung (one bone rod, lung, air beside the water) and the chest (bone spread through the body).
INSTANTIATE_TEST_SUITE_P(Phantoms, LengthWalk, testing::Values(2, 3),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == 2 ? "BoneLung" : "Chest";
                         });

}  // namespace
