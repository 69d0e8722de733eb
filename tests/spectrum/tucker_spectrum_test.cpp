/*
 * Tests the tube spectrum model through its public calls. It checks which 0.5 keV bins an
 * unfiltered spectrum fills for a given voltage and waveform, and how the K lines show up and
 * share their percentage. It also covers the phases and weights of each waveform, how anode
 * self-absorption depends on the angle, and which inputs are refused. Most spectra are built with
 * an all-zero attenuation array, so the line excess stands clear against a smooth continuum.
 */
#include "spectrum/tucker_spectrum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "test_tables.h"
#include "spectrum/spectrum_error.h"

namespace {

using tubegen::BinArray;
using tubegen::UnfilteredSpectrum;

// Bins 116 to 138 at 0.5 keV per bin are 58 to 69 keV.
constexpr int kLineBins[] = {116, 119, 134, 138};
// Expected fractions of the summed line excess, in the order of kLineBins; they add up to 1.0000.
constexpr double kLineShares[] = {0.2908, 0.5048, 0.162, 0.0424};

// A function-local static, so the constructed table is copied once and shared by every test that
// asks for it.
const BinArray& TungstenMu() {
    static const BinArray mu = tubegen_test::ConstructedTable().MuW;
    return mu;
}

// Without self-absorption the continuum is smooth from bin to bin, so what a bin holds above the mean of its
// neighbours is its line.
double LineExcess(const BinArray& U, int k) {
    // Needs both neighbours in range, which holds for every bin in kLineBins.
    return U[k] - (U[k - 1] + U[k + 1]) / 2;
}

TEST(TuckerSpectrum, ConstantPotential100kVFillsBinsUpTo199) {
    BinArray U = UnfilteredSpectrum(100, 12, tubegen::kConstantPotential, TungstenMu());
    EXPECT_EQ(U[1], 0);
    for (int k = 2; k <= 199; ++k) EXPECT_GT(U[k], 0) << "bin " << k;
    // π = 3.14159 puts sin 90° a hair below 1, so E = V itself is never reached.
    for (int k = 200; k <= tubegen::kBins; ++k) EXPECT_EQ(U[k], 0) << "bin " << k;
    // The lines must stand 5% above both neighbours even with tungsten self-absorption on.
    for (int k : kLineBins) {
        EXPECT_GT(U[k], 1.05 * U[k - 1]) << "line bin " << k;
        EXPECT_GT(U[k], 1.05 * U[k + 1]) << "line bin " << k;
    }
}

TEST(TuckerSpectrum, KLinesTakeTheirSharesOfThePercentage) {
    BinArray no_absorption{};
    BinArray U = UnfilteredSpectrum(100, 12, tubegen::kConstantPotential, no_absorption);
    double lines = 0;
    for (int k : kLineBins) lines += LineExcess(U, k);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(LineExcess(U, kLineBins[i]) / lines, kLineShares[i], 0.002);
    double all = 0;
    for (int k = 2; k <= 199; ++k) all += U[k];
    // pc(100 kV) = (√(879.856 − 595.149) − 4.55528) / 4.39928 = 2.80 %
    EXPECT_NEAR(tubegen::KLinePercentage(100 * std::sin(90 * tubegen::kPi / 180)), 2.8000, 0.0005);
    // The percentage is taken against the continuum alone: the line excess over the sum of bins 2
    // to 199 minus that excess.
    EXPECT_NEAR(lines / (all - lines), 0.028, 0.0003);
}

TEST(TuckerSpectrum, NoKLinesUpTo70kV) {
    // Below about 67.6 keV the percentage formula would take the root of a negative number.
    EXPECT_EQ(tubegen::KLinePercentage(60.0), 0);
    // The result is still 0 at exactly 70 kV, although the root is real from about 67.6 kV, so the
    // cutoff lies at 70 and not where the root turns real.
    EXPECT_EQ(tubegen::KLinePercentage(70.0), 0);
    EXPECT_GT(tubegen::KLinePercentage(70.01), 0);
    BinArray no_absorption{};
    for (double V : {40.0, 60.0, 70.0}) {
        BinArray U = UnfilteredSpectrum(V, 12, tubegen::kConstantPotential, no_absorption);
        // ASSERT stops at the first bad bin; the filled range is bins 2 to 2V − 1.
        for (int k = 2; k < 2 * V; ++k) ASSERT_TRUE(std::isfinite(U[k]) && U[k] > 0) << V << " kV, bin " << k;
        // Line bins well below the spectrum's tip, where the continuum is smooth, hold no line.
        for (int k : kLineBins) {
            // Skips line bins within six bins of the tip. At 70 kV the tip is bin 140, so only 138
            // is skipped; at 60 kV every line bin is skipped.
            if (k > 2 * V - 6) continue;
            EXPECT_LT(std::fabs(LineExcess(U, k)), 0.01 * U[k]) << V << " kV, bin " << k;
        }
    }
}

// 72 · sin φ must exceed 70. sin 76° = 0.9703 gives 69.86, while sin 77° = 0.9744 gives 70.15.
TEST(TuckerSpectrum, ThreePhaseAt72kVAddsLinesFromPhases77To90Only) {
    std::vector<int> with_lines;
    for (const tubegen::Phase& p : tubegen::WaveformPhases(tubegen::kThreePhase))
        if (tubegen::KLinePercentage(72 * std::sin(p.phi_deg * tubegen::kPi / 180)) > 0)
            with_lines.push_back(static_cast<int>(p.phi_deg));
    std::vector<int> expected;
    for (int phi = 77; phi <= 90; ++phi) expected.push_back(phi);
    EXPECT_EQ(with_lines, expected);

    BinArray no_absorption{};
    BinArray U = UnfilteredSpectrum(72, 12, tubegen::kThreePhase, no_absorption);
    // Only 14 of the 16 phases add lines, but bin 119 still shows a clear excess.
    EXPECT_GT(LineExcess(U, 119), 0.01 * U[119]);
}

TEST(TuckerSpectrum, WaveformPhasesAndWeights) {
    auto cp = tubegen::WaveformPhases(tubegen::kConstantPotential);
    ASSERT_EQ(cp.size(), 1u);
    EXPECT_EQ(cp[0].phi_deg, 90);
    EXPECT_EQ(cp[0].weight, 1);

    auto three = tubegen::WaveformPhases(tubegen::kThreePhase);
    ASSERT_EQ(three.size(), 16u);
    EXPECT_EQ(three.front().phi_deg, 75);
    EXPECT_EQ(three.back().phi_deg, 90);
    for (const auto& p : three) EXPECT_EQ(p.weight, 1);

    auto single = tubegen::WaveformPhases(tubegen::kSinglePhase);
    ASSERT_EQ(single.size(), 45u);
    EXPECT_EQ(single.front().phi_deg, 2);
    EXPECT_NEAR(single.front().weight, 0.010038, 0.000001);  // (sin 2° / 0.75)^1.5, about 0.0101
    for (const auto& p : single) {
        EXPECT_EQ(static_cast<int>(p.phi_deg) % 2, 0);
        // sin 50° = 0.766 exceeds 0.75 while sin 48° = 0.743 does not, so the ratio in the weight
        // passes 1 between those phases.
        if (p.phi_deg >= 50) {
            EXPECT_EQ(p.weight, 1) << p.phi_deg;  // current saturated
        } else {
            EXPECT_LT(p.weight, 1) << p.phi_deg;
        }
    }
    // 4 is not a waveform type; 0 is refused too, further down.
    EXPECT_THROW(tubegen::WaveformPhases(4), std::invalid_argument);
}

TEST(TuckerSpectrum, SinglePhaseDividesByThePhaseCount) {
    // Bin 199 (99.5 keV) is reached only by the phases 86°, 88° and 90°, each with weight 1 and one electron
    // energy: the single-phase value is three such terms over 45, not over the sum of the weights.
    BinArray no_absorption{};
    BinArray single = UnfilteredSpectrum(100, 12, tubegen::kSinglePhase, no_absorption);
    BinArray constant = UnfilteredSpectrum(100, 12, tubegen::kConstantPotential, no_absorption);
    // 3 of 45 phases reach this bin in the single-phase build, against the one phase of constant
    // potential.
    EXPECT_NEAR(single[199] / constant[199], 3.0 / 45.0, 1e-4);
    EXPECT_EQ(single[200], 0);
}

// With 85.5 kV the tip is 2 × 85.5 = 171. Bin 170 still fills and bin 171 does not, matching the
// 100 kV case at bins 199 and 200.
TEST(TuckerSpectrum, FractionalVoltageFillsUpToTwiceIt) {
    BinArray U = UnfilteredSpectrum(85.5, 12, tubegen::kConstantPotential, TungstenMu());
    EXPECT_GT(U[170], 0);
    EXPECT_EQ(U[171], 0);
}

TEST(TuckerSpectrum, SelfAbsorptionGrowsWithShallowerAngle) {
    BinArray steep = UnfilteredSpectrum(100, 20, tubegen::kConstantPotential, TungstenMu());
    BinArray shallow = UnfilteredSpectrum(100, 6, tubegen::kConstantPotential, TungstenMu());
    EXPECT_LT(shallow[40], steep[40]);
    // Bin 40 (20 keV) loses more, relative to bin 160 (80 keV), at the shallow angle.
    EXPECT_LT(shallow[40] / shallow[160], steep[40] / steep[160]);  // and hardens the beam
}

// The angles 0, −5, 100 and 180 give a tangent at or below zero, and NaN gives none. At 90°, kPi a
// hair short of π leaves a large positive tangent, so it is accepted.
TEST(TuckerSpectrum, RefusesAnglesWithoutPositiveTangent) {
    for (double theta : {0.0, -5.0, 100.0, 180.0, std::nan("")})
        EXPECT_THROW(UnfilteredSpectrum(100, theta, 1, TungstenMu()), tubegen::SpectrumError) << theta;
    EXPECT_NO_THROW(UnfilteredSpectrum(100, 90, 1, TungstenMu()));
}

TEST(TuckerSpectrum, RefusesUnclampedVoltageAndUnknownType) {
    // The voltage must already lie between 20 and 150 kV. Out-of-range values are
    // std::invalid_argument, not SpectrumError.
    EXPECT_THROW(UnfilteredSpectrum(19.9, 12, 1, TungstenMu()), std::invalid_argument);
    EXPECT_THROW(UnfilteredSpectrum(150.1, 12, 1, TungstenMu()), std::invalid_argument);
    EXPECT_THROW(UnfilteredSpectrum(100, 12, 0, TungstenMu()), std::invalid_argument);
}

}  // namespace
