/*
 * Checks sampled scattering angles against distributions computed in the test itself. Each check
 * fills a histogram from the sampler, integrates the expected density numerically per bin, and
 * scales it to the sample count. chi_square merges sparse bins, and chi_square_limit supplies the
 * critical value the statistic must stay below. The incoherent check bins cos θ. The coherent
 * check bins the momentum-transfer variable x on the factor table's grid.
 */
#include "angular_distributions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace testsupport {

double chi_square(const std::vector<double>& observed, const std::vector<double>& expected, int& dof) {
    double chi2 = 0, o = 0, e = 0;
    int bins = 0;
    for (std::size_t i = 0; i < observed.size(); ++i) {
        o += observed[i];
        e += expected[i];
        // Bins are pooled until the expected count reaches 5. The last group closes at the final
        // bin even if its expected count is below 5.
        if (e >= 5 || i + 1 == observed.size()) {
            // A group with no expected count is dropped, whatever was observed in it.
            if (e > 0) chi2 += (o - e) * (o - e) / e, ++bins;
            o = e = 0;
        }
    }
    // One degree of freedom is lost because the expected counts are scaled to the observed total.
    dof = bins - 1;
    return chi2;
}

double chi_square_limit(int dof) {
    // z = 3.09 is the normal quantile for an upper tail of 0.1 %. For dof = 39 the limit is about
    // 72.1.
    const double z = 3.09;
    const double k = dof;
    return k * std::pow(1 - 2 / (9 * k) + z * std::sqrt(2 / (9 * k)), 3);
}

void expect_incoherent_distribution(const ScatteringFactors& factors, double e, const CosineSampler& sample) {
    const double s_max = factors.incoh.back();
    const int bins = 40, samples = 200000;
    std::vector<double> observed(bins), expected(bins);
    for (int n = 0; n < samples; ++n) {
        const float c = sample();
        // c = 1 would give index 40, so it is clamped into the last bin.
        observed[std::min(bins - 1, static_cast<int>((c + 1) / 2 * bins))] += 1;
    }
    // dsigma/dcos = P^2 (P + 1/P - sin^2) S(x)/S_max, P = E'/E, integrated over each bin.
    auto density = [&](double c) {
        // E'/E for Compton scattering with the electron rest energy of 511 keV. At 60 keV and c =
        // −1, p ≈ 0.81.
        double p = 1 / (1 + e / 511.0 * (1 - c));
        // sqrt((1 − c)/2) is sin(θ/2), so x = sin(θ/2) · e / 12.4.
        double x = std::sqrt((1 - c) / 2) * e / 12.4;
        // From x = 10 on, the factor is taken as 1.
        double rejection = x < 10 ? factors.s(x) / s_max : 1.0;
        return p * p * (p + 1 / p - (1 - c * c)) * rejection;
    };
    double total = 0;
    for (int b = 0; b < bins; ++b) {
        const int steps = 200;
        // Midpoint rule with 200 points in each of the 40 bins.
        for (int q = 0; q < steps; ++q) expected[b] += density(-1 + 2.0 * (b + (q + 0.5) / steps) / bins);
        total += expected[b];
    }
    for (double& v : expected) v *= samples / total;
    int dof;
    double chi2 = chi_square(observed, expected, dof);
    EXPECT_LT(chi2, chi_square_limit(dof)) << e << " keV, " << dof << " degrees of freedom";
}

void expect_coherent_distribution(const ScatteringFactors& factors, double e, const CosineSampler& sample) {
    const double x_max = e / 12.4;  // sin(theta/2) <= 1
    // Expected share of each x interval: F^2 x dx of the interval (right-end rule, as tabulated),
    // times the Thomson factor averaged over it, up to x_max.
    const std::size_t n = factors.x.size();
    std::vector<double> expected(n), observed(n);
    double total = 0;
    // The loop stops at the first interval that starts at or above x_max. At 60 keV, x_max ≈ 4.84.
    for (std::size_t k = 1; k < n && factors.x[k - 1] < x_max; ++k) {
        double lo = factors.x[k - 1], hi = std::min(factors.x[k], x_max);
        double weight =
            k == 1 ? 0 : (factors.x[k] - factors.x[k - 1]) * factors.form[k] * factors.form[k] * factors.x[k];
        // The fraction of the interval below x_max, which is 1 for every interval but the last.
        double share = (hi - lo) / (factors.x[k] - factors.x[k - 1]);
        double thomson = 0;
        for (int q = 0; q < 100; ++q) {
            // s is sin(θ/2) recovered from x, and c = 1 − 2s² is cos θ.
            double s = (lo + (hi - lo) * (q + 0.5) / 100) * 12.4 / e;
            double c = 1 - 2 * s * s;
            thomson += (1 + c * c) / 2 / 100;
        }
        expected[k] = weight * share * thomson;
        total += expected[k];
    }
    const int samples = 200000;
    for (int s = 0; s < samples; ++s) {
        const float c = sample();
        double x = std::sqrt((1 - c) / 2) * e / 12.4;
        // A sample goes to the first k with x[k] ≥ x, capped at n − 1. Since k starts at 1, index
        // 0 never receives a sample.
        std::size_t k = 1;
        while (k + 1 < n && factors.x[k] < x) ++k;
        observed[k] += 1;
    }
    for (double& v : expected) v *= samples / total;
    int dof;
    double chi2 = chi_square(observed, expected, dof);
    EXPECT_LT(chi2, chi_square_limit(dof)) << e << " keV, " << dof << " degrees of freedom";
    EXPECT_EQ(observed[0], 0) << e << " keV: the first interval contributes nothing";
}

}  // namespace testsupport
