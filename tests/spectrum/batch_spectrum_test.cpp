// The batch tool's spectrum subcommand, run as a program in a directory laid out like the run directory.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "platform/text/cp932.h"
#include "test_tables.h"

namespace {

// The fixture directory comes in as a macro at build time; Edge.ele is copied from it into each
// scratch directory.
const std::filesystem::path kFixtures = TUBEGEN_FIXTURES;

// The exit status is -1 when the program did not exit normally; out and err hold everything it
// wrote to standard output and standard error.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Each test starts from a fresh scratch directory holding the attenuation table as
// Mus-shadowbench.dat and one composition file, Edge.ele, so options can name it by a relative
// path.
class BatchSpectrumTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tubegen_test::WriteAttenuationFile(dir_ / "Mus-shadowbench.dat", tubegen_test::ConstructedTable());
        std::filesystem::copy_file(kFixtures / "Edge.ele", dir_ / "Edge.ele");
    }

    // The shell first changes into the scratch directory, so relative names in args and the
    // written B_tubegen.dat resolve there. args is pasted unquoted, so one string splits into
    // several arguments.
    Outcome Run(const std::string& args) {
        std::string command = "cd '" + dir_.path().string() + "' && '" SHADOWBENCH_BATCH "' " + args +
                              " >stdout.txt 2>stderr.txt";
        // std::system returns a wait status; WIFEXITED and WEXITSTATUS take the exit code out of
        // it.
        int status = std::system(command.c_str());
        Outcome o{WIFEXITED(status) ? WEXITSTATUS(status) : -1, testsupport::read_bytes(dir_ / "stdout.txt"),
                  testsupport::read_bytes(dir_ / "stderr.txt")};
        // The capture files are removed so that later runs and the directory checks never see
        // them.
        std::filesystem::remove(dir_ / "stdout.txt");
        std::filesystem::remove(dir_ / "stderr.txt");
        return o;
    }

    // SetUp never writes B_tubegen.dat, so in the failure test its presence can only come from the
    // case just run.
    bool SpectrumFileExists() const { return std::filesystem::exists(dir_ / "B_tubegen.dat"); }

    tubegen_test::ScratchDir dir_;
};

// "key: value" of one output line.
std::string Value(const std::string& out, const std::string& key) {
    // Value returns the rest of the first line that holds "key: ". When no newline follows, find
    // gives npos and substr takes the text to the end. A missing key yields "(missing)", so the
    // comparison fails showing a readable value.
    std::size_t at = out.find(key + ": ");
    if (at == std::string::npos) return "(missing)";
    at += key.size() + 2;
    return out.substr(at, out.find('\n', at) - at);
}

// With no options the program prints 100 kV and 2.5 mm inherent filtration, prints both HVLs with
// three decimals and a mean energy inside a loose 20 to 70 keV range, and names the file it wrote.
TEST_F(BatchSpectrumTest, DefaultsPrintTheWindowsTextsAndWriteTheFile) {
    Outcome o = Run("spectrum");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(Value(o.out, "kv"), "100");
    EXPECT_EQ(Value(o.out, "inherent_mm"), "2.5");
    // The point sits four characters before the end, so exactly three digits follow it.
    EXPECT_EQ(Value(o.out, "hvl_al_mm").find('.'), Value(o.out, "hvl_al_mm").size() - 4) << o.out;
    EXPECT_EQ(Value(o.out, "hvl_cu_mm").find('.'), Value(o.out, "hvl_cu_mm").size() - 4) << o.out;
    double mean = std::stod(Value(o.out, "mean_energy_kev"));
    EXPECT_GT(mean, 20);
    EXPECT_LT(mean, 70);
    EXPECT_EQ(Value(o.out, "file"), "B_tubegen.dat");
    std::string bytes = testsupport::read_bytes(dir_ / "B_tubegen.dat");
    // Three double-byte characters take six bytes in code page 932, and CR LF makes eight.
    EXPECT_EQ(bytes.substr(0, 8), platform::to_cp932("定電圧") + "\r\n");
}

TEST_F(BatchSpectrumTest, OptionsGoIntoTheBoxesAndMatchingMovesTheInherentFiltration) {
    Outcome o =
        Run("spectrum --kv 200 --angle 16 --rect 2 --al 1 --cu 0.1 --filter Edge.ele=1.5 --match-al 7");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(Value(o.out, "kv"), "150");
    // Without inherent filtration this beam already has 6.1 mm: 7 mm lies between 0 and 2.5 mm.
    EXPECT_NE(Value(o.out, "inherent_mm"), "2.5");
    // A negative inherent filtration would be printed with a leading minus.
    EXPECT_NE(Value(o.out, "inherent_mm").front(), '-');
    EXPECT_NEAR(std::stod(Value(o.out, "hvl_al_mm")), 7.0, 0.002);
    std::string bytes = testsupport::read_bytes(dir_ / "B_tubegen.dat");
    // Each option must appear in the file header as its own line, in code page 932 and ended by CR
    // LF.
    for (const char* line : {"三相12ピーク\r\n", " 管電圧 = 150 kV\r\n", " ターゲット角度 = 16度\r\n",
                             " 付加フィルタ Al = 1 mm\r\n", " 付加フィルタ Cu = 0.1 mm\r\n",
                             " 任意フィルタ(1) = Edge test material : 1.5 mm\r\n"})
        EXPECT_NE(bytes.find(platform::to_cp932(line)), std::string::npos) << line;
    // The inherent filtration in the header must be the very text printed on standard output.
    EXPECT_NE(bytes.find(platform::to_cp932(" 固有ろ過 = " + Value(o.out, "inherent_mm") + " mmAl\r\n")),
              std::string::npos);
}

