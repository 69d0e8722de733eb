// The parallel engine in a radiographic geometry (the focal spot 70 to 150 cm from the detector, an air gap,
// parallel and focused grids) against what a physicist computes by hand: each primary ray from the focal
// spot to a point of the detector, attenuated by Beer-Lambert along its oblique path through the materials
// it crosses (coefficients from the composition files, densities from the voxel map file), and the grid's
// strips integrated over their period. Tolerances from counting statistics.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "composition_table.h"
#include "engine/build_switch.h"
#include "engine/driver.h"
#include "engine/parallel/parallel_run.h"
#include "engine/tallies.h"
#include "engine_fixture.h"
#include "parallel_runs.h"

namespace {

using namespace engine;
using testsupport::CompositionTable;
using testsupport::EngineWorkDir;

#ifdef SHADOWBENCH_SANITIZED
constexpr double history_scale = 0.1;  // instrumented code runs some ten times slower
#else
constexpr double history_scale = 1.0;
#endif

constexpr int bin = 120;  // 60 keV
constexpr double energy = 0.5 * bin;
constexpr double axis = 20.0;  // cm, the beam axis in x and z
constexpr double pixel = 0.2;  // cm

std::string data_file(const char* name) {
    return std::string(SHADOWBENCH_DATA_DIR) + "/" + name;
}

// Line `line` (1-based) of a voxel map file: its densities of air (2), lung (3) and bone (4).
double map_density(const char* file, int line) {
    std::ifstream in(data_file(file));
    std::string text;
    for (int n = 0; n < line; ++n) std::getline(in, text);
    return std::stod(text);
}

// Linear attenuation coefficients at 60 keV, 1/cm, from the composition files.
struct Coefficients {
    double water, air, bone, lead, aluminium;
};
Coefficients coefficients_at_60_kev(const char* map) {
    const CompositionTable water(data_file("Water.mix")), bone(data_file("Bone-ICRU.mix")),
        lead(data_file("82_Pb.ele")), aluminium(data_file("13_Al.ele"));
    return {water.mu_rho(energy), water.mu_rho(energy) * map_density(map, 2),
            bone.mu_rho(energy) * map_density(map, 4), lead.mu_rho(energy) * lead.density(),
            aluminium.mu_rho(energy) * aluminium.density()};
}

// The focal spot `sid` cm in front of the detector plane at depth `detector`, on the axis.
struct Source {
    double sid, detector;
    double depth() const { return detector - sid; }
    // The unit vector of the ray to (x, z) on the detector plane.
    void direction(double x, double z, double (&d)[3]) const {
        const double r = std::sqrt((x - axis) * (x - axis) + sid * sid + (z - axis) * (z - axis));
        d[0] = (x - axis) / r, d[1] = sid / r, d[2] = (z - axis) / r;
    }
};

// The mean of f over pixel (i, j) of the detector, from n x n points.
double pixel_mean(int i, int j, const std::function<double(double, double)>& f, int n = 4) {
    double sum = 0;
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b)
            sum += f(pixel * (i - 1 + (a + 0.5) / n), pixel * (j - 1 + (b + 0.5) / n));
    return sum / (n * n);
}

// Runs the parallel engine on the files of the current directory in the geometry.
void run(const frontend::RunGeometry& geometry, std::uint32_t seed) {
    driver::set_up();
    parallel::RunSettings settings;
    settings.threads = 2;
    settings.seed = seed;
    settings.geometry = geometry;
    ASSERT_FALSE(parallel::settings_problem(settings).has_value());
    ASSERT_TRUE(parallel::run_bins(settings, [](long long, long long) {}).finished);
}

double emitted() {
    return tallies::spectrum_tally[3][bin];
}

// Primary photons counted on pixel (i, j).
double primary_count(int i, int j) {
    return tallies::detector_image[1][i][j] / energy;
}

// A band of pixels and what the primary photons on it should count.
struct Band {
    double observed = 0, expected = 0;
    double z() const { return (observed - expected) / std::sqrt(expected); }
};

