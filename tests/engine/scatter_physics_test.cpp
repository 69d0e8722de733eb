// The scattered radiation of whole histories against expectations computed here from the shipped data
// files and the cross sections' formulas: which interaction a photon meets first, and what a thin water
// slab sends to the detector after exactly one scattering. The histories run on the reference engine's
// physics, in a history context that watches their interactions; tolerances are four standard deviations
// of the counts.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "composition_table.h"
#include "engine/driver.h"
#include "engine/exact_history.h"
#include "engine/history_events.h"
#include "engine/interactions.h"
#include "engine/materials.h"
#include "engine/rng.h"
#include "engine/tracking_impl.h"
#include "engine_fixture.h"
#include "scattering_expectation.h"

namespace {

using engine::Interaction;
using testsupport::AngularDistribution;
using testsupport::CompositionTable;
using testsupport::EngineWorkDir;

std::string data_file(const char* name) {
    return std::string(SHADOWBENCH_DATA_DIR) + "/" + name;
}

// The engine set up for a single-energy beam of 0.5 * bin keV on the water phantom.
void set_up_water(EngineWorkDir& dir, int bin, double thickness, double field) {
    dir.write_single_bin_spectrum(bin);
    dir.write_conditions(1, thickness, field, 0, 1e6);
    engine::driver::set_up();
}

template <class History>
void run_histories(History& h, float energy, int histories) {
    for (int n = 0; n < histories; ++n) {
        h.start();
        h.photon_energy = energy;
        engine::tracking::walk::run_history(h);
    }
}

double z_score(double observed, double expected, double variance) {
    return (observed - expected) / std::sqrt(variance);
}

// Counts the kind of each history's first interaction and ends the history there.
struct FirstInteraction : engine::ExactHistory {
    std::array<double, 3> count{};  // by Interaction
    void start() {}
    void note_interaction(Interaction kind, int, float) {
        ++count[static_cast<int>(kind)];
        photon_energy = 0;  // below the cut-off: no further flight
    }
};

// The first interaction of a photon in 20 cm of water is photoelectric, coherent or incoherent in the
// ratio of the three mass coefficients of Water.mix at its energy, interpolated log-log between records.
// The counts are multinomial: each has variance N p (1 - p).
TEST(ScatterPhysics, FirstInteractionSplitFollowsTheCoefficients) {
    const CompositionTable water(data_file("Water.mix"));
    for (int bin : {40, 60, 120}) {  // 20, 30 and 60 keV
        const double e = 0.5 * bin;
        EngineWorkDir dir;
        set_up_water(dir, bin, 20.0, 10.0);
        FirstInteraction h;
        run_histories(h, static_cast<float>(e), 200000);
        const double n = h.count[0] + h.count[1] + h.count[2];
        const std::array<double, 3> mu = {water.photoelectric(e), water.coherent(e), water.incoherent(e)};
        const double total = mu[0] + mu[1] + mu[2];
        for (int k = 0; k < 3; ++k) {
            const double p = mu[k] / total;
            EXPECT_LT(std::abs(z_score(h.count[k], n * p, n * p * (1 - p))), 4)
                << e << " keV, interaction " << k << ": " << h.count[k] << " of " << n << ", expected "
                << n * p;
        }
    }
}

// Scores the photons that reach the detector after exactly one interaction, a scattering, by its kind and
// by the cosine of their direction to the beam (the scattering angle: the beam diverges by 5e-4 at most).
struct SingleScatter : engine::ExactHistory {
    static constexpr std::array<double, 6> band_edges = {0.0, 0.5, 0.8, 0.9, 0.97, 1.0000001};
    static constexpr int bands = band_edges.size() - 1;
    int interactions = 0;
    Interaction kind = Interaction::Photoelectric;
    std::array<std::array<double, bands>, 3> count{};  // (kind, band)

