// The side tallies beside a result file: written and read back whole, refused with the file and what was
// expected when damaged, and ignored once the result file beside them has been replaced.
#include "results/tally_sidecar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/arrays/npy_file.h"
#include "platform/text/input_error.h"
#include "scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using frontend::TallySidecar;

// Side tallies with a distinct value in every place, so a value read into the wrong place shows.
TallySidecar numbered_tallies() {
    TallySidecar t;
    t.seed = 4000000000u;
    t.histories = 1.23e8;
    double next = 0.5;
    const auto image = [&next] {
        frontend::PixelImage v(200 * 200);
        for (double& x : v) x = next++;
        return v;
    };
    t.batches.resize(frontend::kHistoryBatches);
    for (frontend::BatchTallies& b : t.batches) {
        b.emitted_kev = next++;
        for (double& e : b.imparted_kev) e = next++;
        for (double& e : b.leaving_kev) e = next++;
        b.primary = image();
        b.scatter = image();
        b.energy_squared = image();
        b.detector_spectrum.assign(300, next++);
    }
    for (frontend::PixelImage& o : t.scatter_by_origin) o = image();
    for (std::vector<double>& s : t.scatter_spectrum_by_origin) s.assign(300, next++);
    t.energy_squared = image();
    return t;
}

class TallySidecarTest : public testing::Test {
  protected:
    void SetUp() override {
        result_ = dir_.write("run.data", "a result file\r\n");
        frontend::WriteTallySidecar(tallies_, result_);
    }
    fs::path file(const std::string& name) const { return frontend::TallySidecarPath(result_) / name; }

    testsupport::ScratchDir dir_;
    fs::path result_;
    const TallySidecar tallies_ = numbered_tallies();
};

TEST_F(TallySidecarTest, ReadsBackWhatWasWrittenBesideTheResultFile) {
    EXPECT_EQ(frontend::TallySidecarPath(result_), dir_ / "run.tallies");
    const std::optional<TallySidecar> read = frontend::ReadTallySidecar(result_);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->seed, tallies_.seed);
    EXPECT_EQ(read->histories, tallies_.histories);
    ASSERT_EQ(read->batches.size(), tallies_.batches.size());
    for (std::size_t b = 0; b < read->batches.size(); ++b) {
        EXPECT_EQ(read->batches[b].emitted_kev, tallies_.batches[b].emitted_kev);
        EXPECT_EQ(read->batches[b].imparted_kev, tallies_.batches[b].imparted_kev);
        EXPECT_EQ(read->batches[b].leaving_kev, tallies_.batches[b].leaving_kev);
        EXPECT_TRUE(read->batches[b].primary == tallies_.batches[b].primary) << "batch " << b;
        EXPECT_TRUE(read->batches[b].scatter == tallies_.batches[b].scatter) << "batch " << b;
        EXPECT_TRUE(read->batches[b].energy_squared == tallies_.batches[b].energy_squared) << "batch " << b;
        EXPECT_TRUE(read->batches[b].detector_spectrum == tallies_.batches[b].detector_spectrum)
            << "batch " << b;
    }
    EXPECT_TRUE(read->scatter_by_origin == tallies_.scatter_by_origin);
    EXPECT_TRUE(read->scatter_spectrum_by_origin == tallies_.scatter_spectrum_by_origin);
    EXPECT_TRUE(read->energy_squared == tallies_.energy_squared);
    // Nothing is left beside it from the writing.
    EXPECT_FALSE(fs::exists(dir_ / "run.tallies.part"));
    EXPECT_FALSE(fs::exists(dir_ / "run.tallies.old"));
}

// A geometry of the run's own is kept in the index and read back; the fixed one writes nothing there, so
// its side tallies are those written before there was a choice.
TEST_F(TallySidecarTest, KeepsTheRunsOwnGeometry) {
    EXPECT_TRUE(frontend::ReadTallySidecar(result_)->geometry.is_fixed());
    EXPECT_EQ(testsupport::read_bytes(file("index.txt")).find("sid_cm"), std::string::npos);
    TallySidecar own = tallies_;
    own.geometry = {180, 12.5, 100.0 / 3};
    frontend::WriteTallySidecar(own, result_);
    const frontend::RunGeometry read = frontend::ReadTallySidecar(result_)->geometry;
    EXPECT_EQ(read.sid_cm, 180);
    EXPECT_EQ(read.air_gap_cm, 12.5);
    EXPECT_EQ(read.grid_focus_cm, 100.0 / 3);
}

// Side tallies written before Σ E² and the spectrum were kept per batch have the run's Σ E² alone, and no
// line for the batches' arrays in their index: they read as they always did, with those parts empty.
TEST_F(TallySidecarTest, ThoseWithoutSquaresAndSpectraPerBatchStillRead) {
    TallySidecar older = tallies_;
    for (frontend::BatchTallies& b : older.batches) b.energy_squared.clear(), b.detector_spectrum.clear();
    frontend::WriteTallySidecar(older, result_);
    for (const char* name : {"energy_squared_by_batch_kev2.npy", "detector_spectrum_by_batch.npy"}) {
        EXPECT_FALSE(fs::exists(file(name))) << name;
        EXPECT_EQ(testsupport::read_bytes(file("index.txt")).find(name), std::string::npos) << name;
    }
    const std::optional<TallySidecar> read = frontend::ReadTallySidecar(result_);
    ASSERT_TRUE(read.has_value());
    for (const frontend::BatchTallies& b : read->batches)
        EXPECT_TRUE(b.energy_squared.empty() && b.detector_spectrum.empty());
    EXPECT_TRUE(read->energy_squared == tallies_.energy_squared);
    EXPECT_TRUE(read->batches[3].primary == tallies_.batches[3].primary);
}

