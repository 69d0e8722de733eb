// Physics checked against expectations computed here from the data files and from formulas, never from
// the engine's own lookups; tolerances come from the counting statistics.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "engine/build_switch.h"
#include "engine/driver.h"
#include "engine/exact_history.h"
#include "engine/interactions.h"
#include "engine/materials.h"
#include "engine/rng.h"
#include "engine/tallies.h"
#include "angular_distributions.h"
#include "composition_table.h"
#include "engine_fixture.h"
#include "scattering_expectation.h"

namespace {

using namespace engine;
using testsupport::CompositionTable;
using testsupport::chi_square;
using testsupport::chi_square_limit;
using testsupport::EngineWorkDir;
using testsupport::ScatteringFactors;

std::string data_file(const char* name) { return std::string(SHADOWBENCH_DATA_DIR) + "/" + name; }

// Photons of the given component scored in the central square of pixels [first, last] on both axes.
double central_photons(int component, int first, int last, float energy) {
    double sum = 0;
    for (int i = first; i <= last; ++i)
        for (int j = first; j <= last; ++j) sum += tallies::detector_image[component][i][j];
    return sum / energy;
}

void run_quietly() {
    testsupport::EngineRun run = testsupport::run_engine();
    ASSERT_EQ(run.status, 0) << run.errors;
}

struct NarrowBeam {
    int bin;  // 0.5 keV bins
    double thickness;
};

class PrimaryTransmission : public testing::TestWithParam<NarrowBeam> {};

// Never-scattered photons through water: exp(-mu t) of those aimed at the region.
TEST_P(PrimaryTransmission, FollowsExponentialAttenuation) {
    if (grid_build) GTEST_SKIP() << "checked without the grid; the grid has its own test";
    const NarrowBeam beam = GetParam();
    const double energy = 0.5 * beam.bin;
    const double expected_fraction = std::exp(-CompositionTable(data_file("Water.mix")).mu_rho(energy) * beam.thickness);
    // A 10 cm field; the region is its central 8 x 8 cm (pixels 81..120), 64 % of the photons.
    const double region_share = 0.64;
    const double histories = std::ceil(3000 / (region_share * expected_fraction));
    EngineWorkDir dir;
    dir.write_single_bin_spectrum(beam.bin);
    dir.write_conditions(1, beam.thickness, 10.0, 0, histories);
    run_quietly();
    const double p = region_share * expected_fraction;
    const double expected = histories * p;
    const double sigma = std::sqrt(histories * p * (1 - p));
    EXPECT_NEAR(central_photons(1, 81, 120, static_cast<float>(energy)), expected, 4 * sigma)
        << energy << " keV through " << beam.thickness << " cm: expected transmission " << expected_fraction;
}

INSTANTIATE_TEST_SUITE_P(Water, PrimaryTransmission,
                         testing::Values(NarrowBeam{60, 10}, NarrowBeam{120, 10}, NarrowBeam{120, 20},
                                         NarrowBeam{200, 10}, NarrowBeam{200, 20}, NarrowBeam{40, 5}),
                         [](const testing::TestParamInfo<NarrowBeam>& info) {
                             return "bin" + std::to_string(info.param.bin) + "_" +
                                    std::to_string(static_cast<int>(info.param.thickness)) + "cm";
                         });

TEST(Grid, PrimariesPassAsTheStripsAreaWeighted) {
    if (!grid_build) GTEST_SKIP() << "the no-grid build has no grid";
    const CompositionTable water(data_file("Water.mix")), aluminium(data_file("13_Al.ele")),
        lead(data_file("82_Pb.ele"));
    for (int bin : {120, 175}) {
        const double e = 0.5 * bin;
        // 1 cm of water, then 0.16 cm of aluminium (80 % of the area) or lead (20 %).
        const double grid_pass = 0.8 * std::exp(-aluminium.mu_rho(e) * 2.699 * 0.16) +
                                 0.2 * std::exp(-lead.mu_rho(e) * 11.34 * 0.16);
        const double fraction = std::exp(-water.mu_rho(e) * 1.0) * grid_pass;
        const double histories = 200000;
        EngineWorkDir dir;
        dir.write_single_bin_spectrum(bin);
        dir.write_conditions(1, 1.0, 10.0, 1, histories);
        run_quietly();
        const double p = 0.64 * fraction;
        const double sigma = std::sqrt(histories * p * (1 - p));
        EXPECT_NEAR(central_photons(1, 81, 120, static_cast<float>(e)), histories * p, 4 * sigma) << e << " keV";
    }
}

// --- Scattering samplers --------------------------------------------------------------------------

class Samplers : public testing::Test {
protected:
    void SetUp() override {
        rng::initialise_rng();
        materials::load_materials();
    }
    EngineWorkDir dir_;
};

TEST_F(Samplers, IncoherentFollowsKleinNishinaTimesIncoherentFunction) {
    const ScatteringFactors water(data_file("Water.xfs"));
    for (double e : {20.0, 60.0, 140.0})
        testsupport::expect_incoherent_distribution(water, e, [e] {
            return interactions::sample_incoherent_angle(1, static_cast<float>(e)).cos_angle;
        });
}

// This one pins the coherent table as the engine must build it (values at each interval's upper end, the
// first interval empty); scatter_physics_test.cpp checks the angles against the exact F(x)^2.
TEST_F(Samplers, CoherentFollowsFormFactorSquaredTimesThomson) {
    const ScatteringFactors water(data_file("Water.xfs"));
    for (double e : {17.5, 30.0, 60.0})
        testsupport::expect_coherent_distribution(water, e, [e] {
            return interactions::sample_coherent_angle(1, static_cast<float>(e)).cos_angle;
        });
}

TEST_F(Samplers, FluorescenceIsUniformOverTheSphere) {
    // Equal solid angles hold equal shares: cos theta and the azimuth are both uniform.
    const int bins = 20, samples = 200000;
    std::vector<double> polar(bins), azimuth(bins), expected(bins, static_cast<double>(samples) / bins);
    for (int n = 0; n < samples; ++n) {
        interactions::emit_isotropically();
        const double c = exact_history.cos_theta, phi = std::atan2(exact_history.sin_phi, exact_history.cos_phi);
        ASSERT_GE(exact_history.sin_theta, 0.0f);
        ASSERT_NEAR(c * c + exact_history.sin_theta * exact_history.sin_theta, 1.0, 1e-6);
        polar[std::min(bins - 1, static_cast<int>((c + 1) / 2 * bins))] += 1;
        azimuth[std::min(bins - 1, static_cast<int>((phi + std::numbers::pi) / (2 * std::numbers::pi) * bins))] += 1;
    }
    int dof;
    double chi2 = chi_square(polar, expected, dof);
    EXPECT_LT(chi2, chi_square_limit(dof)) << "cos theta, " << dof << " degrees of freedom";
    chi2 = chi_square(azimuth, expected, dof);
    EXPECT_LT(chi2, chi_square_limit(dof)) << "azimuth, " << dof << " degrees of freedom";

    // The first draw turns the azimuth, the second sets cos theta.
    const auto table = std::to_array(rng::rng_table);
    const int lag_j = rng::rng_lag_j, lag_k = rng::rng_lag_k;
    const float w1 = rng::draw_uniform(), w2 = rng::draw_uniform();
    std::copy(table.begin(), table.end(), rng::rng_table);
    rng::rng_lag_j = lag_j, rng::rng_lag_k = lag_k;
    interactions::emit_isotropically();
    EXPECT_EQ(exact_history.cos_theta, 1 - 2 * w2);
    EXPECT_EQ(exact_history.cos_phi, std::cos(w1 * interactions::pi * 2));
    EXPECT_EQ(exact_history.sin_phi, std::sin(w1 * interactions::pi * 2));
}

// --- Whole runs ------------------------------------------------------------------------------------

double scattered(int bin) { return tallies::spectrum_tally[2][bin]; }
double neighbourhood(int bin) {
    double sum = 0;
    for (int d : {-4, -3, -2, 2, 3, 4}) sum += scattered(bin + d);
    return sum / 6;
}

TEST(Fluorescence, LeadLinesOnlyWhenTheBeamReachesAboveTheKEdge) {
    if (!grid_build) GTEST_SKIP() << "lead exists only in the grid";
    const int k_alpha = 148, k_beta = 170;  // 74.159 and 85.37 keV
    // Behind a thin phantom as behind a thick one: the grid's interactions do not depend on its depth.
    for (double thickness : {10.0, 20.0}) {
        EngineWorkDir dir;
        dir.write_single_bin_spectrum(200);  // 100 keV
        dir.write_conditions(1, thickness, 20.0, 1, 200000);
        run_quietly();
        EXPECT_GT(scattered(k_alpha), 3 * neighbourhood(k_alpha) + 20) << thickness << " cm";
        EXPECT_GT(scattered(k_beta), 3 * neighbourhood(k_beta) + 10) << thickness << " cm";
    }
    {
        EngineWorkDir dir;
        dir.write_single_bin_spectrum(175);  // 87.5 keV, just below the K edge
        dir.write_conditions(1, 20.0, 20.0, 1, 200000);
        run_quietly();
        const double around = neighbourhood(k_alpha);
        EXPECT_LT(scattered(k_alpha), around + 4 * std::sqrt(around) + 3) << "no K alpha line below the edge";
    }
}

TEST(EnergyConservation, NothingIsScoredAboveItsSourceBin) {
    for (int bin : {80, 200}) {
        EngineWorkDir dir;
        dir.write_single_bin_spectrum(bin);
        dir.write_conditions(3, 20.0, 36.0, grid_build, 50000);
        run_quietly();
        for (int n = 1; n <= 300; ++n) {
            if (n != bin) {
                EXPECT_EQ(tallies::spectrum_tally[1][n], 0.0f) << "primary in bin " << n;
            }
            if (n > bin) {
                EXPECT_EQ(tallies::spectrum_tally[2][n], 0.0f) << "scattered in bin " << n;
            }
        }
        double image = 0;
        for (int i = 1; i <= 200; ++i)
            for (int j = 1; j <= 200; ++j) image += tallies::detector_image[1][i][j];
        EXPECT_NEAR(image, tallies::spectrum_tally[1][bin] * 0.5 * bin, 1e-3 * image) << "primaries keep their energy";
    }
}

// Primary photons per image column (component 1, a single-energy beam) summed over rows first..last.
std::vector<double> column_photons(double energy, int first, int last) {
    std::vector<double> columns(201);
    for (int i = 1; i <= 200; ++i)
        for (int j = first; j <= last; ++j) columns[i] += tallies::detector_image[1][i][j] / energy;
    return columns;
}
std::vector<double> row_photons(double energy, int first, int last) {
    std::vector<double> rows(201);
    for (int j = 1; j <= 200; ++j)
        for (int i = first; i <= last; ++i) rows[j] += tallies::detector_image[1][i][j] / energy;
    return rows;
}

// The image covers the phantom's 0 to 40 cm and is centred on the beam axis, between pixels 100 and 101:
// column i and column 201 - i see mirror images of a symmetric phantom (rows likewise), and a field of
// 40 cm reaches the first and the last column.
TEST(Image, CentredOnTheBeamAxisAndCoveringThePhantom) {
    // Scoring is the same in both builds. Behind the grid the emission points, on a lattice of 1/16384 of
    // the field, meet the 0.025 cm strips in a moire that differs from column to column.
    if (grid_build) GTEST_SKIP() << "checked without the grid";
    for (double field : {34.0, 40.0}) {
        EngineWorkDir dir;
        dir.write_single_bin_spectrum(120);  // 60 keV
        dir.write_conditions(1, 1.0, field, 0, 100000);
        run_quietly();
        for (bool by_rows : {false, true}) {
            const std::vector<double> lines = by_rows ? row_photons(60.0, 1, 200) : column_photons(60.0, 1, 200);
            // Each mirrored pair differs only by counting noise: sum of (a - b)^2 / (a + b) is chi-square.
            double chi2 = 0;
            int pairs = 0;
            for (int i = 1; i <= 100; ++i) {
                const double a = lines[i], b = lines[201 - i];
                if (a + b > 0) chi2 += (a - b) * (a - b) / (a + b), ++pairs;
            }
            EXPECT_LT(chi2, chi_square_limit(pairs)) << (by_rows ? "rows" : "columns") << ", field " << field;
            if (field == 40.0) {
                EXPECT_GT(lines[1], 0) << (by_rows ? "row" : "column") << " 1";
                EXPECT_GT(lines[200], 0) << (by_rows ? "row" : "column") << " 200";
            }
        }
    }
}

// Nearly axial photons, whose sideways steps are too small to change a coordinate near 20 cm, still cross
// the phantom: the columns and rows along the beam axis receive as many primaries as those beside them.
TEST(Image, NoMissingPhotonsAlongTheBeamAxis) {
    if (grid_build) GTEST_SKIP() << "the tracker is the same in both builds; checked without the grid";
    EngineWorkDir dir;
    dir.write_single_bin_spectrum(200);  // 100 keV
    dir.write_conditions(1, 1.0, 10.0, 0, 1.0e7);
    run_quietly();
    // Within the field's central 8 cm (pixels 81..120): the two central lines against those 1 to 3 cm
    // away, where the deficit of the fault had faded below 0.1 %. About 270,000 photons in the central
    // pair give a standard error of the ratio near 0.2 %, so 0.75 % is close to 4 of them.
    for (bool by_rows : {false, true}) {
        const std::vector<double> lines = by_rows ? row_photons(100.0, 81, 120) : column_photons(100.0, 81, 120);
        const double central = (lines[100] + lines[101]) / 2;
        double around = 0;
        for (int d = 5; d <= 14; ++d) around += lines[100 - d] + lines[101 + d];
        around /= 20;
        EXPECT_NEAR(central / around, 1.0, 0.0075) << (by_rows ? "rows" : "columns") << " 100 and 101";
    }
}

// The bone-lung phantom is 20 cm deep whatever the thickness line says: the grid and the detector plane
// behind it stand where its layers end, so the tallies do not change with that line.
TEST(Geometry, FixedPhantomIgnoresTheThicknessLine) {
    std::string tallies_of[2];
    for (int k = 0; k < 2; ++k) {
        EngineWorkDir dir;
        dir.write_single_bin_spectrum(160);
        dir.write_conditions(2, k == 0 ? 20.0 : 30.0, 34.0, grid_build, 20000);
        run_quietly();
        const std::string result = dir.read("out.data");
        // Line 11 echoes the thickness; the images and spectra follow the 13 description lines.
        std::size_t start = 0;
        for (int line = 0; line < 13; ++line) start = result.find("\r\n", start) + 2;
        tallies_of[k] = result.substr(start);
    }
    EXPECT_EQ(tallies_of[0].size(), tallies_of[1].size());
    EXPECT_TRUE(tallies_of[0] == tallies_of[1]) << "the images and spectra differ between 20.0 and 30.0";
}

}  // namespace
