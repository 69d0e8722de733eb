// The three voxel map files, read through the engine's text layer with the engine's row order.

#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "data_files.h"

namespace {

using datatest::read_map;
using datatest::VoxelMap;
using namespace datatest::codes;

// Expected shape of one map file and the row order read_map is given for it.
struct MapFile {
    const char* name;
    int planes, columns, layers;
    bool exit_side_first;
};

const MapFile kMaps[] = {
    {"Phantom_Water.dat", 3, 3, 4, false},
    {"Phantom_Bone-Lung.dat", 3, 7, 4, false},
    {"Phantom_Chest.dat", 25, 36, 21, true},
};

// Each file is checked against its own entry in kMaps, so a wrong plane count or row order shows
// under that file's name.
TEST(VoxelMaps, LayoutDensitiesAndCodes) {
    for (const MapFile& f : kMaps) {
        SCOPED_TRACE(f.name);
        VoxelMap m = read_map(f.name, f.columns, f.layers, f.exit_side_first);
        EXPECT_EQ(m.planes, f.planes);
        // The grid build's fixed densities, so that both builds simulate the same phantom.
        EXPECT_EQ(m.air, 0.001293f);
        EXPECT_EQ(m.lung, 0.25f);
        EXPECT_EQ(m.bone, 1.3f);
        // The plane widths must add up to 40 cm, within 1e-4.
        EXPECT_NEAR(std::accumulate(m.widths.begin(), m.widths.end(), 0.0), 40.0, 1e-4);
        for (float w : m.widths) EXPECT_GT(w, 0.0f);
        // Plane numbers must run 1, 2, … in file order.
        std::vector<int> numbers(f.planes);
        std::iota(numbers.begin(), numbers.end(), 1);
        EXPECT_EQ(m.plane_numbers, numbers);
        EXPECT_EQ(m.row_length_mismatches, 0) << "each row holds exactly one digit per column";
        // Four header lines, then 2 + layers lines per plane. For the water map that is 4 + 3 × 6
        // = 22.
        EXPECT_EQ(m.lines, 4 + f.planes * (2 + f.layers)) << "nothing after the last plane";
        std::set<int> codes(m.codes.begin(), m.codes.end());
        // Any code outside 1 to 4, including 0 for a cell that was never filled, fails here.
        for (int c : codes) EXPECT_TRUE(c >= kAir && c <= kBone) << "code " << c;
    }
}

// Only the middle column of the middle plane is water, over all four layers.
TEST(VoxelMaps, WaterPhantomIsASlabInAir) {
    VoxelMap m = read_map("Phantom_Water.dat", 3, 4, false);
    EXPECT_EQ(m.widths, (std::vector<float>{3, 34, 3}));
    for (int iz = 0; iz < 3; ++iz)
        for (int iy = 0; iy < 4; ++iy)
            for (int ix = 0; ix < 3; ++ix)
                EXPECT_EQ(m.at(ix, iz, iy), ix == 1 && iz == 1 ? kWater : kAir) << ix << "," << iz << "," << iy;
}

TEST(VoxelMaps, BoneLungPhantomHoldsRodAndBlockInTheSecondLayer) {
    VoxelMap m = read_map("Phantom_Bone-Lung.dat", 7, 4, false);
    EXPECT_EQ(m.widths, (std::vector<float>{3, 34, 3}));
    for (int iz = 0; iz < 3; ++iz)
        for (int iy = 0; iy < 4; ++iy)
            for (int ix = 0; ix < 7; ++ix) {
                // The conditions are applied in order, so the bone and lung cells override the
                // water block they sit in.
                int expected = kAir;
                if (iz == 1 && ix >= 1 && ix <= 5) expected = kWater;
                if (iz == 1 && iy == 1 && ix == 2) expected = kBone;  // x 9 to 15 cm, 8 to 12 cm deep
                if (iz == 1 && iy == 1 && ix == 4) expected = kLung;  // x 25 to 31 cm
                EXPECT_EQ(m.at(ix, iz, iy), expected) << ix << "," << iz << "," << iy;
            }
}

// The chest map is read once for the whole suite and shared by every test through m().
class ChestPhantom : public ::testing::Test {
protected:
    // map_ is owned by the suite and deleted in TearDownTestSuite.
    static void SetUpTestSuite() { map_ = new VoxelMap(read_map("Phantom_Chest.dat", 36, 21, true)); }
    static void TearDownTestSuite() { delete map_; }
    static const VoxelMap& m() { return *map_; }
    // Column ix (0-based) spans x from ix + 2 to ix + 3 cm for ix = 1..34.
    static int column_at(double x) { return static_cast<int>(x) - 2; }
    // Counts the cells holding `code` in a box whose bounds are all inclusive.
    static int count(int code, int iz0, int iz1, int iy0, int iy1, int ix0, int ix1) {
        int n = 0;
        for (int iz = iz0; iz <= iz1; ++iz)
            for (int iy = iy0; iy <= iy1; ++iy)
                for (int ix = ix0; ix <= ix1; ++ix) n += m().at(ix, iz, iy) == code;
        return n;
    }
    static VoxelMap* map_;
};
VoxelMap* ChestPhantom::map_ = nullptr;

TEST_F(ChestPhantom, AirAroundTheTorso) {
    EXPECT_EQ(m().widths.front(), 3.0f);
    EXPECT_EQ(m().widths.back(), 3.0f);
    // 21 layers × 36 columns = 756 cells, all air.
    EXPECT_EQ(count(kAir, 0, 0, 0, 20, 0, 35), 21 * 36) << "first plane";
    EXPECT_EQ(count(kAir, 24, 24, 0, 20, 0, 35), 21 * 36) << "last plane";
    EXPECT_EQ(count(kAir, 0, 24, 0, 20, 0, 0), 25 * 21) << "first column";
    EXPECT_EQ(count(kAir, 0, 24, 0, 20, 35, 35), 25 * 21) << "last column";
    // Rounded: the corners of every inner plane are air, its centre is not.
    for (int iz = 1; iz <= 23; ++iz) {
        EXPECT_EQ(m().at(1, iz, 0), kAir) << "plane " << iz + 1;
        EXPECT_EQ(m().at(34, iz, 20), kAir) << "plane " << iz + 1;
        // column_at(19.5) = 17, the column at the middle of the 36.
        EXPECT_NE(m().at(column_at(19.5), iz, 0), kAir) << "plane " << iz + 1;
        EXPECT_NE(m().at(column_at(19.5), iz, 20), kAir) << "plane " << iz + 1;
    }
}

TEST_F(ChestPhantom, SpineAtTheBackSternumAtTheFront) {
    // Read with the chest's reversed row order, the spine must lie near the entrance (the back).
    const int mid = column_at(19.5);
    // Layer 5 lies near the entrance only because this map is read with reversed rows.
    for (int iz = 1; iz <= 23; ++iz) EXPECT_EQ(m().at(mid, iz, 5), kBone) << "spine, plane " << iz + 1;
    EXPECT_EQ(count(kBone, 1, 23, 14, 20, mid, mid + 1) > 0, true) << "sternum";
    // Layers 10 to 16 in the middle two columns hold no bone.
    EXPECT_EQ(count(kBone, 1, 23, 10, 16, mid, mid + 1), 0) << "nothing but soft tissue between them";
}

TEST_F(ChestPhantom, TwoLungsAboveTheDiaphragm) {
    // column_at(19.5) = 17 and column_at(20.5) = 18, so the two counts split the columns at 0–17
    // and 18–35 without overlap.
    const int right = count(kLung, 0, 24, 0, 20, 0, column_at(19.5));
    const int left = count(kLung, 0, 24, 0, 20, column_at(20.5), 35);
    EXPECT_GT(right, 500);
    EXPECT_GT(left, 400) << "the heart takes room from the left lung";
    EXPECT_LT(left, right);
    // Columns 16 to 19 around the midline hold no lung in any plane.
    EXPECT_EQ(count(kLung, 0, 24, 0, 20, column_at(18.5), column_at(21.5)), 0) << "mediastinum";
    // The last three planes, 22 to 24, hold no lung.
    EXPECT_EQ(count(kLung, 22, 24, 0, 20, 0, 35), 0) << "abdomen below the diaphragm's recesses (z > 31 cm)";
}

TEST_F(ChestPhantom, RibsAlternateWithIntercostalSpaces) {
    // Along z at the flank, bone appears in some planes and not in the planes between them.
    int changes = 0;
    bool before = false;
    // Planes 0 and 24 are left out because they are all air.
    for (int iz = 1; iz <= 23; ++iz) {
        bool bone = count(kBone, iz, iz, 0, 20, column_at(5.5), column_at(6.5)) > 0;
        // Plane 1 only sets `before`, so a change is counted between each pair of neighbouring
        // planes from 1 and 2 onward.
        if (iz > 1 && bone != before) ++changes;
        before = bone;
    }
    // Six ribs with gaps between them give at least 12 changes along z.
    EXPECT_GE(changes, 12) << "at least six ribs with gaps between them";
}

}  // namespace
