// The chest phantom as the result viewer shows it: its body fills the part of the image that sets the
// grey scale, and the expected image, scaled by the viewer's own functions, shows the lungs.
//
// The image is the expected primary energy fluence, computed from the map and the composition files
// (exp(-sum mu t) along each pixel's ray), not an engine run: the fault it guards against (air or a thin
// body edge inside the central part setting M, which turns the body white) is a property of the map alone,
// the estimate has no counting noise to set tolerances for, and it takes milliseconds even in the
// sanitizer build. Scatter, which flattens a real run's image, and noise, which raises its M, are not
// modelled, so these are conditions on the map, not a run's grey levels.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "data_files.h"
#include "results/image_scale.h"
#include "results/result_data.h"

namespace {

using namespace datatest::codes;
using frontend::kCentralFirst;
using frontend::kCentralLast;
using frontend::kPixels;

// The engine's box geometry of the chest (cm): columns across x, layers along the depth y.
const std::vector<double> kColumnWidths = [] {
    std::vector<double> w(36, 1.0);
    w.front() = w.back() = 3.0;
    return w;
}();
const std::vector<double> kLayerThicknesses = [] {
    std::vector<double> t(21, 1.0);
    t[19] = 0.95;
    t[20] = 0.05;
    return t;
}();
constexpr double kWaterDensity = 1.0;  // g/cm3, fixed in both builds
constexpr double kPixelSize = 0.2;     // cm
// Near the mean energy that the default 100 kV spectrum has behind the body.
constexpr double kBeamEnergyKev = 50.0;

// 0-based index of the cell holding coordinate c: the first whose far edge is at or beyond it.
int CellAt(const std::vector<double>& widths, double c) {
    double edge = 0;
    for (std::size_t k = 0; k < widths.size(); ++k) {
        edge += widths[k];
        if (edge >= c) return static_cast<int>(k);
    }
    return static_cast<int>(widths.size()) - 1;
}

class ChestImage : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        map_ = new datatest::VoxelMap(datatest::read_map("Phantom_Chest.dat", 36, 21, true));
        plane_widths_ = new std::vector<double>(map_->widths.begin(), map_->widths.end());
        const datatest::CompositionFile water = datatest::read_by_columns("Water.mix");
        const datatest::CompositionFile bone = datatest::read_by_columns("Bone-ICRU.mix");
        const double mu_water = datatest::total_at(water, kBeamEnergyKev);
        mu_[kAir] = map_->air * mu_water;
        mu_[kWater] = kWaterDensity * mu_water;
        mu_[kLung] = map_->lung * mu_water;
        mu_[kBone] = map_->bone * datatest::total_at(bone, kBeamEnergyKev);
    }
    static void TearDownTestSuite() {
        delete map_;
        delete plane_widths_;
    }

    // Path (cm) through voxels of a code, or of any code but air when code is 0, along column ix, plane iz.
    static double Path(int ix, int iz, int code) {
        double t = 0;
        for (int iy = 0; iy < map_->layers; ++iy) {
            const int c = map_->at(ix, iz, iy);
            if (code == 0 ? c != kAir : c == code) t += kLayerThicknesses[iy];
        }
        return t;
    }
    static double Transmission(int ix, int iz) {
        double mu_t = 0;
        for (int iy = 0; iy < map_->layers; ++iy) mu_t += mu_[map_->at(ix, iz, iy)] * kLayerThicknesses[iy];
        return std::exp(-mu_t);
    }
    // The column and plane that pixel (i, j)'s ray crosses: the beam is parallel, so its centre names it.
    // Pixel i covers 0.2 (i - 1) to 0.2 i cm.
    static double CentreOf(int i) { return kPixelSize * (i - 0.5); }
    static int ColumnOf(int i) { return CellAt(kColumnWidths, CentreOf(i)); }
    static int PlaneOf(int j) { return CellAt(*plane_widths_, CentreOf(j)); }

    static datatest::VoxelMap* map_;
    static std::vector<double>* plane_widths_;
    static double mu_[5];  // 1/cm by code
};
datatest::VoxelMap* ChestImage::map_ = nullptr;
std::vector<double>* ChestImage::plane_widths_ = nullptr;
double ChestImage::mu_[5] = {};

TEST_F(ChestImage, EveryRayThroughTheCentralPartCrossesTheBody) {
    // The viewer's range and one pixel more on each side.
    const double first = kPixelSize * (kCentralFirst - 2), last = kPixelSize * (kCentralLast + 1);
    const std::vector<double>& planes = *plane_widths_;
    int thin = 0;
    std::string first_thin;
    for (int ix = CellAt(kColumnWidths, first); ix <= CellAt(kColumnWidths, last); ++ix)
        for (int iz = CellAt(planes, first); iz <= CellAt(planes, last); ++iz)
            if (Path(ix, iz, 0) < 10.0 && thin++ == 0)
                first_thin = "column " + std::to_string(ix + 1) + ", plane " + std::to_string(iz + 1);
    EXPECT_EQ(thin, 0) << "rays through less than 10 cm of body, the first at " << first_thin;
}

TEST_F(ChestImage, TheViewerShowsTheLungsDarkAndTheMediastinumLight) {
    auto image = std::make_unique<frontend::ImageArray>();
    for (int i = 1; i <= kPixels; ++i)
        for (int j = 1; j <= kPixels; ++j)
            (*image)[1][i][j] = kBeamEnergyKev * Transmission(ColumnOf(i), PlaneOf(j));
    const double m = frontend::ScaleImages(*image);
    const frontend::ImageArray& grey = *image;

    // Planes of the thorax: those that hold lung.
    std::vector<bool> thorax(map_->planes, false);
    for (int iz = 0; iz < map_->planes; ++iz)
        for (int ix = 0; ix < map_->columns; ++ix) thorax[iz] = thorax[iz] || Path(ix, iz, kLung) > 0;

    std::vector<double> lungs, mediastinum;
    int central = 0, behind_lung = 0;
    double lung_at_m = -1;
    for (int i = kCentralFirst; i <= kCentralLast; ++i)
        for (int j = kCentralFirst; j <= kCentralLast; ++j) {
            const int ix = ColumnOf(i), iz = PlaneOf(j);
            const double lung = Path(ix, iz, kLung);
            ++central;
            behind_lung += lung >= 1.0;
            if (lung >= 8.0) lungs.push_back(grey[3][i][j]);
            // Between the lungs: near the midline, in the thorax, crossing no lung.
            if (std::fabs(CentreOf(i) - 20.0) < 2.0 && thorax[iz] && lung == 0)
                mediastinum.push_back(grey[3][i][j]);
            if (grey[3][i][j] == 0 && lung_at_m < 0) lung_at_m = lung;
        }
    ASSERT_GT(lungs.size(), 1000u);
    ASSERT_GT(mediastinum.size(), 300u);
    auto mean = [](const std::vector<double>& v) {
        return std::accumulate(v.begin(), v.end(), 0.0) / v.size();
    };

    EXPECT_LT(m, 0.5 * kBeamEnergyKev) << "the scale comes from a ray that misses the body";
    EXPECT_GE(lung_at_m, 8.0) << "the brightest pixel of the central part lies behind a lung";
    EXPECT_GE(mean(mediastinum) - mean(lungs), 20.0) << "grey levels, lungs darker";
    // Scatter flattens a real run's image, so its median grey follows the lung fields only when they
    // take up most of the central part, as in a chest radiograph.
    EXPECT_GT(2 * behind_lung, central) << behind_lung << " of " << central << " behind 1 cm of lung or more";
}

}  // namespace
