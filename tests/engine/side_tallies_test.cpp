// The parallel engine's side tallies, read back from the files it writes, as a physicist checks them: the
// energy balance of every run, the scatter split by origin against the scattered image, the history
// batches against the result file, and single scattering of a single-energy beam.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/build_switch.h"
#include "engine/tallies.h"
#include "engine_fixture.h"
#include "parallel_runs.h"
#include "results/result_data.h"
#include "results/tally_sidecar.h"

namespace {

using engine::grid_build;
using frontend::ScatterOrigin;
using frontend::TallySidecar;
using testsupport::EngineWorkDir;

constexpr int kPixels = 200 * 200;

struct SideRun {
    std::filesystem::path result;
    TallySidecar tallies;
};

// Runs the parallel engine on the current directory's files, writes as the program does, reads back.
SideRun run_and_read() {
    const std::filesystem::path result =
        testsupport::write_result_and_side_tallies(testsupport::run_parallel(2, 3), 3);
    std::optional<TallySidecar> read = frontend::ReadTallySidecar(result);
    EXPECT_TRUE(read.has_value()) << "no side tallies beside " << result;
    return {result, read ? std::move(*read) : TallySidecar{}};
}

double sum(const std::vector<double>& values) {
    double s = 0;
    for (double v : values) s += v;
    return s;
}

const std::vector<double>& part(const TallySidecar& t, ScatterOrigin o) {
    return t.scatter_by_origin[static_cast<int>(o)];
}
const std::vector<double>& spectrum(const TallySidecar& t, ScatterOrigin o) {
    return t.scatter_spectrum_by_origin[static_cast<int>(o)];
}

struct BenchCase {
    const char* name;
    int phantom_type;
    double field;
    bool grid;
};

class SideTallies : public testing::TestWithParam<BenchCase> {};

// Energy is conserved in every batch: what enters the phantom is imparted to it or leaves it by a face
// (into the grid, when there is one, by the exit face). Incoherent scattering imparts the difference of
// the two energies as rounded to the tallies' unit, so the balance closes to the rounding of the sums.
TEST_P(SideTallies, EnergyBalanceScatterPartsAndBatches) {
    const BenchCase c = GetParam();
    if (c.grid != grid_build) GTEST_SKIP() << "a case of the other build";
    EngineWorkDir dir;
    dir.write_spectrum(testsupport::broad_spectrum());
    dir.write_conditions(c.phantom_type, 20.0, c.field, c.grid ? 1 : 0, 2e4);
    const SideRun run = run_and_read();
    const TallySidecar& t = run.tallies;
    ASSERT_EQ(t.batches.size(), static_cast<std::size_t>(frontend::kHistoryBatches));

    for (std::size_t b = 0; b < t.batches.size(); ++b) {
        const frontend::BatchTallies& batch = t.batches[b];
        double imparted = 0, leaving = 0;
        for (double e : batch.imparted_kev) imparted += e;
        for (double e : batch.leaving_kev) leaving += e;
        EXPECT_NEAR(batch.emitted_kev, imparted + leaving, 1e-12 * batch.emitted_kev) << "batch " << b;
        EXPECT_GT(batch.imparted_kev[static_cast<int>(frontend::Tissue::Water)], 0) << "batch " << b;
        for (double e : batch.leaving_kev) EXPECT_GT(e, 0) << "batch " << b;
    }

    // The parts of the scatter are integer sums in the same unit: they add up exactly. Multiple
    // scattering's part is what the others leave of the scattered image and spectrum: none is negative.
    int unequal = 0, negative = 0;
    for (int p = 0; p < kPixels; ++p) {
        double parts = 0, scattered = 0;
        for (const std::vector<double>& image : t.scatter_by_origin)
            parts += image[p], negative += image[p] < 0;
        for (const frontend::BatchTallies& batch : t.batches) scattered += batch.scatter[p];
        unequal += parts != scattered;
    }
    EXPECT_EQ(unequal, 0) << "pixels whose parts of the scatter do not add up to the scattered image";
    for (const std::vector<double>& s : t.scatter_spectrum_by_origin)
        for (double photons : s) negative += photons < 0;
    EXPECT_EQ(negative, 0) << "pixels and bins where a part of the scatter is negative";
    EXPECT_GT(sum(part(t, ScatterOrigin::Multiple)), 0);
    for (ScatterOrigin o : {ScatterOrigin::InGrid, ScatterOrigin::LeadFluorescence})
        EXPECT_EQ(sum(part(t, o)) > 0, c.grid) << "origin " << static_cast<int>(o);

    // The batches add up to the result file's images, to its four printed digits.
    const std::unique_ptr<frontend::ResultTallies> file = frontend::ReadResultFile(run.result);
    int off = 0;
    for (int k = 1; k <= 2; ++k)
        for (int p = 0; p < kPixels; ++p) {
            double batches = 0;
            for (const frontend::BatchTallies& batch : t.batches)
                batches += (k == 1 ? batch.primary : batch.scatter)[p];
            const double printed = file->image[k][p % 200 + 1][p / 200 + 1];
            off += std::abs(printed - batches) > 5.0001e-4 * batches;
        }
    EXPECT_EQ(off, 0) << "pixels whose batches do not add up to the result file's value";
    // And their spectra to the result file's photons at the detector, primary and scattered.
    for (int n = 1; n <= 300; ++n) {
        double batches = 0;
        for (const frontend::BatchTallies& batch : t.batches) batches += batch.detector_spectrum[n - 1];
        EXPECT_NEAR(file->spectrum[3][n], batches, 5.0001e-4 * batches) << "bin " << n;
    }
}

std::string case_name(const testing::TestParamInfo<BenchCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(BenchCases, SideTallies,
                         testing::Values(BenchCase{"Water", 1, 34.0, false},
                                         BenchCase{"WaterGrid", 1, 34.0, true},
                                         BenchCase{"BoneLung", 2, 34.0, false},
                                         BenchCase{"ChestGrid", 3, 36.0, true}),
                         case_name);

// The photons of bins first..last (0.5 keV each, n = 1 ... 300) of a spectrum, and those outside.
struct BinCount {
    double inside = 0, outside = 0;
};
BinCount count_bins(const std::vector<double>& spectrum, int first, int last) {
    BinCount c;
    for (int n = 1; n <= 300; ++n) (n >= first && n <= last ? c.inside : c.outside) += spectrum[n - 1];
    return c;
}

// A single-energy beam through 20 cm of water (60 keV; 100 keV with the grid, above lead's K edge).
// Coherent scattering keeps the photon's energy; one incoherent scattering leaves it between the
// Compton edge E / (1 + 2E / mc²) and E; lead fluorescence not scattered since comes in its lines alone.
TEST(SideTallies, SingleScatteringOfASingleEnergyBeam) {
    const int bin = grid_build ? 200 : 120;
    const double energy = 0.5 * bin;
    const double compton_edge = energy / (1 + 2 * energy / 510.999);
    EngineWorkDir dir;
    dir.write_single_bin_spectrum(bin);
    dir.write_conditions(1, 20.0, 10.0, grid_build ? 1 : 0, 2e5);
    const TallySidecar t = run_and_read().tallies;

    const BinCount coherent = count_bins(spectrum(t, ScatterOrigin::SingleCoherent), bin, bin);
    EXPECT_GT(coherent.inside, 100);
    EXPECT_EQ(coherent.outside, 0);
    EXPECT_EQ(sum(part(t, ScatterOrigin::SingleCoherent)), coherent.inside * energy) << "every photon at E";

    const BinCount incoherent =
        count_bins(spectrum(t, ScatterOrigin::SingleIncoherent), static_cast<int>(2 * compton_edge), bin);
    EXPECT_GT(incoherent.inside, 100);
    EXPECT_EQ(incoherent.outside, 0) << "below the Compton edge " << compton_edge << " keV";

    if (grid_build) {
        const std::vector<double>& lines = spectrum(t, ScatterOrigin::LeadFluorescence);
        const double l = lines[21 - 1], k_alpha = lines[148 - 1],
                     k_beta = lines[170 - 1];  // 10.86, 74.16, 85.37 keV
        EXPECT_GT(k_alpha, 10);
        EXPECT_EQ(sum(lines), l + k_alpha + k_beta);
    }

    // The squares of the photon energies lie between those of the lower and upper edges of their bins;
    // every primary photon has the beam's energy.
    double low = engine::tallies::spectrum_tally[1][bin] * energy * energy, high = low;
    for (const std::vector<double>& s : t.scatter_spectrum_by_origin)
        for (int n = 1; n <= 300; ++n) {
            low += s[n - 1] * (0.5 * n) * (0.5 * n);
            high += s[n - 1] * (0.5 * n + 0.5) * (0.5 * n + 0.5);
        }
    const double squares = sum(t.energy_squared);
    EXPECT_GE(squares, low * (1 - 1e-9));
    EXPECT_LE(squares, high * (1 + 1e-9));

    // Kept per batch too: no photon brings more than E, so a batch's Σ E² on a pixel is at most E times
    // its energy there; and the batches' add up to the run's (integer sums, exact in doubles).
    int above = 0, unequal = 0;
    for (int p = 0; p < kPixels; ++p) {
        double batches = 0;
        for (const frontend::BatchTallies& b : t.batches) {
            above += b.energy_squared[p] > energy * (b.primary[p] + b.scatter[p]) * (1 + 1e-9);
            batches += b.energy_squared[p];
        }
        unequal += batches != t.energy_squared[p];
    }
    EXPECT_EQ(above, 0) << "pixels of a batch with Σ E² above E Σ E";
    EXPECT_EQ(unequal, 0) << "pixels whose batches' Σ E² do not add up to the run's";
}

}  // namespace
