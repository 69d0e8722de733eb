// A sweep over the grid through the real parallel engine: the grid's primary transmission agrees with the
// transmission of its strips computed from the shipped lead and aluminium data, weighted by the primary
// energy that reaches the grid; and the figures a result file alone cannot give read "n/a" for the
// reference engine.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "batch_tool.h"
#include "scratch.h"

namespace batch_test {
namespace {

namespace fs = std::filesystem;

// µ/ρ (cm²/g) of a composition file at `kev`: each process (coherent, incoherent, photoelectric, fields 2
// to 4 of its records) interpolated log-log between the records around it, then added.
double MassAttenuation(const fs::path& file, double kev) {
    std::ifstream in(file);
    std::string line;
    for (int n = 0; n < 3; ++n) std::getline(in, line);
    std::vector<std::array<double, 4>> records;
    for (std::array<double, 4> r; in >> r[0] >> r[1] >> r[2] >> r[3];) {
        double discarded;
        in >> discarded >> discarded;
        r[0] *= 1000;
        records.push_back(r);
    }
    for (std::size_t n = 1; n < records.size(); ++n) {
        const auto& lo = records[n - 1];
        const auto& hi = records[n];
        if (kev < lo[0] || kev > hi[0] || hi[0] == lo[0]) continue;
        const double f = std::log(kev / lo[0]) / std::log(hi[0] / lo[0]);
        double total = 0;
        for (int p = 1; p <= 3; ++p) total += std::exp(std::log(lo[p]) + f * std::log(hi[p] / lo[p]));
        return total;
    }
    ADD_FAILURE() << file << " has no records around " << kev << " keV";
    return 0;
}

// The strips' primary transmission for primary photons of the no-grid run: 0.02 cm of aluminium
// (2.699 g/cm³) and 0.005 cm of lead (11.34 g/cm³) in every 0.025 cm, 0.16 cm high, energy-weighted by
// the primary spectrum at the detector.
double StripTransmission(const fs::path& dir, const frontend::ResultTallies& no_grid) {
    double energy = 0, passed = 0;
    for (int n = 10; n <= frontend::kBins; ++n) {
        const double e = 0.5 * n, w = e * no_grid.spectrum[1][n];
        if (w <= 0) continue;
        const double al = std::exp(-MassAttenuation(dir / "13_Al.ele", e) * 2.699 * 0.16);
        const double pb = std::exp(-MassAttenuation(dir / "82_Pb.ele", e) * 11.34 * 0.16);
        energy += w;
        passed += w * (0.8 * al + 0.2 * pb);
    }
    return passed / energy;
}

// The primary energy over the grid's 10 × 10 cm region (pixels 76 to 125 on both axes) and how many
// photons carry it: the energy over their mean energy, taken from the primary spectrum. A sum of N
// photon energies has the relative variance E[E²] / (N E[E]²).
struct RegionPrimaries {
    double photons = 0, energy_factor = 0;  // N, and E[E²] / E[E]²
};
RegionPrimaries CountRegionPrimaries(const frontend::ResultTallies& r) {
    double energy = 0, count = 0, first = 0, second = 0;
    for (int i = 76; i <= 125; ++i)
        for (int j = 76; j <= 125; ++j) energy += r.image[1][i][j];
    for (int n = 1; n <= frontend::kBins; ++n) {
        const double e = 0.5 * n, c = r.spectrum[1][n];
        count += c;
        first += c * e;
        second += c * e * e;
    }
    const double mean = first / count;
    return {energy / mean, second / count / (mean * mean)};
}

double Number(const std::string& text) {
    return std::stod(text);
}

TEST(GridSweep, PrimaryTransmissionAgreesWithTheStripsAnalytically) {
    const frontend_test::ScratchDir dir;
    CopyRunData(dir.path(), true);
    const Outcome o = RunBatch(dir.path(), {"exercise", "--phantom", "1", "--thickness", "5", "--field", "20",
                                            "--kv", "80", "--histories", "500000", "--sweep", "grid=0,1"});
    ASSERT_EQ(o.status, 0) << o.err;
    const double tp = Number(Value(o.out, "grid_tp")), tp_err = Number(Value(o.out, "grid_tp_err"));
    const double expected =
        StripTransmission(dir.path(), *frontend::ReadResultFile(dir / "exercise_grid0.data"));
    // About 40 000 primary photons reach the central 10 × 10 cm without the grid.
    EXPECT_LT(tp_err, 0.015);
    EXPECT_NEAR(tp, expected, 4 * tp_err) << "analytic " << expected;

    // The same bound from the counts themselves. Both settings run on one seed, so the primaries that
    // reach the grid are the same photons in both runs and the grid passes each with probability tp:
    // tp is a binomial share of N photons, energy-weighted, with variance tp (1 - tp) E[E²] / (N E[E]²).
    // The tool's error must tell the same within what 20 batches can (its jackknife is itself uncertain
    // by 1/sqrt(2 · 19), 16 %, so 4 of those either way).
    const RegionPrimaries n = CountRegionPrimaries(*frontend::ReadResultFile(dir / "exercise_grid0.data"));
    const double counted = std::sqrt(tp * (1 - tp) * n.energy_factor / n.photons);
    EXPECT_NEAR(tp, expected, 4 * counted) << "analytic " << expected << ", " << n.photons << " primaries";
    EXPECT_NEAR(tp_err / counted, 1.0, 4 / std::sqrt(2 * 19.0))
        << "reported error " << tp_err << ", from the counts " << counted;

    const std::string table = frontend_test::read_bytes(dir / "exercise_grid.csv");
    EXPECT_EQ(table.substr(0, table.find('\r')),
              "without_grid,with_grid,grid_tp,grid_tp_err,grid_ts,grid_ts_err,grid_tt,grid_tt_err,"
              "grid_selectivity,grid_selectivity_err,grid_contrast_improvement,grid_contrast_improvement_err,"
              "grid_bucky_factor,grid_bucky_factor_err,grid_cnr2_per_dose_gain_bone,"
              "grid_cnr2_per_dose_gain_bone_err,grid_cnr2_per_dose_gain_bone_detail,"
              "grid_cnr2_per_dose_gain_bone_detail_err,grid_cnr2_per_dose_gain_lung,"
              "grid_cnr2_per_dose_gain_lung_err,grid_cnr2_per_dose_gain_lung_detail,"
              "grid_cnr2_per_dose_gain_lung_detail_err,grid_tp_edge,grid_tp_edge_err,errors");
    // Both runs of the sweep have seed 1.
    EXPECT_EQ(Value(o.out, "grid_errors").substr(0, 6), "paired");
    EXPECT_NE(table.find(",paired\r\n"), std::string::npos) << table;
    EXPECT_NE(table.find("\r\nexercise_grid0.data,exercise_grid1.data," + Value(o.out, "grid_tp") + ","),
              std::string::npos)
        << table;
}

TEST(GridSweep, FiguresThatNeedSideTalliesAreUnavailableForTheReferenceEngine) {
    const frontend_test::ScratchDir dir;
    CopyRunData(dir.path(), true);
    const Outcome o = RunBatch(dir.path(), {"exercise", "--phantom", "2", "--histories", "20000", "--engine",
                                            "exact", "--sweep", "grid=0,1"});
    ASSERT_EQ(o.status, 0) << o.err;
    for (const char* key :
         {"dose_phantom_gy", "cnr_bone", "spr_center_multiple", "spr_center_err", "grid_tp_err"})
        EXPECT_EQ(Value(o.out, key), "n/a") << key;
    EXPECT_NE(Value(o.out, "entrance_air_kerma_gy"), "n/a");
    EXPECT_NE(Value(o.out, "grid_tp"), "n/a");
    EXPECT_EQ(Value(o.out, "grid_errors"), "none (no history batches, no errors)");
    // In the table: empty, never 0.
    const std::string table = frontend_test::read_bytes(dir / "exercise_sweep.csv");
    const std::string header = table.substr(0, table.find('\r'));
    EXPECT_EQ(
        header.rfind("result,grid,hvl_al_mm,spr_center,contrast_bone,contrast_bone_primary,contrast_lung,"
                     "contrast_lung_primary,mean_energy_incident_kev,mean_energy_exit_kev,primary_center_kev,"
                     "scatter_center_kev,",
                     0),
        0u)
        << header;
}

}  // namespace
}  // namespace batch_test
