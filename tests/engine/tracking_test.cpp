#include "engine/tracking.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/build_switch.h"
#include "engine/exact_history.h"
#include "engine/grid.h"
#include "engine/materials.h"
#include "engine/phantom.h"
#include "engine/rng.h"
#include "engine/tallies.h"
#include "engine_fixture.h"

namespace {

using namespace engine;
// The reference engine's photon, which the tracker's entry points follow.
ExactHistory& h = exact_history;
using testsupport::EngineWorkDir;

TEST(CellSearch, ACoordinateOnABoundaryBelongsToTheLowerCell) {
    const float bound[] = {0, 3, 37, 40};
    struct Case {
        float t;
        int cell;
    } cases[] = {{-1, 0}, {0, 0}, {1e-6f, 1}, {3, 1}, {std::nextafter(3.0f, 4.0f), 2}, {37, 2}, {40, 3}, {40.001f, 4}};
    for (const Case& c : cases) EXPECT_EQ(tracking::cell_search(c.t, bound, 3), c.cell) << c.t;
}

TEST(CellSearch, SteppingFromAnyGuessFindsTheSameCell) {
    const float bound[] = {0, 3, 9, 15, 15, 25, 31, 37, 40};  // a cell of zero width included
    for (float t : {-1.0f, 0.0f, 0.5f, 3.0f, 3.5f, 15.0f, 15.5f, 24.9f, 40.0f, 41.0f})
        for (int guess = -2; guess <= 11; ++guess)
            EXPECT_EQ(tracking::cell_search_from(t, bound, 8, guess), tracking::cell_search(t, bound, 8))
                << t << " from " << guess;
}

// A phantom loaded from the shipped water map, with every material given the same attenuation so that
// path_left is a length in cm.
class Flight : public testing::Test {
protected:
    void SetUp() override { load(20.0f); }

    void load(float thickness) {
        dir_.write_conditions(1, thickness, 34.0, 0, 100);
        phantom::load_run_conditions();
        phantom::load_phantom();
        tallies::clear_tallies();
        tracking::use_phantom_tables();
        for (float& mu : h.mu_by_code) mu = 0.2f;
        for (float& ratio : h.ratio_by_code) ratio = 1.0f;
        h.mu_w = 0.2f;
        h.scatter_class = 1;
        h.in_grid = 0;
    }

    // Places the photon with a direction and returns the code where a flight of `length` cm ends.
    int carry(float x, float y, float z, float cos_t, float sin_t, float cos_p, float sin_p, float length) {
        h.photon_x = x, h.photon_y = y, h.photon_z = z;
        h.cos_theta = cos_t, h.sin_theta = sin_t, h.cos_phi = cos_p, h.sin_phi = sin_p;
        h.cur_ix = tracking::cell_search(x, h.track_col_bound, h.track_col_count);
        h.cur_iz = tracking::cell_search(z, h.track_plane_bound, h.track_plane_count);
        h.cur_iy = tracking::cell_search(y, phantom::layer_bound, h.track_layer_count);
        h.path_left = length;
        float xe = x + sin_t * cos_p * length, ye = y + cos_t * length, ze = z + sin_t * sin_p * length;
        return tracking::carry_photon(tracking::flight_line(xe, ye, ze));
    }

