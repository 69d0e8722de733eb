// The energy the parallel engine's side tallies impart to a thin layer of water, against the energy
// absorption coefficient formed here from the shipped data files and the cross sections' formulas: what
// the dose figures rest on.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "composition_table.h"
#include "engine/tallies.h"
#include "engine_fixture.h"
#include "parallel_runs.h"
#include "results/tally_sidecar.h"
#include "scattering_expectation.h"

namespace {

using testsupport::AngularDistribution;
using testsupport::CompositionTable;
using testsupport::EngineWorkDir;

std::string data_file(const char* name) {
    return std::string(SHADOWBENCH_DATA_DIR) + "/" + name;
}

// The water phantom's map with water only in its first layer (0.1 cm, 34 x 34 cm across) and air of
// 1e-6 g/cm3 everywhere else: a thin slab in vacuum, whose scattered photons never come back.
std::string thin_layer_map() {
    std::string map = "3\r\n0.000001\r\n0.25\r\n1.3\r\n3.0\r\n34.0\r\n3.0\r\n";
    for (int plane = 1; plane <= 3; ++plane) {
        map += std::to_string(plane) + "\r\n";
        map += plane == 2 ? "121\r\n" : "111\r\n";
        for (int layer = 2; layer <= 4; ++layer) map += "111\r\n";
    }
    return map;
}

// The water data of the engine's model at one energy: the three coefficients (1/cm, water has 1 g/cm3)
// and the incoherent angular distribution.
struct WaterAt {
    double e, photo, coherent, incoherent, total;
    AngularDistribution incoherent_angles;
    WaterAt(const CompositionTable& water, const testsupport::ScatteringFactors& factors, double energy)
        : e(energy),
          photo(water.photoelectric(energy)),
          coherent(water.coherent(energy)),
          incoherent(water.incoherent(energy)),
          total(photo + coherent + incoherent),
          incoherent_angles(testsupport::incoherent_distribution(factors, energy)) {}

