#pragma once

#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

// The angular distributions of scattering, formed from the shipped scattering-factor files and the cross
// sections' formulas, independently of the engine's tables: for the tests that predict what a run scores.
namespace testsupport {

inline constexpr double kElectronRestEnergy = 511.0;  // keV, the engine's constant
inline constexpr double kHc = 12.4;                   // keV Angstrom, the engine's constant

// A scattering-factor file: x, F(x), S(x), read as plain numbers and interpolated linearly.
struct ScatteringFactors {
    std::vector<double> x, form, incoh;
    explicit ScatteringFactors(const std::string& path) {
        std::ifstream in(path);
        double a, b, c;
        while (in >> a >> b >> c) x.push_back(a), form.push_back(b), incoh.push_back(c);
    }
    double s(double v) const { return interpolate(incoh, v); }
    double f(double v) const { return interpolate(form, v); }

  private:
    double interpolate(const std::vector<double>& column, double v) const {
        std::size_t k = 1;
        while (k + 1 < x.size() && x[k] <= v) ++k;
        return column[k - 1] + (v - x[k - 1]) * (column[k] - column[k - 1]) / (x[k] - x[k - 1]);
    }
};

// Energy after an incoherent scattering by the angle whose cosine is c, and the momentum transfer
// sin(theta/2) / lambda of that angle, for a photon of e keV.
inline double compton_energy(double e, double c) {
    return e / (1 + e / kElectronRestEnergy * (1 - c));
}
inline double momentum_transfer(double e, double c) {
    return std::sqrt((1 - c) / 2) * e / kHc;
}

// A distribution of the cosine c of the scattering angle over [-1, 1], normalised, integrated by the midpoint
// rule on a grid fine enough for every density below (they vary on a scale of 1e-3 in c at most).
class AngularDistribution {
  public:
    explicit AngularDistribution(const std::function<double(double)>& density) : value_(kSteps) {
        double total = 0;
        for (int i = 0; i < kSteps; ++i) total += value_[i] = density(cosine(i));
        for (double& v : value_) v /= total;
    }
    // The integral of p(c) g(c) over a <= c < b.
    double integrate(double a, double b, const std::function<double(double)>& g) const {
        double sum = 0;
        for (int i = 0; i < kSteps; ++i)
            if (const double c = cosine(i); c >= a && c < b) sum += value_[i] * g(c);
        return sum;
    }

  private:
    static constexpr int kSteps = 40000;
    static double cosine(int i) { return -1 + 2 * (i + 0.5) / kSteps; }
    std::vector<double> value_;
};

// Incoherent scattering: Klein-Nishina, dsigma/dc ~ P^2 (P + 1/P - sin^2) with P = E'/E, times S(x), which
// the engine takes as its maximum beyond x = 10.
inline AngularDistribution incoherent_distribution(const ScatteringFactors& factors, double e) {
    const double s_max = factors.incoh.back();
    return AngularDistribution([&factors, e, s_max](double c) {
        const double p = compton_energy(e, c) / e;
        const double x = momentum_transfer(e, c);
        return p * p * (p + 1 / p - (1 - c * c)) * (x < 10 ? factors.s(x) / s_max : 1.0);
    });
}

// Coherent scattering: Thomson, (1 + c^2) / 2, times the square of the form factor F(x).
inline AngularDistribution coherent_distribution(const ScatteringFactors& factors, double e) {
    return AngularDistribution([&factors, e](double c) {
        const double f = factors.f(momentum_transfer(e, c));
        return f * f * (1 + c * c) / 2;
    });
}

// Coherent scattering as the engine's cumulative table holds it: F(x)^2 x dx summed with the value at each
// interval's upper end, the first interval left empty. Only for the size of that quadrature error, which
// the tests allow beside the counting error: the expectation itself is the exact F(x)^2.
inline AngularDistribution tabulated_coherent_distribution(const ScatteringFactors& factors, double e) {
    return AngularDistribution([&factors, e](double c) {
        const double x = momentum_transfer(e, c);
        std::size_t k = 1;
        while (k + 1 < factors.x.size() && factors.x[k] < x) ++k;
        if (k == 1 || x <= 0) return 0.0;
        const double f = factors.form[k];
        return f * f * factors.x[k] / x * (1 + c * c) / 2;
    });
}

}  // namespace testsupport
