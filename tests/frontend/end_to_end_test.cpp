// A whole exercise without a display: in a working directory laid out like the run directory, the spectrum
// step, the phantom settings and "Go" through the real controls; the build of the engine chosen runs in
// the (stand-in) terminal (the reference one with its two Enter prompts answered) and writes its result
// file.
#include <QPushButton>
#include <QRadioButton>

#include "frontend/form3.h"
#include "frontend/form5.h"
#include "frontend_fixture.h"
#include "platform/text/language.h"
#include "platform/windows/controls.h"

namespace frontend_test {
namespace {

namespace fs = std::filesystem;

struct Build {
    bool grid;
    bool reference;
};

class EndToEnd : public FrontEndTest, public testing::WithParamInterface<Build> {
  protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        const fs::path run = SHADOWBENCH_RUN_DIR;
        for (const auto& entry : fs::directory_iterator(run)) {
            const std::string ext = entry.path().extension().string();
            const std::string name = entry.path().filename().string();
            if (ext == ".mix" || ext == ".ele" || ext == ".xfs" || name == "Mus-shadowbench.dat")
                fs::copy_file(entry.path(), work() / name, fs::copy_options::overwrite_existing);
        }
        for (const char* engine :
             {"voxtrace_nogrid", "voxtrace_grid", "voxtrace_parallel_nogrid", "voxtrace_parallel_grid"})
            fs::copy_file(run / engine, work() / engine, fs::copy_options::overwrite_existing);
        // The spectrum generator's part: its default spectrum, computed by the batch tool.
        fs::remove(work() / "B_tubegen.dat");
        write_script(work() / "tubegen", "'" + (run / "shadowbench-batch").string() +
                                             "' spectrum > spectrum.txt\necho done > tubegen.done");
    }
};

TEST_P(EndToEnd, GoRunsTheChosenEngineBuildToItsResultFile) {
    const auto [grid, reference] = GetParam();
    const std::string engine =
        std::string(reference ? "voxtrace_" : "voxtrace_parallel_") + (grid ? "grid" : "nogrid");
    Press(form_->Command1);
    ASSERT_EQ(wait_for_lines(work() / "tubegen.done", 1, 60).size(), 1u);
    ASSERT_TRUE(fs::exists(work() / "B_tubegen.dat"));

    Press(form_->Command2);
    frontend::Form3& phantom = form_->form3();
    Press(grid ? phantom.Option8 : phantom.Option7);
    Press(phantom.Command1);
    frontend::Form5& run = form_->form5();
    Press(reference ? run.ReferenceOption : run.ParallelOption);
    Type(run.Text1, QStringLiteral("e2e"));
    Type(run.Text2, QStringLiteral("2000"));
    Press(run.Command1);
    ASSERT_TRUE(Messages().empty()) << Messages()[0].toStdString();
    EXPECT_EQ(PhantomDat(),
              std::string("01\r\n20.0\r\n34.0\r\n") + (grid ? "01" : "00") + "\r\n2.00E+03\r\ne2e.data\r\n");

    const std::vector<std::string> result = wait_for_lines(work() / "e2e.data", 4313, 240);
    EXPECT_EQ(result.size(), 4313u);
    EXPECT_EQ(wait_for_lines(work() / "terminal.txt", 1),
              std::vector<std::string>{(work() / engine).string()});
    if (reference) {
        // The run went on to its closing line and past its last prompt (the console shows UTF-8 here).
        EXPECT_TRUE(wait_for_text(work() / "console.txt", "シミュレーションが終了しました"));
        EXPECT_TRUE(wait_for_text(work() / "console.txt", "Stop - Program terminated."))
            << read_bytes(work() / "console.txt");
    } else {
        // On every core with the default seed, its side tallies put beside the result after it.
        const bool english = platform::chosen_language() == platform::Language::English;
        EXPECT_TRUE(wait_for_text(work() / "console.txt", english ? "seed: 1" : "乱数シード: 1"))
            << read_bytes(work() / "console.txt");
        EXPECT_FALSE(wait_for_lines(work() / "e2e.tallies" / "index.txt", 1).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, EndToEnd,
                         testing::Values(Build{false, true}, Build{true, true}, Build{false, false},
                                         Build{true, false}),
                         [](const testing::TestParamInfo<Build>& info) {
                             return std::string(info.param.reference ? "reference_" : "parallel_") +
                                    (info.param.grid ? "grid" : "nogrid");
                         });

}  // namespace
}  // namespace frontend_test
