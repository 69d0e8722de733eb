#pragma once

#include <functional>
#include <string>
#include <vector>

#include "scattering_expectation.h"

// The scattering samplers' angular distributions against the cross sections, computed here from the
// scattering-factor files and the formulas, never from the engine's lookups; chi-square at the 0.1 % point.
namespace testsupport {

// Chi-square of observed against expected counts, bins with fewer than five expected merged into the
// next; returns the statistic and sets the degrees of freedom.
double chi_square(const std::vector<double>& observed, const std::vector<double>& expected, int& dof);

// Upper 0.1 % point of chi-square (Wilson-Hilferty).
double chi_square_limit(int dof);

// cos theta of one sampled scattering at the energy under test.
using CosineSampler = std::function<float()>;

// Klein-Nishina times S(x)/S_max at e keV, in 40 bins of cos theta.
void expect_incoherent_distribution(const ScatteringFactors& factors, double e, const CosineSampler& sample);

// F(x)^2 x dx up to sin(theta/2) = 1 times the Thomson factor at e keV, per interval of the x grid.
void expect_coherent_distribution(const ScatteringFactors& factors, double e, const CosineSampler& sample);

}  // namespace testsupport