// A point source through a 5 cm water slab and a 25 cm air gap onto a 30 cm field at 70 cm: every pixel of
// the field against N (pixel / field) exp(-(mu_water 5 + mu_air 25) / cos theta), as one chi-square over
// the 22 500 pixels and as rings by distance from the axis, where the obliquity (up to 1 / cos = 1.045)
// shows. With the beam taken as parallel, the outer ring would be 4.6 % high, some 15 standard errors.
TEST(BeamGeometry, PointSourcePrimaryThroughWaterIsTheObliqueBeerLambertSum) {
    if (grid_build) GTEST_SKIP() << "without the grid: the slab alone";
    constexpr double thickness = 5, gap = 25, sid = 70, field = 30;
    const Coefficients mu = coefficients_at_60_kev("Phantom_Water.dat");
    EngineWorkDir dir;
    dir.write_single_bin_spectrum(bin);
    dir.write_conditions(1, thickness, field, 0, 4e6 * history_scale);
    run({sid, gap, 0}, 11);

    const Source source{sid, thickness + gap};
    const double per_pixel = emitted() * pixel * pixel / (field * field);
    auto transmitted = [&](double x, double z) {
        double d[3];
        source.direction(x, z, d);
        return std::exp(-(mu.water * thickness + mu.air * gap) / d[1]);
    };
    const int first = static_cast<int>((axis - field / 2) / pixel) + 1, last = first + 149;
    double chi2 = 0;
    int pixels = 0;
    std::vector<Band> rings(6);
    Band field_total;  // where the air's 0.67 % shows, some 8 standard errors
    for (int i = first; i <= last; ++i)
        for (int j = first; j <= last; ++j) {
            const double expected = per_pixel * pixel_mean(i, j, transmitted);
            const double observed = primary_count(i, j);
            chi2 += (observed - expected) * (observed - expected) / expected;
            ++pixels;
            const double rho = std::hypot(pixel * (i - 0.5) - axis, pixel * (j - 0.5) - axis);
            Band& ring = rings[std::min<int>(5, static_cast<int>(rho / 3.5))];
            ring.observed += observed, ring.expected += expected;
            field_total.observed += observed, field_total.expected += expected;
        }
    EXPECT_LT(std::abs(field_total.z()), 4.0)
        << field_total.observed << " primary photons on the field, expected " << field_total.expected;
    EXPECT_LT(std::abs(chi2 - pixels) / std::sqrt(2.0 * pixels), 4.0)
        << "chi-square " << chi2 << " over " << pixels;
    for (std::size_t r = 0; r < rings.size(); ++r)
        EXPECT_LT(std::abs(rings[r].z()), 4.0) << "ring " << r << ": " << rings[r].observed
                                               << " primary photons, expected " << rings[r].expected;
}

// The same collimator (a field growing with the SID) at 100 and 150 cm: the primary photons per emitted
// photon on the central 2 x 2 cm fall as 1 / SID^2, as the air kerma there does.
TEST(BeamGeometry, PrimaryFluenceOnTheAxisFollowsTheInverseSquareLaw) {
    if (grid_build) GTEST_SKIP() << "without the grid";
    constexpr double thickness = 1;
    double per_photon[2], variance[2];
    const double sids[2] = {100, 150};
    for (int s = 0; s < 2; ++s) {
        EngineWorkDir dir;
        dir.write_single_bin_spectrum(bin);
        dir.write_conditions(1, thickness, 0.2 * sids[s], 0, 2e6 * history_scale);
        run({sids[s], 0, 0}, 5 + s);
        double count = 0;
        for (int i = 91; i <= 110; ++i)
            for (int j = 91; j <= 110; ++j) count += primary_count(i, j);
        per_photon[s] = count / emitted();
        variance[s] = count / (emitted() * emitted());
    }
    const double ratio = per_photon[0] / per_photon[1];
    const double error = ratio * std::sqrt(variance[0] / (per_photon[0] * per_photon[0]) +
                                           variance[1] / (per_photon[1] * per_photon[1]));
    // Within 1.4 cm of the axis the oblique paths differ from the axial one by less than 10^-4.
    EXPECT_NEAR(ratio, (150.0 / 100.0) * (150.0 / 100.0), 4 * error);
}

// The bone rod of the bone-lung phantom (x 9 to 15 cm, depth 8 to 12 cm, bone of the map file's density
// in water) at SID 100 cm with a 30 cm gap: its edge at x = 15 casts its shadow magnified, from 11.38 cm
// (the rod's top) to 11.94 cm (its bottom), 11.67 cm for the mid-plane, where the fixed geometry puts it
// at 15 cm. Each pixel column across it (a band of 50 rows) against the Beer-Lambert sum of the rays
// through the rod's corner.
TEST(BeamGeometry, BoneEdgeCastsItsShadowAtTheMagnifiedPosition) {
    if (grid_build) GTEST_SKIP() << "without the grid";
    constexpr double gap = 30, sid = 100, field = 34, depth = 20;
    const Coefficients mu = coefficients_at_60_kev("Phantom_Bone-Lung.dat");
    EngineWorkDir dir;
    dir.write_single_bin_spectrum(bin);
    dir.write_conditions(2, depth, field, 0, 2e7 * history_scale);
    run({sid, gap, 0}, 3);

    const Source source{sid, depth + gap};
    auto transmitted = [&](double x, double z) {
        // The ray crosses the rod's face x = 15 at depth y_edge; below it (toward the detector) it runs in
        // bone down to the rod's bottom at 12 cm.
        const double y_edge = source.depth() + (15 - axis) / (x - axis) * sid;
        const double in_bone = std::clamp(12 - std::max(8.0, y_edge), 0.0, 4.0);
        double d[3];
        source.direction(x, z, d);
        return std::exp(-(mu.water * (depth - in_bone) + mu.bone * in_bone + mu.air * gap) / d[1]);
    };
    const double per_pixel = emitted() * pixel * pixel / (field * field);
    double chi2 = 0;
    int columns = 0;
    for (int i = 51; i <= 70; ++i) {  // x from 10 to 14 cm
        Band column;
        for (int j = 76; j <= 125; ++j) {
            column.observed += primary_count(i, j);
            column.expected += per_pixel * pixel_mean(i, j, transmitted, 8);
        }
        EXPECT_LT(std::abs(column.z()), 4.0)
            << "column at x = " << pixel * (i - 0.5) << " cm: " << column.observed
            << " primary photons, expected " << column.expected;
        chi2 += column.z() * column.z();
        ++columns;
    }
    EXPECT_LT((chi2 - columns) / std::sqrt(2.0 * columns), 4.0) << "chi-square " << chi2;
}

