/*
 * Tests FilterSpectrum, which turns an unfiltered spectrum into photon numbers after inherent
 * aluminium, added aluminium, copper and up to three arbitrary filter slots, using
 * ConstructedTable coefficients. With no absorber, each bin is only divided by its photon energy,
 * and nothing is left above twice the tube voltage. Each absorber is then placed alone in the
 * beam. The ratio of its output to the open beam must equal exp(-mu·0.1) for its own coefficient,
 * which catches a thickness read from the wrong array. An empty slot must change nothing.
 */
#include "spectrum/filtration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "test_tables.h"

namespace {

using tubegen::ArbitraryFilters;
using tubegen::BinArray;
using tubegen::Filtration;

constexpr double kV = 80;

// An equal value in every bin makes filtered/open ratios depend on attenuation alone.
BinArray FlatSpectrum() {
    BinArray U{};
    U.fill(3.0);
    return U;
}

// Distinct coefficients for every absorber, so a thickness wired to the wrong array shows.
struct Absorbers {
    tubegen::AttenuationTable table = tubegen_test::ConstructedTable();
    ArbitraryFilters filters;
    Absorbers() {
        // Slot j has coefficient j·0.7 + 0.001·k, so at bin 100 the slots give 0.8, 1.5 and 2.2
        // per cm, never equal to each other.
        for (int j = 1; j <= 3; ++j)
            for (int k = 1; k <= tubegen::kBins; ++k) filters.FilterMu[j][k] = j * 0.7 + 0.001 * k;
    }
};

TEST(FilterSpectrum, WithoutFiltrationDividesByPhotonEnergy) {
    Absorbers a;
    BinArray N = tubegen::FilterSpectrum(FlatSpectrum(), kV, Filtration{}, a.filters, a.table);
    EXPECT_EQ(N[1], 0);
    // Bin k is 0.5·k keV, so bin 2 (1 keV) gives 3 and bin 160 (80 keV) gives 3/80.
    for (int k = 2; k <= 160; ++k) EXPECT_DOUBLE_EQ(N[k], 3.0 / (0.5 * k)) << "bin " << k;
    // 160 is 2·kV, the last bin the 80 kV spectrum reaches.
    for (int k = 161; k <= tubegen::kBins; ++k) EXPECT_EQ(N[k], 0) << "bin " << k;
}

struct AbsorberCase {
    const char* name;
    std::function<void(Filtration&, ArbitraryFilters&)> set;  // puts 1 mm of it in the beam
    std::function<double(const Absorbers&, int)> mu;          // its coefficient in bin k
};

TEST(FilterSpectrum, EachAbsorberAttenuatesByItsOwnCoefficient) {
    const AbsorberCase cases[] = {
        {"inherent", [](Filtration& f, ArbitraryFilters&) { f.inherent_cm = 0.1; },
         [](const Absorbers& a, int k) { return a.table.MuAl[k]; }},
        {"added aluminium", [](Filtration& f, ArbitraryFilters&) { f.aluminium_cm = 0.1; },
         [](const Absorbers& a, int k) { return a.table.MuAl[k]; }},
        {"copper", [](Filtration& f, ArbitraryFilters&) { f.copper_cm = 0.1; },
         [](const Absorbers& a, int k) { return a.table.MuCu[k]; }},
        {"slot 1", [](Filtration&, ArbitraryFilters& s) { s.FilterThickness[1] = 0.1; },
         [](const Absorbers& a, int k) { return a.filters.FilterMu[1][k]; }},
        {"slot 2", [](Filtration&, ArbitraryFilters& s) { s.FilterThickness[2] = 0.1; },
         [](const Absorbers& a, int k) { return a.filters.FilterMu[2][k]; }},
        {"slot 3", [](Filtration&, ArbitraryFilters& s) { s.FilterThickness[3] = 0.1; },
         [](const Absorbers& a, int k) { return a.filters.FilterMu[3][k]; }},
    };
    // Each case builds fresh Absorbers and Filtration, so a thickness set by an earlier case
    // cannot remain in the beam.
    for (const AbsorberCase& c : cases) {
        Absorbers a;
        BinArray open = tubegen::FilterSpectrum(FlatSpectrum(), kV, Filtration{}, a.filters, a.table);
        Filtration f;
        c.set(f, a.filters);
        BinArray filtered = tubegen::FilterSpectrum(FlatSpectrum(), kV, f, a.filters, a.table);
        // 1 mm is 0.1 cm, so the expected ratio is exp(-0.1·mu) at each bin.
        for (int k : {20, 60, 100, 160})
            EXPECT_NEAR(filtered[k] / open[k], std::exp(-c.mu(a, k) * 0.1), 1e-12) << c.name << ", bin " << k;
    }
}

TEST(FilterSpectrum, EmptySlotLetsEverythingThroughWhateverItsThickness) {
    tubegen::AttenuationTable table = tubegen_test::ConstructedTable();
    ArbitraryFilters none;
    ArbitraryFilters thick_but_empty;
    // Slots 1 to 3 hold 1000 cm, but FilterCount stays 0.
    thick_but_empty.FilterThickness = {0, 1000, 1000, 1000};
    Filtration f{0.25, 0.1, 0.02};
    EXPECT_EQ(tubegen::FilterSpectrum(FlatSpectrum(), kV, f, thick_but_empty, table),
              tubegen::FilterSpectrum(FlatSpectrum(), kV, f, none, table));
}

}  // namespace
