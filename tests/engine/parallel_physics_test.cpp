// The parallel engine's own physics paths against what they replace: the attenuation table against the
// log-log interpolation of the composition data, and the direct scattering samplers against the cross
// sections (computed from the data files, as the reference engine's samplers are tested).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "angular_distributions.h"
#include "engine/interactions_impl.h"
#include "engine/materials.h"
#include "engine/parallel/attenuation_table.h"
#include "engine/parallel/parallel_history.h"
#include "engine_fixture.h"

namespace {

using namespace engine;
using testsupport::ScatteringFactors;

std::string data_file(const char* name) {
    return std::string(SHADOWBENCH_DATA_DIR) + "/" + name;
}

class ParallelPhysics : public testing::Test {
  protected:
    void SetUp() override {
        materials::load_materials();
        attenuation_table.build();
        history_ = std::make_unique<ParallelHistory>();
        history_->stream.start(5, 120, 0);
    }
    testsupport::EngineWorkDir dir_;
    std::unique_ptr<ParallelHistory> history_;
};

// Within 3 x 10^-5 of the log-log interpolation over 1 to 150 keV, for every material of the build. A
// straight line across a cell 1/256 of an octave wide is off by up to 1.5 (delta E / E)^2 = 2.3 x 10^-5
// where a coefficient goes as E^-3; cells holding a record, and those where the data bend harder (between
// lead's M edges), are computed.
TEST_F(ParallelPhysics, AttenuationTableFollowsTheCompositionData) {
    constexpr double tolerance = 3e-5;
    constexpr int energies = 200000;
    for (int m = 1; m <= materials::material_count; ++m) {
        double worst[3] = {};
        for (int k = 0; k <= energies; ++k) {
            const float e = static_cast<float>(std::exp(std::log(150.0) * k / energies));
            const materials::ProcessCoefficients c = materials::attenuation_at(m, e, std::log(e));
            const double total = static_cast<double>(c.photoelectric) + c.incoherent + c.coherent;
            const double exact[3] = {total, c.photoelectric / total, (c.photoelectric + c.coherent) / total};
            const MaterialAttenuation t = attenuation_table.at(m, e);
            const double tabulated[3] = {t.total, t.photo_fraction, t.photo_coh_fraction};
            for (int q = 0; q < 3; ++q) worst[q] = std::max(worst[q], std::abs(tabulated[q] / exact[q] - 1));
        }
        EXPECT_LT(worst[0], tolerance) << "material " << m << ": total";
        EXPECT_LT(worst[1], tolerance) << "material " << m << ": photoelectric fraction";
        EXPECT_LT(worst[2], tolerance) << "material " << m << ": photoelectric plus coherent fraction";
    }
}

struct MaterialFile {
    int m;
    const char* scattering_factors;
};
constexpr MaterialFile water{1, "Water.xfs"}, bone{2, "Bone-ICRU.xfs"};

TEST_F(ParallelPhysics, DirectIncoherentFollowsKleinNishinaTimesIncoherentFunction) {
    for (MaterialFile material : {water, bone}) {
        const ScatteringFactors factors(data_file(material.scattering_factors));
        for (double e : {20.0, 60.0, 140.0})
            testsupport::expect_incoherent_distribution(factors, e, [&] {
                return interactions::sample_incoherent_directly(*history_, material.m, static_cast<float>(e))
                    .cos_angle;
            });
    }
}

// 5 keV cuts the table at x = 0.403 1/Angstrom, where the reference engine redraws most samples.
TEST_F(ParallelPhysics, DirectCoherentFollowsFormFactorSquaredTimesThomson) {
    for (MaterialFile material : {water, bone}) {
        const ScatteringFactors factors(data_file(material.scattering_factors));
        for (double e : {5.0, 17.5, 30.0, 60.0, 140.0})
            testsupport::expect_coherent_distribution(factors, e, [&] {
                return interactions::sample_coherent_directly(*history_, material.m, static_cast<float>(e))
                    .cos_angle;
            });
    }
}

TEST_F(ParallelPhysics, DirectAzimuthIsUniformOverTheTurn) {
    const int bins = 36, samples = 360000;
    std::vector<double> observed(bins), expected(bins, static_cast<double>(samples) / bins);
    for (int n = 0; n < samples; ++n) {
        const interactions::Azimuth a = interactions::draw_azimuth_directly(*history_);
        ASSERT_NEAR(a.cos_psi * a.cos_psi + a.sin_psi * a.sin_psi, 1.0, 1e-6);
        const double psi = std::atan2(a.sin_psi, a.cos_psi) + std::numbers::pi;
        observed[std::min(bins - 1, static_cast<int>(psi / (2 * std::numbers::pi) * bins))] += 1;
    }
    int dof;
    const double chi2 = testsupport::chi_square(observed, expected, dof);
    EXPECT_LT(chi2, testsupport::chi_square_limit(dof)) << dof << " degrees of freedom";
}

}  // namespace
