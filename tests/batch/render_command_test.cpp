// `render` on a constructed result file whose figures are known: the printed figures, the tables, and the
// names of the written files.
#include <gtest/gtest.h>

#include <fstream>

#include "batch_tool.h"
#include "scratch.h"

namespace batch_test {
namespace {

namespace fs = std::filesystem;

// Each test gets a scratch directory with the constructed result known.data and the bone-lung
// voxel map from the run directory, which the contrast figures need.
class RenderCommandTest : public testing::Test {
  protected:
    void SetUp() override {
        dir_.write("known.data", KnownResultFile());
        fs::copy_file(fs::path(SHADOWBENCH_RUN_DIR) / "Phantom_Bone-Lung.dat",
                      dir_ / "Phantom_Bone-Lung.dat");
    }

    // Line n (1 for the header) of a CSV file, without its CR LF.
    std::string CsvLine(const fs::path& file, int n) const {
        // Binary mode keeps each CR, which is removed below; a line asked for past the end comes
        // back empty, and the profiles test uses that to show the table stops after column 200.
        std::ifstream in(file, std::ios::binary);
        std::string line;
        for (int k = 0; k < n; ++k) std::getline(in, line);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return line;
    }

    frontend_test::ScratchDir dir_;
};

TEST_F(RenderCommandTest, PrintsTheFiguresOfTheResult) {
    const Outcome o = RunBatch(dir_.path(), {"render", "known.data"});
    ASSERT_EQ(o.status, 0) << o.err;
    struct Figure {
        const char* key;
        const char* value;
    };
    // spr_center is the scatter over the primary of the central 10 × 10 pixels: 100 × 30 = 3000
    // against 100 × 200 = 20000, so 0.1500.
    const Figure figures[] = {
        // 100 pixels of 200 keV, inside the ring of 1000.
        {"primary_center_kev", "20000.0"},
        {"scatter_center_kev", "3000.0"},
        {"spr_center", "0.1500"},
        // (3 × 50 + 1 × 100) / 4 and (2 × 30 + 2 × 40) / 4.
        {"mean_energy_incident_kev", "62.50"},
        {"mean_energy_exit_kev", "35.00"},
        // Fluence behind the core of the rod and the lungs against the water beside them: (25 − 50) / 50,
        // (55 − 80) / 80, (100 − 50) / 50 and (130 − 80) / 80; margins and farther water do not count.
        {"contrast_bone_primary", "-0.5000"},
        {"contrast_bone", "-0.3125"},
        {"contrast_lung_primary", "1.0000"},
        {"contrast_lung", "0.6250"},
    };
    // A figure that is not printed reads "(missing)" and so fails as a wrong value.
    for (const Figure& f : figures) EXPECT_EQ(Value(o.out, f.key), f.value) << f.key;
}

TEST_F(RenderCommandTest, WritesTheProfilesAndSpectraTables) {
    // --out is taken relative to the working directory and created there, and the printed names
    // keep it as given.
    const Outcome o = RunBatch(dir_.path(), {"render", "known.data", "--out", "out/tables", "--row", "100"});
    ASSERT_EQ(o.status, 0) << o.err;
    // The table names are the result's stem followed by _profiles_row and the row number, or by
    // _spectra.
    const fs::path profiles = dir_ / "out/tables/known_profiles_row100.csv";
    const fs::path spectra = dir_ / "out/tables/known_spectra.csv";
    EXPECT_EQ(Value(o.out, "profiles_csv"), "out/tables/known_profiles_row100.csv");
    EXPECT_EQ(Value(o.out, "spectra_csv"), "out/tables/known_spectra.csv");

    EXPECT_EQ(CsvLine(profiles, 1),
              "column,x_centre_cm,primary_kev,scatter_kev,sum_kev,primary_height,scatter_height,sum_height");
    // Column 95 of row 100 holds the largest sum of the central part, M: the full height 256. Column 101
    // is inside the ring; column 200 the last.
    EXPECT_EQ(CsvLine(profiles, 96), "95,18.9,1000,1000,2000,128.500,128.500,256.000");
    // The heights in these rows fit 1 + 255 × kev / 2000, with M = 2000: 200 keV gives 26.5, 30
    // keV gives 4.825 and the 2000 keV sum gives 256.
    EXPECT_EQ(CsvLine(profiles, 102), "101,20.1,200,30,230,26.500,4.825,30.325");
    EXPECT_EQ(CsvLine(profiles, 201), "200,39.9,50,30,80,7.375,4.825,11.200");
    EXPECT_EQ(CsvLine(profiles, 202), "");

    EXPECT_EQ(CsvLine(spectra, 1),
              "bin,energy_kev,incident,primary,scattered,incident_rel_incident,penetrated_rel_incident,"
              "penetrated_rel_penetrated,primary_rel_penetrated,scatter_rel_penetrated");
    // Bin n sits at 0.5 × n keV. Each rel_incident column divides by the incident's largest bin, 3
    // photons: 2 primary photons at 30 keV give 0.666667 and the single 100 keV photon gives
    // 0.333333; rel_penetrated divides by the largest penetrated bin, 2.
    EXPECT_EQ(CsvLine(spectra, 2), "1,0.5,0,0,0,0.000000,0.000000,0.000000,0.000000,0.000000");
    EXPECT_EQ(CsvLine(spectra, 61), "60,30.0,0,2,0,0.000000,0.666667,1.000000,1.000000,0.000000");
    EXPECT_EQ(CsvLine(spectra, 101), "100,50.0,3,0,0,1.000000,0.000000,0.000000,0.000000,0.000000");
    EXPECT_EQ(CsvLine(spectra, 201), "200,100.0,1,0,0,0.333333,0.000000,0.000000,0.000000,0.000000");
    EXPECT_EQ(CsvLine(spectra, 301), "300,150.0,0,0,0,0.000000,0.000000,0.000000,0.000000,0.000000");
}

TEST_F(RenderCommandTest, ThePrintedFilesAreTheWrittenOnes) {
    const Outcome o = RunBatch(dir_.path(), {"render", "known.data", "--row", "57"});
    ASSERT_EQ(o.status, 0) << o.err;
    struct Written {
        const char* key;
        const char* file;
    };
    // Without --out the files land in the working directory, named for row 57.
    std::vector<Written> written = {{"profiles_csv", "known_profiles_row57.csv"},
                                    {"spectra_csv", "known_spectra.csv"}};
    // A build without the windowed programs says it draws no pictures.
    if (Value(o.out, "pictures") == "(missing)")
        written.insert(written.end(), {{"images_png", "known_images.png"},
                                       {"profiles_png", "known_profiles_row57.png"},
                                       {"spectra_incident_png", "known_spectra_incident.png"},
                                       {"spectra_exit_png", "known_spectra_exit.png"}});
    for (const Written& w : written) {
        EXPECT_EQ(Value(o.out, w.key), w.file);
        // file_size throws if the file is absent, so a file that is printed but not written fails
        // too.
        EXPECT_GT(fs::file_size(dir_ / w.file), 0u) << w.file;
    }
}

// Without the map only the contrasts go: spr_center is still printed, the run still exits 0, and
// standard error says why.
TEST_F(RenderCommandTest, WithoutTheVoxelMapTheContrastsAreLeftOutAndSaidSo) {
    fs::remove(dir_ / "Phantom_Bone-Lung.dat");
    const Outcome o = RunBatch(dir_.path(), {"render", "known.data"});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(Value(o.out, "spr_center"), "0.1500");
    EXPECT_EQ(Value(o.out, "contrast_bone"), "(missing)");
    EXPECT_NE(o.err.find("no contrasts"), std::string::npos) << o.err;
}

TEST_F(RenderCommandTest, AFileTheViewerCannotReadIsAFailureNamingIt) {
    // Half the bytes of a valid result, giving a file cut short.
    std::string cut = KnownResultFile();
    cut.resize(cut.size() / 2);
    dir_.write("cut.data", cut);
    struct Case {
        const char* file;
        const char* reason;
    };
    for (const Case& c : {Case{"missing.data", "missing.data"}, Case{"cut.data", "cut.data"}}) {
        const Outcome o = RunBatch(dir_.path(), {"render", c.file});
        // A file that cannot be read ends with status 1 and is named on standard error, with
        // nothing printed to standard output.
        EXPECT_EQ(o.status, 1) << c.file;
        EXPECT_NE(o.err.find(c.reason), std::string::npos) << o.err;
        EXPECT_EQ(o.out, "");
    }
    // The cut file is refused before any table of it is written.
    EXPECT_FALSE(fs::exists(dir_ / "cut_spectra.csv"));
}

}  // namespace
}  // namespace batch_test