    void start() { interactions = 0; }
    void note_interaction(Interaction k, int, float) {
        ++interactions;
        kind = k;
    }
    void score(int k, int, int, float, int) {
        if (k != 2 || interactions != 1) return;
        for (int b = 0; b < bands; ++b)
            if (cos_theta >= band_edges[b] && cos_theta < band_edges[b + 1])
                ++count[static_cast<int>(kind)][b];
    }
};

// A beam of N photons on a water slab of thickness T (the slab is 34 cm wide, the field 10 cm). A photon
// scattered at depth y by an angle of cosine c > 0 leaves through the exit face after (T - y) / c of
// water, unscattered with probability exp(-mu' (T - y) / c), mu' at its energy after the scattering. The
// photons of a kind (coefficient mu_k, angular distribution p_k) scored after exactly one scattering with
// c in a band are therefore, by depth and angle,
//   N mu_k integral over the band of p_k(c) G(c) dc,  G(c) = integral_0^T exp(-mu y - mu' (T - y) / c) dy
//   = (exp(-mu T) - exp(-mu' T / c)) / (mu' / c - mu). The slab's sides are 12 cm or more from the field:
//   photons that would reach them
// have crossed more than 12 cm of water, a share below 1e-3 of those counted, and the water around the
// field is neglected for them.
double single_scatter_expectation(const CompositionTable& water, const AngularDistribution& p, double mu_k,
                                  double e, bool keeps_energy, double thickness, double low, double high) {
    const double mu = water.mu_rho(e);  // water: 1 g/cm3
    auto through_slab = [&](double c) {
        const double mu_after = keeps_energy ? mu : water.mu_rho(testsupport::compton_energy(e, c));
        const double b = mu_after / c;
        if (std::abs(b - mu) * thickness < 1e-6) return thickness * std::exp(-mu * thickness);
        return (std::exp(-mu * thickness) - std::exp(-b * thickness)) / (b - mu);
    };
    return mu_k * p.integrate(low, high, through_slab);
}

TEST(ScatterPhysics, SingleScatterBehindAThinWaterSlab) {
    const CompositionTable water(data_file("Water.mix"));
    const testsupport::ScatteringFactors factors(data_file("Water.xfs"));
    const double thickness = 1.0;
    const int histories = 400000;
    for (int bin : {60, 120}) {  // 30 and 60 keV
        const double e = 0.5 * bin;
        EngineWorkDir dir;
        set_up_water(dir, bin, thickness, 10.0);
        SingleScatter h;
        run_histories(h, static_cast<float>(e), histories);

        // The engine's coherent table is a coarse quadrature of F(x)^2 (see tabulated_coherent_distribution):
        // up to 5 % more photons than the exact integral in the most forward band at 30 keV. That
        // difference is allowed beside the counting error; a sampler without the form factor would send
        // half the coherent photons backward.
        struct Kind {
            Interaction interaction;
            AngularDistribution distribution, allowance;
            double mu;
            bool keeps_energy;
        };
        const AngularDistribution incoherent = testsupport::incoherent_distribution(factors, e);
        const std::array<Kind, 2> kinds = {
            Kind{Interaction::Coherent, testsupport::coherent_distribution(factors, e),
                 testsupport::tabulated_coherent_distribution(factors, e), water.coherent(e), true},
            Kind{Interaction::Incoherent, incoherent, incoherent, water.incoherent(e), false}};
        for (const Kind& kind : kinds) {
            const auto& observed = h.count[static_cast<int>(kind.interaction)];
            auto expect = [&](const AngularDistribution& p, double low, double high) {
                return histories * single_scatter_expectation(water, p, kind.mu, e, kind.keeps_energy,
                                                              thickness, low, high);
            };
            auto check = [&](double photons, double low, double high) {
                const double expected = expect(kind.distribution, low, high);
                const double allowed =
                    4 * std::sqrt(expected) + std::abs(expect(kind.allowance, low, high) - expected);
                EXPECT_NEAR(photons, expected, allowed)
                    << e << " keV, interaction " << static_cast<int>(kind.interaction) << ", cos from " << low
                    << " to " << high;
            };
            double photons = 0;
            for (int b = 0; b < SingleScatter::bands; ++b) {
                check(observed[b], SingleScatter::band_edges[b], SingleScatter::band_edges[b + 1]);
                photons += observed[b];
            }
            check(photons, SingleScatter::band_edges.front(), SingleScatter::band_edges.back());
        }
    }
}

// The coherent sampler's angles against F(x)^2 (1 + cos^2) / 2, integrated exactly over each of 20 bands
// of the cosine (F interpolated linearly in x, as the file tabulates it). Each band is allowed four
// standard deviations of its count plus the quadrature error of the engine's coarse table in that band.
TEST(ScatterPhysics, CoherentAnglesFollowTheFormFactorExactly) {
    EngineWorkDir dir;
    engine::rng::initialise_rng();
    engine::materials::load_materials();
    const testsupport::ScatteringFactors factors(data_file("Water.xfs"));
    const int bands = 20, samples = 200000;
    for (double e : {30.0, 60.0}) {
        std::vector<double> observed(bands);
        for (int n = 0; n < samples; ++n) {
            const float c = engine::interactions::sample_coherent_angle(1, static_cast<float>(e)).cos_angle;
            ++observed[std::min(bands - 1, static_cast<int>((c + 1) / 2 * bands))];
        }
        const AngularDistribution exact = testsupport::coherent_distribution(factors, e);
        const AngularDistribution tabulated = testsupport::tabulated_coherent_distribution(factors, e);
        auto one = [](double) { return 1.0; };
        for (int b = 0; b < bands; ++b) {
            const double low = -1 + 2.0 * b / bands, high = b + 1 == bands ? 1.1 : low + 2.0 / bands;
            const double expected = samples * exact.integrate(low, high, one);
            const double quadrature =
                samples * std::abs(tabulated.integrate(low, high, one) - exact.integrate(low, high, one));
            EXPECT_NEAR(observed[b], expected, 4 * std::sqrt(expected) + quadrature)
                << e << " keV, cos from " << low << ", table's quadrature error " << quadrature;
        }
    }
}

}  // namespace
