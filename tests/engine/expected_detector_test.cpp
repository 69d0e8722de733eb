// The parallel engine's expected-value detector against its analogue detector: the same transport, so every
// figure of the result file and the side tallies must have the same mean; and its primary image, which
// carries no transport noise at all, against Beer-Lambert's law summed over the emitted photons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "composition_table.h"
#include "engine/build_switch.h"
#include "engine/driver.h"
#include "engine/grid.h"
#include "engine/parallel/attenuation_table.h"
#include "engine/parallel/expected_detector.h"
#include "engine/parallel/layer_runs.h"
#include "engine/parallel/strip_cover.h"
#include "engine/parallel/strip_transmission.h"
#include "engine/phantom.h"
#include "engine/tallies.h"
#include "engine_fixture.h"
#include "estimator_agreement.h"
#include "parallel_runs.h"

namespace {

using namespace engine;
using engine::parallel::Estimator;
using testsupport::EngineWorkDir;

struct AgreementCase {
    int phantom_type;
    double field;
    bool grid;
    int split;  // the expected-value detector's directions per event near the detector
};

class ExpectedDetectorAgrees : public testing::TestWithParam<AgreementCase> {};

// Twenty runs of each detector, each of 5e4 histories (two thirds of it a smooth 30 to 100 keV spectrum);
// every figure's means agree within 4 combined standard errors, and so do the scatter-to-primary ratios.
TEST_P(ExpectedDetectorAgrees, WithAnalogueWithinFourStandardErrors) {
    const AgreementCase c = GetParam();
    if (c.grid != grid_build) GTEST_SKIP() << "a case of the other build";
    // As many histories in the instrumented build as in the others: with fewer, figures that rest on a
    // handful of photons (a part of the scatter, a low-energy group) have no spread to compare.
    constexpr double histories = 5e4;
    constexpr int runs = 20;
    EngineWorkDir dir;
    dir.write_spectrum(testsupport::broad_spectrum());
    dir.write_conditions(c.phantom_type, 20.0, c.field, c.grid ? 1 : 0, histories);
    for (const testsupport::FigureComparison& f : testsupport::compare_estimators(runs, 2, c.split))
        EXPECT_LT(std::abs(f.z), 4.0) << f.name << ": analogue " << f.reference << " +- " << f.reference_error
                                      << ", expected " << f.parallel << " +- " << f.parallel_error;
}

std::string case_name(const testing::TestParamInfo<AgreementCase>& info) {
    static const char* const phantoms[] = {"", "Water", "BoneLung", "Chest"};
    return std::string(phantoms[info.param.phantom_type]) + (info.param.grid ? "Grid" : "") + "Split" +
           std::to_string(info.param.split);
}

INSTANTIATE_TEST_SUITE_P(BenchCases, ExpectedDetectorAgrees,
                         testing::Values(AgreementCase{1, 34.0, false, 1}, AgreementCase{1, 34.0, true, 4},
                                         AgreementCase{2, 34.0, false, 16}, AgreementCase{3, 36.0, true, 1}),
                         case_name);

// The expected-value detector only watches the photons: with the same seed they take the same paths as in
// an analogue run (the split directions are turns of the scattered one and draw no random numbers, and
// scoring leaves the photon as it is), so what the detector does not score, the energy emitted, imparted
// and leaving by each face in every batch, is the same to the last unit.
TEST(ExpectedDetector, FollowsTheAnaloguePhotons) {
    EngineWorkDir dir;
    dir.write_spectrum(testsupport::broad_spectrum());
    dir.write_conditions(grid_build ? 3 : 2, 20.0, grid_build ? 36.0 : 34.0, grid_build ? 1 : 0, 2e4);
    const frontend::TallySidecar analogue = testsupport::run_parallel(2, 5).side.to_sidecar(5, 2e4);
    const frontend::TallySidecar expected =
        testsupport::run_parallel(2, 5, Estimator::Expected, 4).side.to_sidecar(5, 2e4);
    double left = 0;
    for (std::size_t b = 0; b < analogue.batches.size(); ++b) {
        const frontend::BatchTallies &a = analogue.batches[b], &e = expected.batches[b];
        EXPECT_EQ(a.emitted_kev, e.emitted_kev) << "batch " << b;
        EXPECT_EQ(a.imparted_kev, e.imparted_kev) << "batch " << b;
        EXPECT_EQ(a.leaving_kev, e.leaving_kev) << "batch " << b;
        for (double v : a.leaving_kev) left += v;
    }
    EXPECT_GT(left, 0);
}

double image_sum(int k, int first, int last) {
    double sum = 0;
    for (int i = first; i <= last; ++i)
        for (int j = first; j <= last; ++j) sum += tallies::detector_image[k][i][j];
    return sum;
}

// The expected-value primary behind 20 cm of water (and the grid's strips) over a central square: the
// emitted photons of each bin that aim at the square, times the bin's energy and its transmission, from the
// composition files. The only noise left is where the primary's aims fall, and they cover the field
// evenly: the batches' error lies well below that of independent aims (whose count in the square is
// binomial), and the sum agrees with Beer-Lambert's within 4 of it.
TEST(ExpectedDetector, PrimaryIsTheBeerLambertSumOverTheSpectrum) {
    // A narrow field in the grid build: the beam's slant across a strip stays below 3e-4 of its width.
    const double field = grid_build ? 4.0 : 10.0, square = grid_build ? 2.0 : 8.0;
    const int first = 101 - static_cast<int>(square * 2.5), last = 100 + static_cast<int>(square * 2.5);
    const std::string data = SHADOWBENCH_DATA_DIR;
    const testsupport::CompositionTable water(data + "/Water.mix"), lead(data + "/82_Pb.ele"),
        aluminium(data + "/13_Al.ele");
    constexpr double thickness = 20.0, strip_height = 0.16, lead_width = 0.005, period = 0.025;
    // Each process interpolated log-log on its own, then added up, as the engines form the total.
    auto mu_rho = [](const testsupport::CompositionTable& m, double e) {
        return m.coherent(e) + m.incoherent(e) + m.photoelectric(e);
    };
    auto transmission = [&](double e) {
        double t = std::exp(-mu_rho(water, e) * thickness);
        if (grid_build)
            t *= (lead_width * std::exp(-mu_rho(lead, e) * lead.density() * strip_height) +
                  (period - lead_width) *
                      std::exp(-mu_rho(aluminium, e) * aluminium.density() * strip_height)) /
                 period;
        return t;
    };

    EngineWorkDir dir;
    dir.write_spectrum(testsupport::broad_spectrum());
    dir.write_conditions(1, thickness, field, grid_build ? 1 : 0, 1e6);
    const frontend::TallySidecar side =
        testsupport::run_parallel(2, 3, Estimator::Expected).side.to_sidecar(3, 1e6);
    // Independent aims at the square with probability p each would make the count that did binomial.
    const double p = square * square / (field * field);
    double expected = 0, variance = 0;
    for (int n = 10; n <= tallies::bins; ++n) {
        const double emitted = tallies::spectrum_tally[3][n], e = 0.5 * n;
        expected += emitted * p * e * transmission(e);
        variance += emitted * p * (1 - p) * std::pow(e * transmission(e), 2);
    }
    // The run's standard error from its batches' sums over the square.
    std::vector<double> batches;
    for (const frontend::BatchTallies& b : side.batches) {
        double sum = 0;
        for (int i = first; i <= last; ++i)
            for (int j = first; j <= last; ++j)
                sum += b.primary[static_cast<std::size_t>((j - 1) * 200 + i - 1)];
        batches.push_back(sum);
    }
    const double n = static_cast<double>(batches.size());
    double mean = 0, squares = 0;
    for (double v : batches) mean += v / n;
    for (double v : batches) squares += (v - mean) * (v - mean);
    const double error = std::sqrt(n * squares / (n - 1));
    EXPECT_LT(error, std::sqrt(variance) / 3) << "the aims are not spread evenly";
    EXPECT_NEAR(image_sum(1, first, last), expected, 4 * error);
}

// The mean over the entry phase against the mean of 40,000 lines entering at evenly spread phases, each
// with its own lead path summed strip by strip: straight down, within a lead strip's width, across a whole
// period and nearly two, at two energies' coefficients (lead and aluminium, 1/cm).
TEST(ExpectedDetector, MeanStripTransmissionIsTheMeanOverEntryPhases) {
    constexpr double lead = 0.005, gap = 0.02, period = lead + gap, length = 0.17;
    const struct { double mu_lead, mu_gap; } energies[] = {{90.0, 1.5}, {25.0, 0.6}};
    for (const auto& m : energies)
        for (double across : {0.0, 0.002, 0.005, 0.011, 0.025, 0.037, 0.0499}) {
            constexpr int phases = 40000;
            double sum = 0;
            for (int k = 0; k < phases; ++k) {
                const double u = (k + 0.5) * period / phases;
                double in_lead = 0;  // cm of the line's way across that lie in lead
                for (int strip = 0; strip <= 3; ++strip)
                    in_lead += std::max(
                        0.0, std::min(u + across, strip * period + lead) - std::max(u, strip * period));
                const double path_in_lead = across > 0 ? length * in_lead / across : (u < lead ? length : 0);
                sum += std::exp(-m.mu_lead * path_in_lead - m.mu_gap * (length - path_in_lead));
            }
            const double mean = mean_strip_transmission({lead, gap, m.mu_lead, m.mu_gap}, length, across);
            EXPECT_NEAR(mean, sum / phases, 1e-6 * sum / phases) << "across " << across << " cm";
        }
}

// The optical depth through the phantom's cells, for lines from points in the bone-lung and chest phantoms
// (some on a cell boundary, the entrance surface among them) to the exit surface, against the sum over
// the line's pieces between every boundary plane it crosses, each piece's cell found by search at its
// middle. The trace steps from run to run of equal codes and crosses columns between runs, so pieces of
// the same code are summed otherwise: the two agree to rounding.
TEST(ExpectedDetector, TraceSumsTheCellsAttenuationAlongTheLine) {
    for (const int type : {2, 3}) {
        EngineWorkDir dir;
        dir.write_single_bin_spectrum(120);
        dir.write_conditions(type, 20.0, 10.0, grid_build ? 1 : 0, 1e3);
        driver::set_up();
        attenuation_table.build();
        layer_runs.build();
        using namespace phantom;
        constexpr float e = 60.0f;
        CodeAttenuation attenuation;
        const double* mu = attenuation.at(e);
        const double exit = grid::grid_upper_surface();
        auto cell_at = [](double t, const float* bound, int n) {
            int i = 1;
            while (i < n && t >= bound[i]) ++i;
            return i;
        };
        std::mt19937_64 random(static_cast<unsigned>(type));
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        int traced = 0;
        for (int k = 0; k < 4000; ++k) {
            double p[3] = {40 * unit(random), exit * unit(random), 40 * unit(random)};
            // A quarter of the points on a boundary of one axis.
            const struct {
                const float* bound;
                int n;
            } axes[3] = {{col_bound, col_count}, {layer_bound, layer_count}, {plane_bound, plane_count}};
            if (k % 4 == 0) {
                const int a = k / 4 % 3;
                p[a] = axes[a].bound[static_cast<int>(unit(random) * axes[a].n)];
            }
            const double cos_theta = 0.2 + 0.8 * unit(random), phi = 2 * std::numbers::pi * unit(random);
            const double sin_theta = std::sqrt(1 - cos_theta * cos_theta);
            const Ray l{p[0], p[1], p[2], sin_theta * std::cos(phi), cos_theta, sin_theta * std::sin(phi)};
            const double length = (exit - l.y) / l.dy;
            const double end_x = l.x + l.dx * length, end_z = l.z + l.dz * length;
            if (!(end_x > 0.01 && end_x < 39.99 && end_z > 0.01 && end_z < 39.99)) continue;

            std::vector<double> cuts = {0, length};
            const double start[3] = {l.x, l.y, l.z}, d[3] = {l.dx, l.dy, l.dz};
            for (int a = 0; a < 3; ++a)
                for (int b = 0; b <= axes[a].n; ++b) {
                    const double t = (axes[a].bound[b] - start[a]) / d[a];
                    if (t > 0 && t < length) cuts.push_back(t);
                }
            std::sort(cuts.begin(), cuts.end());
            double tau = 0;
            for (std::size_t c = 1; c < cuts.size(); ++c) {
                const double m = 0.5 * (cuts[c - 1] + cuts[c]);
                const int ix = cell_at(l.x + l.dx * m, col_bound, col_count),
                          iy = cell_at(l.y + l.dy * m, layer_bound, layer_count),
                          iz = cell_at(l.z + l.dz * m, plane_bound, plane_count);
                tau += mu[voxel_code[ix][iz][iy]] * (cuts[c] - cuts[c - 1]);
            }
            if (tau > 20) continue;  // the trace gives up on the opaque

            GridWay way;
            const ExpectedHit hit = trace_to_detector(l, e, static_cast<float>(exit), attenuation, &way);
            // With the grid, the strips' part (which may be opaque) apart.
            const double traced_tau = grid_build ? way.before : -std::log(hit.transmission);
            EXPECT_NEAR(traced_tau, tau, 1e-9 * (1 + tau)) << "phantom " << type << ", line " << k;
            ++traced;
        }
        EXPECT_GT(traced, 1000) << "phantom " << type;
    }
}

// A line through the grid's strips as pieces of one material each: the attenuation coefficient (1/cm), the
// distance along the line where the piece starts and its length (cm).
struct Piece {
    double mu, start, length;
};

// The forced collision in the strips, for a line from the grid's upper surface straight down the middle of
// an aluminium strip and for one slanted across the lead strip beside it: the probability of interacting,
// the share of the collisions in lead and their mean distance along the line, from the composition files
// and the strips' bounds, piece by piece (density mu exp(-tau) over each). The deviates run evenly over
// (0, 1), so the draws' means are the distribution's to the quadrature's precision, far below 10^-4.
TEST(ExpectedDetector, ForcedGridCollisionFollowsTheStripsAttenuation) {
    if (!grid_build) GTEST_SKIP() << "the grid build's";
    testsupport::EngineWorkDir dir;
    testsupport::set_up_grid_tables(dir);
    constexpr float e = 60.0f;
    const std::string data = SHADOWBENCH_DATA_DIR;
    const testsupport::CompositionTable lead(data + "/82_Pb.ele"), aluminium(data + "/13_Al.ele");
    // The processes interpolated one by one, as the engine's data are; the strips' densities are the grid's.
    auto mu = [e](const testsupport::CompositionTable& t, double density) {
        return (t.coherent(e) + t.incoherent(e) + t.photoelectric(e)) * density;
    };
    const double mu_lead = mu(lead, 11.34), mu_aluminium = mu(aluminium, 2.699);
    const double top = grid::grid_upper_surface(), height = grid::grid_lower_surface() - top;
    const float* bound = phantom::strip_bound;
    // Strip 2 (aluminium) lies between bounds 1 and 2, strip 3 (lead) between 2 and 3.
    const double x = 0.5 * (bound[1] + bound[2]);

    for (const double slant : {0.0, 0.125}) {  // dx per unit depth
        const double norm = std::sqrt(1 + slant * slant), dx = slant / norm, dy = 1 / norm;
        std::vector<Piece> pieces;
        if (slant == 0) {
            pieces = {{mu_aluminium, 0, height / dy}};
        } else {
            const double to_lead = (bound[2] - x) / dx, past_lead = (bound[3] - x) / dx;
            pieces = {{mu_aluminium, 0, to_lead},
                      {mu_lead, to_lead, past_lead - to_lead},
                      {mu_aluminium, past_lead, height / dy - past_lead}};
        }
        double tau = 0, in_lead = 0, mean_distance = 0;
        for (const Piece& q : pieces) {
            const double a = q.mu * q.length, mass = std::exp(-tau) * -std::expm1(-a);
            if (q.mu == mu_lead) in_lead += mass;
            mean_distance +=
                std::exp(-tau) * (q.start * -std::expm1(-a) + (1 - std::exp(-a) * (1 + a)) / q.mu);
            tau += a;
        }
        const double interacts = -std::expm1(-tau);

        const Ray l{x, top, 20.0, dx, dy, 0};
        CodeAttenuation attenuation;
        GridWay way;
        trace_to_detector(l, e, grid::grid_lower_surface(), attenuation, &way);
        constexpr int draws = 4000;
        double lead_draws = 0, distance = 0, probability = 0;
        for (int k = 0; k < draws; ++k) {
            const GridCollision c = grid_collision(l, way, e, (k + 0.5) / draws, attenuation);
            probability += c.probability / draws;
            lead_draws += c.code == 5 ? 1.0 / draws : 0.0;
            distance += (c.y - top) / dy / draws;
        }
        EXPECT_NEAR(probability / interacts, 1, 1e-4) << "slant " << slant;
        EXPECT_NEAR(lead_draws, in_lead / interacts, 1e-3) << "slant " << slant;
        EXPECT_NEAR(distance / (mean_distance / interacts), 1, 1e-4) << "slant " << slant;
    }
}

}  // namespace
