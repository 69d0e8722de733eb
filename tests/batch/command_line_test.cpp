// The batch tool's command lines: help for the tool and each subcommand, and every malformed line refused
// with its reason and the usage, before anything is computed or written.
#include <gtest/gtest.h>

#include "batch_tool.h"
#include "scratch.h"

namespace batch_test {
namespace {

namespace fs = std::filesystem;

// Each test starts in a scratch directory holding the run data and both engine builds, so a line
// is refused for what it says and not for a missing file or program.
class CommandLineTest : public testing::Test {
  protected:
    // With true, the engine builds are copied as well as the data files.
    void SetUp() override { CopyRunData(dir_.path(), true); }

    frontend_test::ScratchDir dir_;
};

TEST_F(CommandLineTest, HelpDescribesTheToolAndEachSubcommandAndTouchesNothing) {
    // This listing is taken before any run and compared after the last one, so a help that wrote
    // or removed any file fails the test.
    const std::vector<std::string> before = FileNames(dir_.path());
    struct Case {
        std::vector<std::string> args;
        const char* usage;  // how the help begins
        const char* mentions;
    };
    // Each case gives the arguments, the text standard output must start with, and a word of that
    // subcommand's help found anywhere in it; the --phantom case shows help is still given after
    // other options.
    const Case cases[] = {
        {{"--help"}, "usage: shadowbench-batch SUBCOMMAND", "exercise"},
        {{"spectrum", "--help"}, "usage: shadowbench-batch spectrum", "--match-cu"},
        {{"run", "--help"}, "usage: shadowbench-batch run", "--histories N"},
        {{"run", "--phantom", "2", "--help"}, "usage: shadowbench-batch run", "Phantom.dat"},
        {{"render", "-h"}, "usage: shadowbench-batch render", "spr_center"},
        {{"exercise", "--help"}, "usage: shadowbench-batch exercise", "--sweep KEY=V1,V2,..."},
    };
    for (const Case& c : cases) {
        const Outcome o = RunBatch(dir_.path(), c.args);
        // A label for failure messages only, built from the first and last argument, such as "run
        // --help".
        const std::string line = c.args.front() + " " + c.args.back();
        EXPECT_EQ(o.status, 0) << line;
        // rfind from position 0 can match only at 0, so 0 means the output begins with the usage
        // line and npos means it does not.
        EXPECT_EQ(o.out.rfind(c.usage, 0), 0u) << line << "\n" << o.out;
        EXPECT_NE(o.out.find(c.mentions), std::string::npos) << line;
        // Help exits 0 and writes nothing to standard error.
        EXPECT_EQ(o.err, "") << line;
    }
    EXPECT_EQ(FileNames(dir_.path()), before);
}

// A refused line must exit 2, carry its reason and the usage on standard error, print nothing to
// standard output, and leave the directory as it was.
TEST_F(CommandLineTest, MalformedLinesAreRefusedWithTheReasonAndTheUsage) {
    const std::vector<std::string> before = FileNames(dir_.path());
    struct Case {
        std::vector<std::string> args;
        const char* reason;  // part of the first line of the error
    };
    // 26 characters, which run refuses as too long; the exercise case below refuses a 21-byte name
    // given with a sweep.
    const std::string long_name(26, 'n');
    // Reasons are matched as substrings, so a case may check only the start of a message, as the
    // 1.5 phantom case does. The fit cases add up thicknesses: a 20 cm phantom and a 20 cm gap
    // fill a 40 cm SID exactly and are still refused, and 20 + 10 + 0.16 = 30.16 cm exceeds 30 cm.
    const Case cases[] = {
        {{}, "usage: shadowbench-batch SUBCOMMAND"},
        {{"spectra"}, "unknown subcommand \"spectra\""},
        {{"run"}, "--name is needed"},
        {{"run", "--name"}, "--name needs a value"},
        {{"run", "--name", "a", "b"}, "unexpected argument \"b\""},
        {{"run", "--name", "a", "--colour", "red"}, "unknown option \"--colour\""},
        {{"run", "--name", "a", "--phantom", "4"}, "--phantom needs a whole number from 1 to 3"},
        {{"run", "--name", "a", "--phantom", "1.5"}, "--phantom needs a whole number"},
        {{"run", "--name", "a", "--thickness", "0.5"}, "--thickness needs a thickness of at least 1 cm"},
        {{"run", "--name", "a", "--thickness", "1000"},
         "--thickness needs a thickness of at least 1 cm and at most 999.9"},
        {{"run", "--name", "a", "--thickness", "15cm"}, "--thickness needs a number, not \"15cm\""},
        {{"run", "--name", "a", "--field", "15"}, "--field needs 10, 20 or 34"},
        {{"run", "--name", "a", "--grid", "2"}, "--grid needs a whole number from 0 to 1"},
        {{"run", "--name", "a", "--histories", "0"}, "--histories needs a whole number of 1 or more"},
        {{"run", "--name", "a", "--histories", "0.5"}, "--histories needs a whole number of 1 or more"},
        {{"run", "--name", "a", "--histories", "1.5"}, "--histories needs a whole number of 1 or more"},
        {{"run", "--name", "a", "--histories", "1,000,000"},
         "--histories needs a whole number of 1 or more, not \"1,000,000\""},
        {{"run", "--name", "a", "--histories", "1e999"}, "--histories needs a whole number"},
        {{"run", "--name", "a/b"}, "path separator"},
        {{"run", "--name", ""}, "--name needs a name"},
        {{"run", "--name", long_name}, "--name is too long"},
        {{"run", "--name", "a", "--phantom", "2", "--field", "20"}, "--field applies to the water phantom"},
        {{"run", "--name", "a", "--phantom", "3", "--thickness", "10"}, "--thickness applies to the water"},
        {{"run", "--name", "a", "--engine", "fast"}, "--engine needs parallel or exact"},
        {{"run", "--name", "a", "--threads", "0"}, "--threads needs a whole number from 1 to 1024"},
        {{"run", "--name", "a", "--seed", "-1"}, "--seed needs a whole number"},
        {{"run", "--name", "a", "--engine", "exact", "--seed", "2"}, "apply to the parallel engine only"},
        {{"run", "--name", "a", "--estimator", "forced"}, "--estimator needs analogue or expected"},
        {{"run", "--name", "a", "--split", "4"}, "--split applies to --estimator expected only"},
        {{"run", "--name", "a", "--estimator", "expected", "--split", "65"},
         "--split needs a whole number from 1 to 64"},
        {{"run", "--name", "a", "--engine", "exact", "--estimator", "expected"},
         "apply to the parallel engine only"},
        {{"run", "--name", "a", "--sid", "-100"}, "the SID must be a positive distance, not -100 cm"},
        {{"run", "--name", "a", "--sid", "100cm"}, "--sid needs a number, not \"100cm\""},
        {{"run", "--name", "a", "--air-gap", "-1"}, "the air gap must be 0 or a positive distance"},
        {{"run", "--name", "a", "--grid", "1", "--grid-focus", "-100"}, "focal distance must be 0"},
        {{"run", "--name", "a", "--grid-focus", "100"}, "a grid focus needs the grid"},
        {{"run", "--name", "a", "--grid", "1", "--grid-focus", "0.1"}, "must lie beyond its strips (0.16 cm)"},
        {{"run", "--name", "a", "--sid", "40", "--air-gap", "20"},
         "the phantom (20 cm) and the air gap (20 cm) do not fit inside the SID (40 cm)"},
        {{"run", "--name", "a", "--phantom", "3", "--grid", "1", "--sid", "30", "--air-gap", "10"},
         "the phantom (20 cm), the air gap (10 cm) and the grid (0.16 cm) do not fit inside the SID (30 cm)"},
        {{"run", "--name", "a", "--engine", "exact", "--sid", "100"}, "apply to the parallel engine only"},
        {{"run", "--name", "a", "--estimator", "expected", "--air-gap", "10"},
         "--estimator expected needs the grid (if any) against the phantom"},
        {{"exercise", "--sweep", "air-gap=0,-5"}, "the air gap must be 0 or a positive distance"},
        {{"render"}, "the result file NAME.data is needed"},
        {{"render", "a.data", "b.data"}, "unexpected argument \"b.data\""},
        {{"render", "a.data", "--row", "0"}, "--row needs a whole number from 1 to 200"},
        {{"render", "a.data", "--row", "201"}, "--row needs a whole number from 1 to 200"},
        {{"render", "a.data", "--row", "1.5"}, "--row needs a whole number from 1 to 200"},
        {{"render", "a.data", "--out", ""}, "--out needs a directory"},
        {{"render", "a.data", "--scale", "2"}, "unknown option \"--scale\""},
        {{"exercise", "--colour", "red"}, "unknown option \"--colour\""},
        {{"exercise", "--kv", "1OO"}, "--kv needs a number"},
        {{"exercise", "--grid", "3"}, "--grid needs a whole number from 0 to 1"},
        {{"exercise", "--sweep", "kv"}, "--sweep needs KEY=V1,V2,..."},
        {{"exercise", "--sweep", "colour=1,2"}, "--sweep cannot vary \"colour\""},
        {{"exercise", "--sweep", "name=a,b"}, "--sweep cannot vary \"name\""},
        {{"exercise", "--sweep", "kv=60,,80"}, "--sweep kv has an empty value"},
        {{"exercise", "--sweep", "kv=60,8O"}, "--kv needs a number, not \"8O\""},
        {{"exercise", "--sweep", "rect=1,4"}, "--rect needs a whole number from 1 to 3"},
        {{"exercise", "--sweep", "kv=60", "--sweep", "kv=80"}, "--sweep varies \"kv\" twice"},
        {{"exercise", "--sweep", "grid=0,2"}, "--grid needs a whole number from 0 to 1"},
        {{"exercise", "--phantom", "2", "--sweep", "thickness=10,20"}, "--thickness applies to the water"},
        {{"exercise", "--name", "twenty_one_bytes_name", "--sweep", "kv=60,80"}, "--name is too long"},
        {{"exercise", "--table", "t.csv"}, "--table goes with --sweep"},
    };
    for (const Case& c : cases) {
        const Outcome o = RunBatch(dir_.path(), c.args);
        std::string line;
        // Every argument is followed by a space, so the no-argument case gets an empty label.
        for (const std::string& arg : c.args) line += arg + " ";
        // Status 2 keeps refusals apart from the status 1 that render and run give when a file or
        // an engine fails.
        EXPECT_EQ(o.status, 2) << line << "\n" << o.err;
        EXPECT_NE(o.err.find(c.reason), std::string::npos) << line << "\n" << o.err;
        EXPECT_NE(o.err.find("usage: shadowbench-batch"), std::string::npos) << line;
        // Nothing goes to standard output, even when the subcommand and most options are valid.
        EXPECT_EQ(o.out, "") << line;
    }
    // Unchanged names show that each refusal came before anything was written, Phantom.dat and
    // tables included.
    EXPECT_EQ(FileNames(dir_.path()), before);
}

}  // namespace
}  // namespace batch_test
