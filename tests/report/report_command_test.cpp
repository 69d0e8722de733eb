// `report` and `exercise --report` on results whose figures are known: every figure `render` prints, with
// the same text, every picture inside the page, a PDF beside it, and refusals that leave nothing behind.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "batch_tool.h"
#include "scratch.h"

namespace batch_test {
namespace {

namespace fs = std::filesystem;

// The figures of printed "key: value" lines: every line but the written files'.
std::vector<std::pair<std::string, std::string>> PrintedFigures(const std::string& out) {
    std::vector<std::pair<std::string, std::string>> figures;
    std::istringstream lines(out);
    const std::regex figure(R"(^([a-z_]+): (.*)$)");
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (!std::regex_match(line, m, figure)) continue;
        const std::string key = m[1];
        if (key.ends_with("_png") || key.ends_with("_csv") || key == "pictures") continue;
        figures.emplace_back(key, m[2]);
    }
    return figures;
}

// The cells of the figures table's row of `key` after the key's own cell.
std::vector<std::string> FigureCells(const std::string& html, const std::string& key) {
    const std::size_t at = html.find("<td class=\"key\">" + key + "</td>");
    if (at == std::string::npos) return {};
    const std::string row = html.substr(at, html.find("</tr>", at) - at);
    std::vector<std::string> cells;
    const std::regex cell(R"(<td[^>]*>([^<]*)</td>)");
    for (auto it = std::sregex_iterator(row.begin(), row.end(), cell); it != std::sregex_iterator(); ++it)
        cells.push_back((*it)[1]);
    cells.erase(cells.begin());
    return cells;
}

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class ReportCommandTest : public testing::Test {
  protected:
    void SetUp() override {
        CopyRunData(dir_.path(), false);
        dir_.write("known.data", KnownResultFile());
    }

    std::string Read(const std::string& file) const { return frontend_test::read_bytes(dir_ / file); }

    // The report must show exactly what `render` prints of the same file.
    void ExpectFiguresAsRendered(const std::string& html, const std::string& result) {
        const Outcome rendered = RunBatch(dir_.path(), {"render", result, "--out", "rendered"});
        ASSERT_EQ(rendered.status, 0) << rendered.err;
        const auto figures = PrintedFigures(rendered.out);
        ASSERT_GE(figures.size(), 9u) << rendered.out;
        for (const auto& [key, value] : figures) {
            if (key.ends_with("_err")) {
                const std::vector<std::string> cells = FigureCells(html, key.substr(0, key.size() - 4));
                ASSERT_GE(cells.size(), 2u) << key;
                EXPECT_EQ(cells[1], value) << key;
            } else {
                const std::vector<std::string> cells = FigureCells(html, key);
                ASSERT_GE(cells.size(), 1u) << key << " is not in the report";
                EXPECT_EQ(cells[0], value) << key;
            }
        }
    }

    frontend_test::ScratchDir dir_;
};

TEST_F(ReportCommandTest, AResultsReportShowsEveryFigureAsRenderPrintsItAndHoldsItsPictures) {
    const Outcome o = RunBatch(dir_.path(), {"report", "known.data", "--out", "out", "--lang", "en"});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(Value(o.out, "report_html"), "out/known_report.html");
    EXPECT_EQ(Value(o.out, "report_pdf"), "out/known_report.pdf");
    const std::string html = Read("out/known_report.html");
    ExpectFiguresAsRendered(html, "known.data");
    // The incident spectrum plot, the images, the profiles and the two spectra plots, all inside the page.
    EXPECT_EQ(Count(html, " src=\"data:image/png;base64,"), 5);
    EXPECT_EQ(Count(html, "<img "), 5);
    EXPECT_EQ(Count(html, "src=\"http"), 0);
    // Conditions from the description lines; the histories are the photons the incident spectrum holds
    // (3 + 1); the half-value layers come from that spectrum, of 50 and 100 keV photons.
    for (const char* shown :
         {"<td>Tube voltage</td><td>100 kV</td>", "<td>Phantom</td><td>Bone-Lung Phantom</td>",
          "<td>Field size</td><td>34.0 cm</td>", "<td>Grid</td><td>no</td>",
          "<td>Histories</td><td>4.00E+00</td>", "Glossary"})
        EXPECT_NE(html.find(shown), std::string::npos) << shown;
    EXPECT_EQ(html.find("n/a mm"), std::string::npos) << "the half-value layers are missing";
    const std::string pdf = Read("out/known_report.pdf");
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
}

TEST_F(ReportCommandTest, JapaneseUnlessToldOtherwise) {
    const Outcome o = RunBatch(dir_.path(), {"report", "known.data"});
    ASSERT_EQ(o.status, 0) << o.err;
    const std::string html = Read("known_report.html");
    EXPECT_NE(html.find("<html lang=\"ja\">"), std::string::npos);
    for (const char* shown :
         {"照射条件", "<td>管電圧</td><td>100 kV</td>", "<td>グリッド</td><td>無</td>", "用語"})
        EXPECT_NE(html.find(shown), std::string::npos) << shown;
    ExpectFiguresAsRendered(html, "known.data");
}

// A sweep table as `exercise` writes it, over two copies of the known result, with standard errors for
// one figure and the grid's figures of merit beside it.
class SweepReportTest : public ReportCommandTest {
  protected:
    void SetUp() override {
        ReportCommandTest::SetUp();
        fs::create_directories(dir_ / "tables");
        dir_.write("ex_kv60_grid0.data", KnownResultFile());
        dir_.write("ex_kv60_grid1.data", KnownResultFile());
        dir_.write("tables/ex_sweep.csv",
                   "result,kv,grid,hvl_al_mm,spr_center,spr_center_err,mean_energy_exit_kev\r\n"
                   "ex_kv60_grid0.data,60,0,2.061,0.1500,0.0100,35.00\r\n"
                   "ex_kv60_grid1.data,60,1,2.061,0.1500,,35.00\r\n");
    }
};

TEST_F(SweepReportTest, OnePlotPerFigureAndEveryResultInFull) {
    const Outcome o =
        RunBatch(dir_.path(), {"report", "tables/ex_sweep.csv", "--out", "out", "--lang", "en"});
    ASSERT_EQ(o.status, 0) << o.err;
    const std::string html = Read("out/ex_sweep_report.html");
    // Three figure columns (hvl_al_mm, spr_center, mean_energy_exit_kev; the _err column gives bars), then
    // five pictures per result.
    EXPECT_EQ(Count(html, " src=\"data:image/png;base64,"), 3 + 2 * 5);
    for (const char* shown :
         {"<h2 style=\"page-break-before: always\">ex_kv60_grid0.data</h2>",
          "<h2 style=\"page-break-before: always\">ex_kv60_grid1.data</h2>", "No grid figures of merit"})
        EXPECT_NE(html.find(shown), std::string::npos) << shown;
    ExpectFiguresAsRendered(html, "ex_kv60_grid1.data");
}

TEST_F(SweepReportTest, TheGridsFiguresOfMeritTableShowsEachFigureWithItsErrorsPerCase) {
    dir_.write("tables/ex_grid.csv",
               "without_grid,with_grid,kv,grid_tp,grid_tp_err,grid_bucky_factor\r\n"
               "a0.data,a1.data,60,0.6500,0.0120,3.10\r\n"
               "b0.data,b1.data,80,0.7000,0.0150,2.90\r\n");
    const Outcome o = RunBatch(dir_.path(), {"report", "tables/ex_sweep.csv", "--lang", "en"});
    ASSERT_EQ(o.status, 0) << o.err;
    const std::string html = Read("ex_sweep_report.html");
    const std::size_t table = html.find("The grid's figures of merit");
    ASSERT_NE(table, std::string::npos);
    for (const char* shown : {"<th>Figure</th><th>key</th><th>kv=60</th><th>kv=80</th>",
                              "<td class=\"key\">grid_tp</td><td class=\"number\" align=\"right\">0.6500 ± "
                              "0.0120</td><td class=\"number\" align=\"right\">0.7000 ± 0.0150</td>",
                              "<td class=\"key\">grid_bucky_factor</td><td class=\"number\" "
                              "align=\"right\">3.10</td>"})
        EXPECT_NE(html.find(shown, table), std::string::npos) << shown;
    EXPECT_EQ(html.find("grid_tp_err", table), std::string::npos);
}

TEST_F(ReportCommandTest, AnInputThatCannotBeReadIsRefusedInOneLineNamingItAndNothingIsWritten) {
    std::string cut = KnownResultFile();
    cut.resize(cut.size() / 2);
    dir_.write("cut.data", cut);
    dir_.write("missing_result.csv", "result,kv,spr_center\r\nnowhere.data,60,0.1\r\n");
    dir_.write("short_line.csv", "result,kv,spr_center\r\nknown.data,60\r\n");
    dir_.write("no_header.csv", "known.data,60,0.1\r\n");
    struct Case {
        const char* input;
        const char* named;  // in the refusal
    };
    const Case cases[] = {
        {"missing.data", "\"missing.data\""},
        {"cut.data", "\"cut.data\""},
        {"missing.csv", "\"missing.csv\""},
        {"missing_result.csv", "nowhere.data"},
        {"short_line.csv", "\"short_line.csv\", line 2"},
        {"no_header.csv", "\"no_header.csv\", line 1"},
    };
    for (const Case& c : cases) {
        const Outcome o = RunBatch(dir_.path(), {"report", c.input, "--out", "out"});
        EXPECT_EQ(o.status, 1) << c.input;
        EXPECT_EQ(Count(o.err, "\n"), 1) << o.err;
        EXPECT_EQ(o.err.rfind("shadowbench-batch report: ", 0), 0u) << o.err;
        EXPECT_NE(o.err.find(c.named), std::string::npos) << o.err;
        EXPECT_EQ(o.out, "") << c.input;
        EXPECT_FALSE(fs::exists(dir_ / "out")) << c.input;
    }
}

TEST_F(ReportCommandTest, AnEarlierReportStaysWhenTheNewOneCannotBeMade) {
    dir_.write("known_report.html", "earlier");
    dir_.write("known.data", "not a result\r\n");
    const std::vector<std::string> before = FileNames(dir_.path());
    const Outcome o = RunBatch(dir_.path(), {"report", "known.data"});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(Read("known_report.html"), "earlier");
    EXPECT_EQ(FileNames(dir_.path()), before);
}

TEST_F(ReportCommandTest, MalformedCommandLinesAreUsageErrors) {
    const std::vector<std::vector<std::string>> lines = {{"report"},
                                                         {"report", "known.data", "--lang", "fr"},
                                                         {"report", "known.data", "--row", "0"},
                                                         {"report", "known.data", "--colour", "red"},
                                                         {"exercise", "--lang", "en"}};
    for (const auto& args : lines) {
        const Outcome o = RunBatch(dir_.path(), args);
        EXPECT_EQ(o.status, 2) << args.back();
        EXPECT_NE(o.err.find("usage: shadowbench-batch"), std::string::npos) << o.err;
    }
}

TEST(ExerciseReport, TheExerciseReportsItsRunWithTheEngineThatRanIt) {
    frontend_test::ScratchDir dir;
    CopyRunData(dir.path(), true);
    const Outcome o = RunBatch(dir.path(), {"exercise", "--phantom", "2", "--histories", "2000", "--seed",
                                            "7", "--name", "small", "--report", "--lang", "en"});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(Value(o.out, "report_html"), "small_report.html");
    const std::string html = frontend_test::read_bytes(dir / "small_report.html");
    for (const char* shown : {"<td>Engine</td><td>parallel</td>", "<td>Seed</td><td>7</td>",
                              "<td>Histories</td><td>2.00E+03</td>"})
        EXPECT_NE(html.find(shown), std::string::npos) << shown;
    EXPECT_TRUE(fs::exists(dir / "small_report.pdf"));

    // A report made later of the result alone reads the engine and the seed from the side tallies.
    ASSERT_EQ(RunBatch(dir.path(), {"report", "small.data", "--out", "later", "--lang", "en"}).status, 0);
    const std::string later = frontend_test::read_bytes(dir / "later" / "small_report.html");
    for (const char* shown : {"<td>Engine</td><td>parallel</td>", "<td>Seed</td><td>7</td>"})
        EXPECT_NE(later.find(shown), std::string::npos) << shown;
}

TEST(ExerciseReport, AGridSweepsReportHoldsTheGridsFiguresOfMeritWithTheirErrors) {
    frontend_test::ScratchDir dir;
    CopyRunData(dir.path(), true);
    const Outcome o = RunBatch(dir.path(), {"exercise", "--phantom", "2", "--histories", "20000", "--sweep",
                                            "grid=0,1", "--report", "--lang", "en"});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(Value(o.out, "report_html"), "exercise_sweep_report.html");
    const std::string html = frontend_test::read_bytes(dir / "exercise_sweep_report.html");
    const std::size_t table = html.find("The grid's figures of merit");
    ASSERT_NE(table, std::string::npos);
    for (const char* shown : {"<th>exercise_grid0.data</th>", "<td class=\"key\">grid_tp</td>",
                              "<td class=\"key\">grid_bucky_factor</td>", " ± "})
        EXPECT_NE(html.find(shown, table), std::string::npos) << shown;
}

}  // namespace
}  // namespace batch_test
