// A few bins of the unfiltered spectrum against Tucker's formula evaluated here, term by term, with its
// published constants and the tungsten column of the shipped attenuation file read as plain numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "spectrum/attenuation_table.h"
#include "spectrum/tucker_spectrum.h"

namespace {

const std::filesystem::path kData = SHADOWBENCH_DATA;

// Tungsten's linear attenuation coefficient (1/cm) of each 0.5 keV bin: the second number of record k.
std::vector<double> TungstenColumn() {
    std::ifstream in(kData / "Mus-shadowbench.dat");
    std::vector<double> mu(1);
    for (std::string line; std::getline(in, line) && mu.size() <= 300;) {
        std::istringstream fields(line);
        std::string energy, tungsten;
        std::getline(fields, energy, ',');
        std::getline(fields, tungsten, ',');
        mu.push_back(std::stod(tungsten));
    }
    return mu;
}

// Tucker's bremsstrahlung at bin k for electrons of T0 keV on a target at theta degrees, integrated over
// the electron energy T from E to T0 in steps of 0.5 keV:
//   sum of (1 + 511 / T) B(E / T) / Sp(T) exp(-mu_W d(T)),  d(T) = cot(theta) (T0² - T²) / (rho_W TW(T0)),
//   B(x) = (A0 + A1 T0)(1 + B1 x + B2 x² + B3 x³ + B4 x⁴),  Sp(T) = 1036.1 exp(-0.04695 T) + 202.41.
double Bremsstrahlung(int k, double t0, double theta_deg, double mu_w) {
    const double pi = 3.14159;  // the model's constant
    const double cot = 1 / std::tan(theta_deg * pi / 180);
    const double tw =
        141766 + 12157 * t0 - 111.046 * t0 * t0 + 0.552536 * std::pow(t0, 3) - 0.000970158 * std::pow(t0, 4);
    const double e = 0.5 * k;
    double sum = 0;
    for (double t = e; t <= t0; t += 0.5) {
        const double x = e / t;
        const double b = (0.03658 + 0.000029 * t0) *
                         (1 - 5.049 * x + 10.847 * x * x - 10.516 * std::pow(x, 3) + 3.842 * std::pow(x, 4));
        const double sp = 1036.1 * std::exp(-0.04695 * t) + 202.41;
        const double d = cot * (t0 * t0 - t * t) / (19.3 * tw);
        sum += (1 + 511 / t) * b / sp * std::exp(-mu_w * d);
    }
    return sum;
}

// Constant potential at 100 kV, 12 degrees: a bin at the low end, in the middle, the 59.5 keV K line (which
// adds 0.5048 of the lines' (sqrt(8.79856 T0 - 595.149) - 4.55528) / 4.39928 per cent of the whole
// continuum), and the last bin below the peak voltage.
TEST(TuckerBins, ConstantPotentialAgreesWithTheFormula) {
    const std::vector<double> mu = TungstenColumn();
    const double t0 = 100 * std::sin(90 * 3.14159 / 180);
    double continuum = 0;
    for (int k = 2; k <= 2 * t0; ++k) continuum += Bremsstrahlung(k, t0, 12, mu[k]);
    const double lines = 0.01 * (std::sqrt(8.79856 * t0 - 595.149) - 4.55528) / 4.39928 * continuum;

    const tubegen::BinArray u =
        tubegen::UnfilteredSpectrum(100, 12, tubegen::kConstantPotential,
                                    tubegen::LoadAttenuationTable(kData / "Mus-shadowbench.dat").MuW);
    struct Bin {
        int k;
        double line_share;
    };
    for (const Bin bin : {Bin{20, 0}, Bin{100, 0}, Bin{119, 0.5048}, Bin{199, 0}}) {
        const double expected = Bremsstrahlung(bin.k, t0, 12, mu[bin.k]) + bin.line_share * lines;
        EXPECT_NEAR(u[bin.k], expected, 1e-9 * expected) << "bin " << bin.k;
    }
}

}  // namespace