    // The energy an interaction imparts on average: all of it when photoelectric (water emits no
    // fluorescence here), the recoil electron's E - E' when incoherent, nothing when coherent.
    double imparted_per_interaction() const {
        const double recoil = incoherent_angles.integrate(
            -1, 1.1, [this](double c) { return e - testsupport::compton_energy(e, c); });
        return (photo * e + incoherent * recoil) / total;
    }
};

// Energy imparted per photon of e keV entering a water slab of thickness T, to second order. The first
// interaction, at depth y with probability mu exp(-mu y) dy, imparts mu_en E / mu on average, so
// (1 - exp(-mu T)) mu_en E / mu in all. A photon it scatters by an angle of cosine c (energy E') crosses
// L = (T - y) / c of water toward the exit, or y / |c| toward the entrance, and interacts again with
// probability 1 - exp(-mu' L), imparting mu_en' E' / mu' on average; the depth integral is closed:
//   c > 0: integral_0^T mu exp(-mu y) (1 - exp(-b (T - y))) dy = P1 - mu (exp(-mu T) - exp(-b T)) / (b - mu)
//   c < 0: integral_0^T mu exp(-mu y) (1 - exp(-b y)) dy = P1 - mu (1 - exp(-(mu + b) T)) / (mu + b)
// with b = mu' / |c|, P1 = 1 - exp(-mu T). Third interactions are neglected: at 0.1 cm a second one
// happens to 1 in 20 scattered photons at most, so a third changes the sum by less than 0.3 %.
double imparted_per_photon(const CompositionTable& water, const testsupport::ScatteringFactors& factors,
                           double e, double thickness) {
    const WaterAt first(water, factors, e);
    const double mu = first.total, p1 = -std::expm1(-mu * thickness);
    // mu_en E / mu at the energies an incoherent scattering leaves, interpolated linearly on 64 points.
    const double lowest = testsupport::compton_energy(e, -1);
    std::vector<double> after(65);
    for (int i = 0; i <= 64; ++i)
        after[i] = WaterAt(water, factors, lowest + (e - lowest) * i / 64).imparted_per_interaction();
    auto imparted_after = [&](double energy) {
        const double t = (energy - lowest) / (e - lowest) * 64;
        const int i = std::min(63, static_cast<int>(t));
        return after[i] + (t - i) * (after[i + 1] - after[i]);
    };
    auto second = [&](double c, double energy) {
        const double b = water.mu_rho(energy) / std::abs(c);
        const double reached =
            c > 0 ? (std::abs(b - mu) * thickness < 1e-9
                         ? mu * thickness * std::exp(-mu * thickness)
                         : mu * (std::exp(-mu * thickness) - std::exp(-b * thickness)) / (b - mu))
                  : mu * -std::expm1(-(mu + b) * thickness) / (mu + b);
        return (p1 - reached) * imparted_after(energy);
    };
    const double incoherent_second = first.incoherent_angles.integrate(
        -1, 1.1, [&](double c) { return second(c, testsupport::compton_energy(e, c)); });
    const double coherent_second =
        testsupport::coherent_distribution(factors, e).integrate(-1, 1.1, [&](double c) {
            return second(c, e);
        });
    return p1 * first.imparted_per_interaction() +
           (first.incoherent * incoherent_second + first.coherent * coherent_second) / mu;
}

// The water imparted in each history batch, and the standard error of their sum from their spread.
struct Imparted {
    double sum = 0, error = 0;
};
Imparted water_imparted(const frontend::TallySidecar& t) {
    Imparted r;
    double squares = 0;
    const int n = static_cast<int>(t.batches.size());
    for (const frontend::BatchTallies& batch : t.batches) {
        const double v = batch.imparted_kev[static_cast<int>(frontend::Tissue::Water)];
        r.sum += v;
        squares += v * v;
    }
    const double mean = r.sum / n;
    r.error = std::sqrt((squares - n * mean * mean) / (n - 1) * n);
    return r;
}

// 30 keV, where photoelectric absorption imparts most, and 100 keV, where the Compton recoil does.
TEST(Dose, ThinWaterLayerTakesUpWhatItsEnergyAbsorptionCoefficientSays) {
    const CompositionTable water(data_file("Water.mix"));
    const testsupport::ScatteringFactors factors(data_file("Water.xfs"));
    struct Beam {
        int bin;
        double histories;
    };
    for (const Beam beam : {Beam{60, 1e6}, Beam{200, 2e6}}) {
        const double e = 0.5 * beam.bin;
        EngineWorkDir dir;
        dir.write("Phantom_Water.dat", thin_layer_map());
        dir.write_single_bin_spectrum(beam.bin);
        dir.write_conditions(1, 20.0, 10.0, 0, beam.histories);
        const engine::parallel::RunOutcome outcome = testsupport::run_parallel(2, 5);
        const Imparted imparted = water_imparted(outcome.side.to_sidecar(5, beam.histories));
        const double expected = beam.histories * imparted_per_photon(water, factors, e, 0.1);
        EXPECT_NEAR(imparted.sum, expected, 4 * imparted.error)
            << e << " keV: " << imparted.sum / beam.histories << " keV per photon, expected "
            << expected / beam.histories << "; standard error " << imparted.error / imparted.sum * 100
            << " %";
    }
}

// A 2 cm beam of 30 keV into 10 cm of water, which most photons do not cross. The energy emitted is N E,
// and what the side tallies say left by the exit face is what the result file's two images hold, counted
// on another path: the scoring on the detector plane, which without the grid is the exit face (a photon
// would have to cross 19 cm of water sideways to leave it outside the image). The rest of the balance,
// imparted plus leaving equal to emitted, the side tallies' own test checks batch by batch.
TEST(Dose, LargeWaterBlockSendsToTheDetectorWhatLeavesByTheExitFace) {
    const double histories = 2e5, e = 30.0;
    EngineWorkDir dir;
    dir.write_single_bin_spectrum(60);
    dir.write_conditions(1, 10.0, 2.0, 0, histories);
    const engine::parallel::RunOutcome outcome = testsupport::run_parallel(2, 9);
    const frontend::TallySidecar t = outcome.side.to_sidecar(9, histories);
    double emitted = 0, exit = 0;
    for (const frontend::BatchTallies& batch : t.batches) {
        emitted += batch.emitted_kev;
        exit += batch.leaving_kev[static_cast<int>(frontend::Face::Exit)];
    }
    double detector = 0;
    for (int k = 1; k <= 2; ++k)
        for (int i = 1; i <= 200; ++i)
            for (int j = 1; j <= 200; ++j) detector += engine::tallies::detector_image[k][i][j];
    EXPECT_EQ(emitted, histories * e);
    // The images are sums of 32-bit reals per pixel: good to 1e-6 of the whole.
    EXPECT_GT(exit, 0);
    EXPECT_NEAR(exit, detector, 1e-6 * emitted);
}

}  // namespace