// The header NumPy itself writes for a one-dimensional array of 20 reals, padded to 64 bytes.
TEST_F(TallySidecarTest, ArraysAreNumPyFiles) {
    const std::string bytes = testsupport::read_bytes(file("emitted_kev.npy"));
    const std::string header = "{'descr': '<f8', 'fortran_order': False, 'shape': (20,), }";
    ASSERT_EQ(bytes.size(), 128u + 20 * 8);
    EXPECT_EQ(bytes.substr(0, 10), std::string("\x93NUMPY\x01\x00\x76\x00", 10));
    EXPECT_EQ(bytes.substr(10, 118), header + std::string(118 - header.size() - 1, ' ') + "\n");
}

TEST_F(TallySidecarTest, NoneWithoutThemOrForAReplacedResultFile) {
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"a result file of the reference engine", [&] { fs::remove_all(dir_ / "run.tallies"); }},
        {"the result file replaced", [&] { dir_.write("run.data", "another result file\r\n"); }},
        {"the result file removed", [&] { fs::remove(result_); }},
    };
    for (const auto& c : cases) {
        SetUp();
        c.change();
        EXPECT_FALSE(frontend::ReadTallySidecar(result_).has_value()) << c.what;
    }
}

TEST_F(TallySidecarTest, DamagedFilesAreRefusedNamingTheFileAndWhatWasExpected) {
    const auto cut = [](const fs::path& f, std::uintmax_t bytes) {
        fs::resize_file(f, fs::file_size(f) - bytes);
    };
    const struct {
        const char* what;
        std::function<void()> damage;
        const char* file;
        const char* expected;
    } cases[] = {
        {"truncated", [&] { cut(file("primary_kev.npy"), 8); }, "primary_kev.npy", "800000 values"},
        {"header cut", [&] { cut(file("leaving_kev.npy"), 500); }, "leaving_kev.npy", "a whole .npy header"},
        {"not an array", [&] { dir_.write("run.tallies/scatter_kev.npy", "text\n"); }, "scatter_kev.npy",
         "magic"},
        {"wrong shape",
         [&] {
             platform::write_npy(file("imparted_kev.npy"), {20, 3}, std::vector<double>(60));
         },
         "imparted_kev.npy", "shape 20 4"},
        {"another type",
         [&] {
             std::string bytes = testsupport::read_bytes(file("emitted_kev.npy"));
             bytes.replace(bytes.find("<f8"), 3, "<f4");
             dir_.write("run.tallies/emitted_kev.npy", bytes);
         },
         "emitted_kev.npy", "'<f8'"},
        {"array missing", [&] { fs::remove(file("energy_squared_kev2.npy")); }, "energy_squared_kev2.npy",
         "readable"},
        {"batches' squares missing, the index naming them",
         [&] { fs::remove(file("energy_squared_by_batch_kev2.npy")); }, "energy_squared_by_batch_kev2.npy",
         "readable"},
        {"index without identity",
         [&] { dir_.write("run.tallies/index.txt", "format: shadowbench side tallies 1\r\n"); }, "index.txt",
         "result_fnv1a64"},
        {"index of another format", [&] { dir_.write("run.tallies/index.txt", "format: 2\r\n"); },
         "index.txt", "side tallies 1"},
    };
    for (const auto& c : cases) {
        SetUp();
        c.damage();
        try {
            frontend::ReadTallySidecar(result_);
            ADD_FAILURE() << c.what << ": read without complaint";
        } catch (const platform::InputError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.file), std::string::npos) << c.what << ": " << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << c.what << ": " << message;
        }
    }
}

// The side tallies never take the place of a file that is not side tallies: a result file named like
// them keeps its name and gets its own beside it, and another file of their name is refused and kept.
TEST_F(TallySidecarTest, NeverReplaceAResultFile) {
    const fs::path named_like_them = dir_.write("x.tallies", "a result file\r\n");
    frontend::WriteTallySidecar(tallies_, named_like_them);
    EXPECT_EQ(testsupport::read_bytes(named_like_them), "a result file\r\n");
    EXPECT_TRUE(frontend::ReadTallySidecar(named_like_them).has_value());

    const fs::path other = dir_.write("other.data", "another result file\r\n");
    dir_.write("other.tallies", "not side tallies\r\n");
    try {
        frontend::WriteTallySidecar(tallies_, other);
        ADD_FAILURE() << "side tallies written over a file";
    } catch (const platform::OutputError& e) {
        EXPECT_NE(std::string(e.what()).find("other.tallies"), std::string::npos) << e.what();
    }
    EXPECT_EQ(testsupport::read_bytes(dir_ / "other.tallies"), "not side tallies\r\n");
    EXPECT_FALSE(fs::exists(dir_ / "other.tallies.part"));
}

}  // namespace
