// `run` as a program, with stand-in engine builds: the run-conditions file it writes, the build it starts,
// the answers to its prompts, the streaming of its lines and its exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>

#include "batch_tool.h"
#include "platform/text/cp932.h"
#include "results/tally_sidecar.h"
#include "scratch.h"

namespace batch_test {
namespace {

namespace fs = std::filesystem;

// A stand-in engine: notes its name and arguments, takes two lines of input when it stands for the
// reference engine (ending with status 9 without them; the parallel engine asks nothing), prints a progress
// line, writes the result file that Phantom.dat names (in UTF-8, as the engine names files), and ends with
// the status in status.txt. With no_result.txt present it writes no result; with kill.txt a signal ends it.
void WriteStandInEngine(const fs::path& path) {
    frontend_test::write_script(
        path,
        "echo \"$(basename \"$0\")${*:+ $*}\" >> started.txt\n"
        "case \"$0\" in *parallel*) ;; *) read first || exit 9; read second || exit 9;; esac\n"
        "echo ' * 1 / 1  progress'\n"
        "name=$(sed -n 6p Phantom.dat | tr -d '\\r' | iconv -f CP932 -t UTF-8)\n"
        "[ -e no_result.txt ] || echo result > \"$name\"\n"
        "[ -e kill.txt ] && kill -TERM $$\n"
        "exit $(cat status.txt 2>/dev/null || echo 0)");
}

class RunCommandTest : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* engine :
             {"voxtrace_nogrid", "voxtrace_grid", "voxtrace_parallel_nogrid", "voxtrace_parallel_grid"})
            WriteStandInEngine(dir_ / engine);
        frontend_test::WriteHalfAndHalfSpectrum(dir_ / "B_tubegen.dat");
    }
    std::string PhantomDat() const { return frontend_test::read_bytes(dir_ / "Phantom.dat"); }

    frontend_test::ScratchDir dir_;
};