// At 20 kV with no inherent filtration, both HVLs must still come out positive.
TEST_F(BatchSpectrumTest, SoftBeamWithoutFiltrationHasAPositiveHvl) {
    Outcome o = Run("spectrum --kv 20 --inherent 0");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_GT(std::stod(Value(o.out, "hvl_al_mm")), 0) << o.out;
    EXPECT_GT(std::stod(Value(o.out, "hvl_cu_mm")), 0) << o.out;
}

// What would need or give a negative filtration is refused with one line, and the file of the last good
// computation stays byte for byte.
TEST_F(BatchSpectrumTest, NegativeFiltrationIsRefusedAndKeepsTheFile) {
    // A good run first leaves a file whose bytes every refused case must keep.
    ASSERT_EQ(Run("spectrum --kv 80").status, 0);
    const std::string before = testsupport::read_bytes(dir_ / "B_tubegen.dat");
    struct Case {
        const char* args;
        // Matching messages go on to give a computed HVL, so only a prefix of each message is
        // compared.
        const char* reason;  // the start of the message after the program's name
    };
    const Case cases[] = {
        {"spectrum --match-al 0.01", "実測半価層が、固有ろ過なしでこの管球が出す半価層（"},
        {"spectrum --match-cu 0 --kv 60", "実測半価層が、固有ろ過なしでこの管球が出す半価層（"},
        {"spectrum --inherent -1",
         "「固有ろ過（AL当量）」に負の値は使えません。0 以上の厚さを入力して下さい。\n"},
        {"spectrum --al -0.5",
         "「アルミ付加フィルタ」に負の値は使えません。0 以上の厚さを入力して下さい。\n"},
        {"spectrum --cu -0.1", "「銅付加フィルタ」に負の値は使えません。0 以上の厚さを入力して下さい。\n"},
        // Water.mix is not even there: the thickness is refused before the file is read.
        {"spectrum --filter Water.mix=-1",
         "フィルターの「厚さ」に負の値は使えません。0 以上の厚さを入力して下さい。\n"},
        {"spectrum --filter Edge.ele=-1",
         "フィルターの「厚さ」に負の値は使えません。0 以上の厚さを入力して下さい。\n"},
    };
    for (const Case& c : cases) {
        Outcome o = Run(c.args);
        EXPECT_EQ(o.status, 1) << c.args;
        EXPECT_TRUE(o.out.empty()) << c.args;
        // rfind with position 0 returning 0 means the error output begins with the program name
        // followed by the reason.
        EXPECT_EQ(o.err.rfind(std::string("shadowbench-batch spectrum: ") + c.reason, 0), 0u)
            << c.args << ": " << o.err;
        // Exactly one newline: the refusal is a single line.
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << c.args << ": " << o.err;
        EXPECT_EQ(testsupport::read_bytes(dir_ / "B_tubegen.dat"), before) << c.args;
    }
}

// Command lines that cannot be parsed exit with 2. This covers a missing or unknown subcommand, a
// missing or malformed value, an unknown option, conflicting match options and a fourth filter.
// Inputs that parse but cannot be computed exit with 1.
TEST_F(BatchSpectrumTest, FailuresExitNonZeroWithAReasonAndWriteNothing) {
    struct Case {
        const char* args;
        int status;
    };
    const Case cases[] = {
        {"", 2},
        {"spectra", 2},
        {"spectrum --kv", 2},
        {"spectrum --kv 1OO", 2},
        {"spectrum --rect 4", 2},
        {"spectrum --tube 100", 2},
        {"spectrum --match-al 3 --match-cu 0.2", 2},
        {"spectrum --filter Edge.ele", 2},
        {"spectrum --filter a=1 --filter b=1 --filter c=1 --filter d=1", 2},
        {"spectrum --angle 0", 1},
        {"spectrum --cu 100000", 1},
        {"spectrum --filter Missing.ele=1", 1},
        {"spectrum --match-al 500", 1},
    };
    for (const Case& c : cases) {
        Outcome o = Run(c.args);
        EXPECT_EQ(o.status, c.status) << c.args;
        EXPECT_FALSE(o.err.empty()) << c.args;
        EXPECT_TRUE(o.out.empty()) << c.args;
        // No earlier run in this test wrote a spectrum, so any file here would come from the
        // failing case.
        EXPECT_FALSE(SpectrumFileExists()) << c.args;
    }
    // Without the attenuation table even the default run exits with 1 and names the missing file.
    std::filesystem::remove(dir_ / "Mus-shadowbench.dat");
    Outcome o = Run("spectrum");
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("Mus-shadowbench.dat"), std::string::npos) << o.err;
}

}  // namespace