// The grid's primary transmission for a ray of unit direction d through strips of `height` whose
// boundaries lean by `lean` (dx / dy of the strip plane at the ray): the lead and aluminium lengths
// integrated over where in the 0.025 cm period the ray enters.
double strip_transmission(const Coefficients& mu, const double (&d)[3], double lean, double height) {
    constexpr double period = 0.025, lead = 0.005;
    constexpr int phases = 4000;
    const double slant = d[0] / d[1] - lean;  // across the strips per unit depth
    const double length = height / d[1];      // the ray's path through the grid
    double sum = 0;
    for (int k = 0; k < phases; ++k) {
        const double from = period * (k + 0.5) / phases;
        double in_lead;
        if (std::abs(slant * height) < 1e-12) {
            in_lead = std::fmod(from, period) < lead ? 1.0 : 0.0;
        } else {
            // The part of [from, to] in lead, lead occupying [n period, n period + lead).
            const double a = std::min(from, from + slant * height), b = std::max(from, from + slant * height);
            auto lead_below = [&](double x) {
                const double n = std::floor(x / period);
                return n * lead + std::min(x - n * period, lead);
            };
            in_lead = (lead_below(b) - lead_below(a)) / (b - a);
        }
        sum += std::exp(-length * (in_lead * mu.lead + (1 - in_lead) * mu.aluminium));
    }
    return sum / phases;
}

struct GridCase {
    const char* name;
    double gap, focus;  // focus 0: parallel strips
};

class GridCutOff : public testing::TestWithParam<GridCase> {};

// 1 cm of water, the grid, a 34 cm field at SID 100 cm. The primary on a band of 5 columns at the centre
// and at each edge of the field against the water's and the strips' analytic transmission for those rays:
// a parallel grid cuts the primary at the edges (there to about a fifth of the centre's), one focused at
// 100 cm transmits it evenly. With and without an air gap, so both of the engine's grid tracers are held
// to it.
TEST_P(GridCutOff, PrimaryTransmissionAcrossTheFieldIsTheStripsAnalyticOne) {
    if (!grid_build) GTEST_SKIP() << "with the grid";
    const GridCase c = GetParam();
    constexpr double thickness = 1, sid = 100, field = 34, height = 0.16;
    const Coefficients mu = coefficients_at_60_kev("Phantom_Water.dat");
    EngineWorkDir dir;
    dir.write_single_bin_spectrum(bin);
    dir.write_conditions(1, thickness, field, 1, 4e6 * history_scale);
    run({sid, c.gap, c.focus}, 17);

    const Source source{sid, thickness + c.gap + height};
    auto transmitted = [&](double x, double z) {
        double d[3];
        source.direction(x, z, d);
        const double lean = c.focus > 0 ? (x - axis) / c.focus : 0.0;
        return std::exp(-(mu.water * thickness + mu.air * c.gap) / d[1]) *
               strip_transmission(mu, d, lean, height);
    };
    const double per_pixel = emitted() * pixel * pixel / (field * field);
    const int centre = 98, left = 16, right = 181;  // first columns: x 19.4, 3.0 and 36.0 cm
    for (int first : {left, centre, right}) {
        Band band;
        for (int i = first; i < first + 5; ++i)
            for (int j = 76; j <= 125; ++j) {
                band.observed += primary_count(i, j);
                band.expected += per_pixel * pixel_mean(i, j, transmitted, 2);
            }
        EXPECT_LT(std::abs(band.z()), 4.0)
            << "columns from x = " << pixel * (first - 1) << " cm: " << band.observed
            << " primary photons, expected " << band.expected;
    }
}

INSTANTIATE_TEST_SUITE_P(Strips, GridCutOff,
                         testing::Values(GridCase{"Parallel", 0, 0}, GridCase{"ParallelBehindGap", 10, 0},
                                         GridCase{"Focused", 0, 100}, GridCase{"FocusedBehindGap", 10, 100}),
                         [](const testing::TestParamInfo<GridCase>& info) { return info.param.name; });

}  // namespace