TEST_F(RunCommandTest, WritesTheRunConditionsAsGoDoesAndStartsTheMatchingBuild) {
    struct Case {
        std::vector<std::string> args;
        const char* phantom_dat;
        const char* engine;
    };
    const Case cases[] = {
        // The defaults of the phantom settings and the run start.
        {{"--name", "a"}, "01\r\n20.0\r\n34.0\r\n00\r\n1.00E+08\r\na.data\r\n", "voxtrace_parallel_nogrid"},
        {{"--thickness", "5.5", "--field", "10", "--histories", "2000", "--name", "thin"},
         "01\r\n05.5\r\n10.0\r\n00\r\n2.00E+03\r\nthin.data\r\n",
         "voxtrace_parallel_nogrid"},
        {{"--phantom", "2", "--grid", "1", "--histories", "123456789", "--name", "bone"},
         "02\r\n20.0\r\n34.0\r\n01\r\n1.23E+08\r\nbone.data\r\n",
         "voxtrace_parallel_grid"},
        {{"--phantom", "3", "--histories", "1e6", "--name", "chest", "--grid", "0"},
         "03\r\n20.0\r\n36.0\r\n00\r\n1.00E+06\r\nchest.data\r\n",
         "voxtrace_parallel_nogrid"},
        {{"--thickness", "120", "--field", "20", "--grid", "1", "--name", "thick"},
         "01\r\n120.0\r\n20.0\r\n01\r\n1.00E+08\r\nthick.data\r\n",
         "voxtrace_parallel_grid"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"run"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome o = RunBatch(dir_.path(), args);
        ASSERT_EQ(o.status, 0) << c.phantom_dat << o.err;
        EXPECT_EQ(PhantomDat(), c.phantom_dat);
        EXPECT_EQ(frontend_test::wait_for_lines(dir_ / "started.txt", 1), std::vector<std::string>{c.engine});
        EXPECT_EQ(Value(o.out, "engine"), (dir_ / c.engine).string());
        fs::remove(dir_ / "started.txt");
    }
}

TEST_F(RunCommandTest, TheEngineOptionsChooseTheProgramAndItsArguments) {
    struct Case {
        std::vector<std::string> args;
        const char* started;  // the program and its arguments
    };
    const Case cases[] = {
        {{"--name", "a"}, "voxtrace_parallel_nogrid"},
        {{"--name", "a", "--engine", "parallel", "--grid", "1"}, "voxtrace_parallel_grid"},
        {{"--name", "a", "--threads", "3", "--seed", "5"}, "voxtrace_parallel_nogrid --threads 3 --seed 5"},
        {{"--name", "a", "--estimator", "expected", "--grid", "1"},
         "voxtrace_parallel_grid --estimator expected"},
        {{"--name", "a", "--estimator", "expected", "--split", "8"},
         "voxtrace_parallel_nogrid --estimator expected --split 8"},
        // The reference program gets no arguments and its two prompts answered, as "Go" starts it.
        {{"--name", "a", "--engine", "exact"}, "voxtrace_nogrid"},
        {{"--name", "a", "--engine", "exact", "--grid", "1"}, "voxtrace_grid"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"run"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome o = RunBatch(dir_.path(), args);
        ASSERT_EQ(o.status, 0) << c.started << o.err;
        EXPECT_EQ(frontend_test::wait_for_lines(dir_ / "started.txt", 1),
                  std::vector<std::string>{c.started});
        fs::remove(dir_ / "started.txt");
    }
}

TEST_F(RunCommandTest, ANameWithJapaneseIsWrittenInTheFilesCodePage) {
    const Outcome o = RunBatch(dir_.path(), {"run", "--name", "骨と肺"});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(PhantomDat(),
              "01\r\n20.0\r\n34.0\r\n00\r\n1.00E+08\r\n" + platform::to_cp932("骨と肺") + ".data\r\n");
    EXPECT_EQ(Value(o.out, "result"), "骨と肺.data");
}

TEST_F(RunCommandTest, TheEnginesLinesComeBetweenTheOrderAndTheResult) {
    const Outcome o = RunBatch(dir_.path(), {"run", "--name", "a"});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "phantom_dat: Phantom.dat\nengine: " + (dir_ / "voxtrace_parallel_nogrid").string() +
                         "\n * 1 / 1  progress\nresult: a.data\n");
    EXPECT_EQ(o.err, "");
}

TEST_F(RunCommandTest, AnEngineThatFailsOrWritesNoResultIsAFailure) {
    struct Case {
        const char* marker;  // the file that makes the stand-in fail
        const char* content;
        int status;
        const char* reason;
    };
    const Case cases[] = {
        {"status.txt", "3", 3, "voxtrace_parallel_nogrid ended with status 3"},
        {"kill.txt", "", 128 + 15, "ended with status 143"},
        {"no_result.txt", "", 1, "voxtrace_parallel_nogrid wrote no result file a.data"},
    };
    for (const Case& c : cases) {
        dir_.write(c.marker, c.content);
        const Outcome o = RunBatch(dir_.path(), {"run", "--name", "a"});
        EXPECT_EQ(o.status, c.status) << c.marker;
        EXPECT_NE(o.err.find(c.reason), std::string::npos) << c.marker << ": " << o.err;
        EXPECT_EQ(Value(o.out, "result"), "(missing)") << c.marker;
        fs::remove(dir_ / c.marker);
        fs::remove(dir_ / "a.data");
    }
}

TEST_F(RunCommandTest, AnEarlierResultOfTheSameNameIsNoProofOfThisRun) {
    dir_.write("a.data", "an earlier run\n");
    fs::last_write_time(dir_ / "a.data", fs::last_write_time(dir_ / "a.data") - std::chrono::hours(1));
    dir_.write("no_result.txt", "");
    const Outcome o = RunBatch(dir_.path(), {"run", "--name", "a"});
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("wrote no result file a.data"), std::string::npos) << o.err;
    EXPECT_EQ(frontend_test::read_bytes(dir_ / "a.data"), "an earlier run\n");
}

TEST_F(RunCommandTest, RefusesWhatTheEngineWouldStopOnInOneLineAndWritesNothing) {
    struct Case {
        const char* histories;
        bool spectrum;
        const char* reason;  // the whole of standard error
    };
    const Case cases[] = {
        // Half the photons in one bin: 4.30E+09 histories would give it 2^31.
        {"4.3e9", true,
         "shadowbench-batch run: --histories 4.30E+09 gives a bin of this spectrum more photons than the "
         "engine "
         "counts (2147483647); at most 4.29E+09\n"},
        // 1 history gives each of the two bins half a photon, so the engine would run none.
        {"1", true,
         "shadowbench-batch run: --histories 1.00E+00 gives no bin of this spectrum a photon; at least "
         "2.00E+00\n"},
        {"1e6", false,
         "shadowbench-batch run: \"B_tubegen.dat\": expected an existing, readable file (shadowbench-batch "
         "spectrum writes it)\n"},
    };
    for (const Case& c : cases) {
        if (!c.spectrum) fs::remove(dir_ / "B_tubegen.dat");
        const Outcome o = RunBatch(dir_.path(), {"run", "--histories", c.histories, "--name", "a"});
        EXPECT_EQ(o.status, 1) << c.histories;
        EXPECT_EQ(o.err, c.reason);
        EXPECT_EQ(o.out, "");
        EXPECT_FALSE(fs::exists(dir_ / "Phantom.dat"));
        EXPECT_FALSE(fs::exists(dir_ / "started.txt"));
    }
}