    EngineWorkDir dir_;
};

TEST_F(Flight, EndingInTheStartingCellNeedsNoCrossing) {
    EXPECT_EQ(carry(20, 5, 20, 0.8f, 0.6f, 0.6f, 0.8f, 1.0f), 2);
    EXPECT_EQ(h.cur_iy, 2);
    EXPECT_FLOAT_EQ(h.photon_y, 5.8f);
}

TEST_F(Flight, EndOnAnUpperBoundaryStaysEndOnALowerBoundaryCrosses) {
    // Nearly along the beam: h.cos_theta rounds to 1, yet x and z still change.
    const float b2 = phantom::layer_bound[2];
    ASSERT_EQ(b2 - 2.0f + 2.0f, b2);
    EXPECT_EQ(carry(20, b2 - 2.0f, 20, 1.0f, 1e-4f, 0.6f, 0.8f, 2.0f), 2);
    EXPECT_EQ(h.photon_y, b2);
    EXPECT_EQ(h.cur_iy, 2) << "toward higher indices an end on the boundary stays in the cell";

    const float b1 = phantom::layer_bound[1];
    EXPECT_EQ(carry(20, 2 * b1, 20, -1.0f, 1e-4f, 0.6f, 0.8f, b1), 2);
    EXPECT_EQ(h.photon_y, b1);
    EXPECT_EQ(h.cur_iy, 1) << "toward lower indices an end on the boundary crosses it";
}

TEST_F(Flight, LeavingThroughASideFaceIsNeverScored) {
    // Heading out through x = 40 on a line that would still meet the image plane inside the image.
    EXPECT_EQ(carry(39.9f, 19.9f, 20, 0.6f, 0.8f, 1.0f, 1e-3f, 5.0f), 0);
    EXPECT_EQ(tallies::spectrum_tally[1][0] + tallies::spectrum_tally[1][240], 0.0f);
    float scored = 0;
    for (int n = 1; n <= 300; ++n) scored += tallies::spectrum_tally[1][n];
    EXPECT_EQ(scored, 0.0f);
}

// Ties of the crossing distances decide the photon's fate where they meet the exit surface: depth wins,
// so the photon is scored instead of being lost through the side face.
TEST_F(Flight, TiesWithTheDepthBoundaryGoToDepth) {
    if (grid_build) GTEST_SKIP() << "at the exit the grid build enters the grid instead of scoring";
    // One 20 cm cube cell: every boundary at 20, so equal direction components meet them all at once.
    phantom::col_count = phantom::plane_count = phantom::layer_count = 1;
    phantom::col_bound[1] = phantom::plane_bound[1] = phantom::layer_bound[1] = 20;
    phantom::voxel_code[1][1][1] = 2;
    phantom::form_walk_codes();
    tracking::use_phantom_tables();
    phantom::phantom_depth = 20;
    const float c = 0.57735026f;  // all three components equal
    struct Case {
        const char* what;
        float cos_t, sin_t, cos_p, sin_p;
    } cases[] = {
        {"x, z and y", c, c / 0.70710677f, 0.70710677f, 0.70710677f},
        {"x and y", 0.70710677f, 0.70710677f, 1.0f, 1e-3f},
        {"z and y", 0.70710677f, 0.70710677f, 1e-3f, 1.0f},
    };
    for (const Case& k : cases) {
        tallies::clear_tallies();
        h.photon_energy = 60.0f;
        h.photon_x = h.photon_y = h.photon_z = 19.0f;
        h.cos_theta = k.cos_t, h.sin_theta = k.sin_t, h.cos_phi = k.cos_p, h.sin_phi = k.sin_p;
        h.cur_ix = h.cur_iz = h.cur_iy = 1;
        h.path_left = 5.0f;
        float xe = 19 + h.sin_theta * h.cos_phi * 5, ye = 19 + h.cos_theta * 5, ze = 19 + h.sin_theta * h.sin_phi * 5;
        EXPECT_EQ(tracking::carry_photon(tracking::flight_line(xe, ye, ze)), 0) << k.what;
        EXPECT_EQ(tallies::spectrum_tally[1][120], 1.0f) << k.what << ": scored through the exit surface";
    }
}

// A flight that does not change some coordinate keeps it and crosses boundaries on the other axes only;
// the history goes on. The water map's columns and planes end at 3 and 37 cm, with air beyond 37 cm;
// its first layer ends at 0.1 cm, its second at 19.9 cm.
TEST_F(Flight, AFlightThatKeepsACoordinateCrossesTheOthers) {
    struct Case {
        const char* what;
        float x, y, z, cos_t, sin_t, cos_p, sin_p, length;
        float end_x, end_y, end_z;
        int ix, iz, iy, code;
    } cases[] = {
        {"z kept", 36.5f, 5, 20, 0.8f, 0.6f, 1, 0, 2, 37.7f, 6.6f, 20, 3, 2, 2, 1},
        {"x kept", 20, 5, 36.5f, 0.8f, 0.6f, 0, 1, 2, 20, 6.6f, 37.7f, 2, 3, 2, 1},
        {"y kept", 36.5f, 5, 36.5f, 0, 1, 0.6f, 0.8f, 1, 37.1f, 5, 37.3f, 3, 3, 2, 1},
        {"x and z kept", 20, 0.05f, 20, 1, 0, 1, 0, 2, 20, 2.05f, 20, 2, 2, 2, 2},
        {"x and y kept", 20, 5, 36.5f, 0, 1, 0, 1, 2, 20, 5, 38.5f, 2, 3, 2, 1},
        {"y and z kept", 36.5f, 5, 20, 0, 1, 1, 0, 2, 38.5f, 5, 20, 3, 2, 2, 1},
        {"all kept", 20, 5, 20, 0.8f, 0.6f, 0.6f, 0.8f, 1e-9f, 20, 5, 20, 2, 2, 2, 2},
        {"x kept on its cell's upper boundary", 37, 5, 20, 0.8f, 0.6f, 0, 1, 2, 37, 6.6f, 21.2f, 2, 2, 2, 2},
        // Along the beam axis, the sideways steps are below half a 32-bit step at 20 cm.
        {"axial", 20, 19.5f, 20, 1, 1e-9f, 0.6f, 0.8f, 0.3f, 20, 19.8f, 20, 2, 2, 2, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(carry(c.x, c.y, c.z, c.cos_t, c.sin_t, c.cos_p, c.sin_p, c.length), c.code) << c.what;
        EXPECT_FLOAT_EQ(h.photon_x, c.end_x) << c.what;
        EXPECT_FLOAT_EQ(h.photon_y, c.end_y) << c.what;
        EXPECT_FLOAT_EQ(h.photon_z, c.end_z) << c.what;
        EXPECT_EQ(h.cur_ix, c.ix) << c.what;
        EXPECT_EQ(h.cur_iz, c.iz) << c.what;
        EXPECT_EQ(h.cur_iy, c.iy) << c.what;
    }
}

TEST_F(Flight, GridEntryAndItsSurfaces) {
    if (!grid_build) GTEST_SKIP() << "the no-grid build has no grid";
    // Entry exactly on a strip boundary starts in the lower strip.
    h.photon_x = phantom::strip_bound[2];
    grid::enter_grid();
    EXPECT_EQ(h.cur_ix, 2);
    EXPECT_EQ(h.cur_iy, 5);
    EXPECT_FLOAT_EQ(phantom::phantom_depth, 20.16f);
    h.photon_x = std::nextafter(phantom::strip_bound[2], 1.0f);
    grid::enter_grid();
    EXPECT_EQ(h.cur_ix, 3);

    // A flight that ends in the grid interacts there, behind a thin phantom as behind a thick one; the
    // detector plane is the grid's lower surface.
    materials::load_materials();
    for (float thickness : {20.0f, 15.0f, 5.0f}) {
        load(thickness);
        // Real attenuation at 60 keV: the flight crosses the last 0.01 cm of water, then ends about
        // 0.05 cm deep in the grid's aluminium.
        h.photon_energy = 60.0f;
        h.in_grid = 1;
        tracking::set_flight_attenuation();
        const float aluminium = h.ratio_by_code[6];
        h.in_grid = 0;
        tracking::use_phantom_tables();
        const float x = 20.01f;  // inside an aluminium interspace
        const float y = phantom::layer_bound[4];
        EXPECT_EQ(carry(x, y - 0.01f, 20, 0.99999f, 0.0044721f, 0.6f, 0.8f, 0.01f + 0.05f * aluminium), 6)
            << "phantom of " << thickness << " cm";
        EXPECT_EQ(h.in_grid, 1);
        EXPECT_EQ(phantom::phantom_depth, phantom::layer_bound[5]);
        EXPECT_FLOAT_EQ(phantom::phantom_depth, thickness + 0.16f);

        // Scattered back up from there: a photon that reaches the grid's upper surface is dropped.
        EXPECT_EQ(carry(h.photon_x, h.photon_y, h.photon_z, -0.99999f, 0.0044721f, 0.6f, 0.8f, 1.0f), 0);
    }

    // The bone-lung phantom is 20 cm deep whatever the thickness line says; the detector follows its layers.
    dir_.write_conditions(2, 30.0, 34.0, 1, 100);
    phantom::load_run_conditions();
    phantom::load_phantom();
    tracking::use_phantom_tables();
    h.photon_x = 20.01f;
    grid::enter_grid();
    EXPECT_FLOAT_EQ(phantom::phantom_depth, 20.16f);
}

TEST(Scoring, PixelAndBinIndices) {
    EngineWorkDir dir;
    dir.write_conditions(1, 20.0, 34.0, 0, 100);
    phantom::load_run_conditions();
    phantom::load_phantom();
    struct Case {
        float x, z, energy, cos_t;
        int i, j, bin;  // i = 0: not scored
    } cases[] = {
        {0.1f, 20, 60, 1, 1, 101, 120},  {0, 20, 60, 1, 1, 101, 120},      {0.2f, 20, 60, 1, 2, 101, 120},
        {39.99f, 20, 60, 1, 200, 101, 120}, {40, 20, 60, 1, 0, 0, 0},     {-0.01f, 20, 60, 1, 0, 0, 0},
        {20, 40.1f, 60, 1, 0, 0, 0},     {19.99f, 19.99f, 5.2f, 1, 100, 100, 10},
        {20, 20, 60, -0.5f, 0, 0, 0},    {20, 20, 60, 0, 0, 0, 0},
        {-0.0f, 20, 60, 1, 1, 101, 120}, {std::numeric_limits<float>::quiet_NaN(), 20, 60, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        tallies::clear_tallies();
        h.photon_x = c.x, h.photon_z = c.z, h.photon_y = phantom::phantom_depth;
        h.photon_energy = c.energy, h.cos_theta = c.cos_t, h.sin_theta = std::sqrt(1 - c.cos_t * c.cos_t);
        h.cos_phi = 1, h.sin_phi = 0, h.scatter_class = 2;
        tallies::score_at_detector();
        if (c.i == 0) {
            float total = 0;
            for (int n = 1; n <= 300; ++n) total += tallies::spectrum_tally[2][n];
            EXPECT_EQ(total, 0.0f) << c.x << "," << c.z << " cos " << c.cos_t;
        } else {
            EXPECT_EQ(tallies::detector_image[2][c.i][c.j], c.energy) << c.x;
            EXPECT_EQ(tallies::spectrum_tally[2][c.bin], 1.0f) << c.energy;
            EXPECT_EQ(tallies::spectrum_tally[1][c.bin], 0.0f) << "scored in its own component only";
        }
    }
}

}  // namespace