TEST_F(RunCommandTest, WithoutTheEngineBuildNothingIsWritten) {
    // The tool looks beside itself too, so a copy of it stands alone in a directory of its own.
    frontend_test::ScratchDir bin;
    fs::copy_file(SHADOWBENCH_BATCH, bin / "shadowbench-batch");
    fs::remove(dir_ / "voxtrace_parallel_grid");
    const std::string command = "cd '" + dir_.path().string() + "' && PATH=/usr/bin:/bin '" +
                                (bin / "shadowbench-batch").string() +
                                "' run --grid 1 --name a > out.txt 2> err.txt";
    const int status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(frontend_test::read_bytes(dir_ / "err.txt").find("no program voxtrace_parallel_grid"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(dir_ / "Phantom.dat"));
}

// Side tallies beside a result are the parallel engine's: a run of the reference engine that replaces the
// result removes them; the parallel engine writes its own over them.
TEST_F(RunCommandTest, TheReferenceEngineRemovesSideTalliesOfTheResultItReplaces) {
    const struct {
        const char* engine;
        bool kept;
    } cases[] = {{"exact", false}, {"parallel", true}};
    for (const auto& c : cases) {
        fs::create_directories(dir_ / "a.tallies");
        dir_.write("a.tallies/index.txt", "of an earlier run\r\n");
        const Outcome o =
            RunBatch(dir_.path(), {"run", "--name", "a", "--histories", "1000", "--engine", c.engine});
        ASSERT_EQ(o.status, 0) << o.err;
        EXPECT_EQ(fs::exists(dir_ / "a.tallies"), c.kept) << c.engine;
    }
}

// What only bears the side tallies' name is the user's: a file, or a folder without their index, stays.
TEST_F(RunCommandTest, TheReferenceEngineKeepsWhatIsNotSideTallies) {
    dir_.write("a.tallies", "another result\r\n");
    fs::create_directories(dir_ / "b.tallies");
    dir_.write("b.tallies/notes.txt", "a student's notes\r\n");
    for (const char* name : {"a", "b"}) {
        const Outcome o =
            RunBatch(dir_.path(), {"run", "--name", name, "--histories", "1000", "--engine", "exact"});
        ASSERT_EQ(o.status, 0) << o.err;
    }
    EXPECT_EQ(frontend_test::read_bytes(dir_ / "a.tallies"), "another result\r\n");
    EXPECT_TRUE(fs::exists(dir_ / "b.tallies/notes.txt"));
}

// Each bin runs a whole number of photons, its weight times the histories rounded down: 101 histories of
// two bins of weight 0.5 (50 and 100 keV) emit 50 photons each. Per-history figures divide by those 100.
TEST(RunWithTheEngines, SideTalliesCountThePhotonsTheBinsEmitted) {
    frontend_test::ScratchDir dir;
    CopyRunData(dir.path(), true);
    frontend_test::WriteHalfAndHalfSpectrum(dir / "B_tubegen.dat");
    const Outcome o = RunBatch(dir.path(), {"run", "--name", "a", "--histories", "101"});
    ASSERT_EQ(o.status, 0) << o.err;
    const std::optional<frontend::TallySidecar> side = frontend::ReadTallySidecar(dir / "a.data");
    ASSERT_TRUE(side);
    EXPECT_EQ(side->histories, 100);
    double emitted = 0;
    for (const frontend::BatchTallies& b : side->batches) emitted += b.emitted_kev;
    EXPECT_DOUBLE_EQ(emitted, 50 * 50.0 + 50 * 100.0);
}

// The engines themselves share their readers: a broken input file that the tool does not read first (it
// checks the spectrum itself) is refused by both with the same report, and neither writes a result.
TEST(RunWithTheEngines, BadInputIsRefusedAlikeByBothEngines) {
    frontend_test::ScratchDir dir;
    CopyRunData(dir.path(), true);
    frontend_test::WriteHalfAndHalfSpectrum(dir / "B_tubegen.dat");
    dir.write("Phantom_Water.dat", "only a header\r\n");
    // The report's line naming the file, whichever language the engines write.
    const auto report = [](const std::string& err) {
        const std::size_t named = err.find("\"Phantom_Water.dat\"");
        if (named == std::string::npos) return std::string("(none)");
        const std::size_t at = err.rfind('\n', named) + 1;  // npos + 1: the first line
        return err.substr(at, err.find('\n', at) - at);
    };
    const Outcome exact =
        RunBatch(dir.path(), {"run", "--name", "a", "--histories", "1000", "--engine", "exact"});
    const Outcome parallel = RunBatch(dir.path(), {"run", "--name", "a", "--histories", "1000"});
    EXPECT_EQ(exact.status, 1) << exact.err;
    EXPECT_EQ(parallel.status, 1) << parallel.err;
    EXPECT_NE(report(exact.err).find("Phantom_Water.dat"), std::string::npos) << exact.err;
    EXPECT_EQ(report(parallel.err), report(exact.err));
    EXPECT_FALSE(fs::exists(dir / "a.data"));
}

}  // namespace
}  // namespace batch_test
