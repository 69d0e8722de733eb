// What a results report states, checked against values found independently: its half-value layers against
// those of the incident spectrum computed here from the attenuation file, and its PDF's text against the
// HTML page it was made from (pdftotext), so that the printed report says what the page says.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "batch_tool.h"
#include "scratch.h"

namespace batch_test {
namespace {

namespace fs = std::filesystem;

// A record of Mus-shadowbench.dat: energy, then mu of tungsten, aluminium and copper (1/cm) and the
// energy absorption of air.
struct AttenuationRecord {
    double al, cu, air;
};
AttenuationRecord Record(int bin) {
    std::ifstream in(fs::path(SHADOWBENCH_RUN_DIR) / "Mus-shadowbench.dat");
    std::string line;
    for (int n = 1; n <= bin; ++n) std::getline(in, line);
    std::replace(line.begin(), line.end(), ',', ' ');
    std::istringstream fields(line);
    double e, w;
    AttenuationRecord r{};
    fields >> e >> w >> r.al >> r.cu >> r.air;
    return r;
}

// The thickness (cm) that halves the exposure of the known result's incident spectrum, 3 photons of 50 keV
// and 1 of 100 keV, each weighted by its energy times the energy absorption of air; by bisection on
// the exact transmission.
double HalfValueLayer(double AttenuationRecord::*mu) {
    struct Line {
        double weight, mu;
    };
    const AttenuationRecord r50 = Record(100), r100 = Record(200);
    const Line lines[] = {{3 * 50 * r50.air, r50.*mu}, {1 * 100 * r100.air, r100.*mu}};
    auto transmitted = [&](double t) {
        double passed = 0, all = 0;
        for (const Line& l : lines) passed += l.weight * std::exp(-l.mu * t), all += l.weight;
        return passed / all;
    };
    double low = 0, high = 10;
    for (int n = 0; n < 200; ++n) (transmitted((low + high) / 2) > 0.5 ? low : high) = (low + high) / 2;
    return low;
}

// The number in millimetres the conditions table shows for a label.
double ShownMillimetres(const std::string& html, const std::string& label) {
    const std::regex row("<td>" + label + R"(</td><td[^>]*>([0-9.]+) mm</td>)");
    std::smatch m;
    if (!std::regex_search(html, m, row)) {
        ADD_FAILURE() << label << " not in the conditions";
        return 0;
    }
    return std::stod(m[1]);
}

// The text of the page as a reader sees it: tags dropped, entities undone, white space of any kind (the
// no-break spaces that keep "value ± error" on one line among it) a single blank.
std::string Words(std::string text) {
    text = std::regex_replace(text, std::regex(R"(<(script|style)[^>]*>[\s\S]*?</\1>)"), " ");
    text = std::regex_replace(text, std::regex("<[^>]*>"), " ");
    for (const auto& [entity, character] : {std::pair{"&amp;", "&"},
                                            {"&lt;", "<"},
                                            {"&gt;", ">"},
                                            {"&quot;", "\""},
                                            {"&#39;", "'"},
                                            {"&nbsp;", " "},
                                            {"\u00a0", " "},
                                            {"\u202f", " "}})
        text = std::regex_replace(text, std::regex(entity), character);
    return std::regex_replace(text, std::regex(R"(\s+)"), " ");
}

class ReportValues : public testing::Test {
  protected:
    void SetUp() override {
        CopyRunData(dir_.path(), false);
        dir_.write("known.data", KnownResultFile());
        const Outcome o = RunBatch(dir_.path(), {"report", "known.data", "--out", "out", "--lang", "en"});
        ASSERT_EQ(o.status, 0) << o.err;
        html_ = frontend_test::read_bytes(dir_ / "out/known_report_en.html");
    }
    frontend_test::ScratchDir dir_;
    std::string html_;
};

// The report shows the layers to three decimals of a millimetre; the tool finds them in steps of 0.1 mm
// (aluminium) and 0.01 mm (copper) interpolated logarithmically, exact for one energy and off by less
// than 1e-4 mm for these two, so the shown value is the exact one rounded.
TEST_F(ReportValues, HalfValueLayersAreThoseOfTheIncidentSpectrum) {
    EXPECT_NEAR(ShownMillimetres(html_, "HVL \\(Al\\)"), 10 * HalfValueLayer(&AttenuationRecord::al), 0.0006);
    EXPECT_NEAR(ShownMillimetres(html_, "HVL \\(Cu\\)"), 10 * HalfValueLayer(&AttenuationRecord::cu), 0.0006);
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// Every cell of the page's tables that `only` matches (all where empty) shows in the PDF's text whole, as
// often as the page has it: a number broken across two lines of a narrow column ("0." above "1500") reads
// as two words there.
void ExpectThePdfSaysWhatThePageSays(const fs::path& pdf_file, const std::string& html,
                                     const std::string& only, std::size_t least) {
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "poppler's pdftotext is missing";
    const fs::path text = pdf_file.parent_path() / "report.txt";
    ASSERT_EQ(std::system(
                  ("pdftotext -raw -enc UTF-8 '" + pdf_file.string() + "' '" + text.string() + "'").c_str()),
              0);
    const std::string pdf = Words(frontend_test::read_bytes(text));
    const std::regex cell("<td[^>]*" + only + R"([^>]*>([^<]+)</td>)");
    std::map<std::string, std::size_t> cells;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), cell); it != std::sregex_iterator(); ++it) {
        const std::string shown = Words((*it)[1]);
        if (shown != " " && !shown.empty()) ++cells[shown.front() == ' ' ? shown.substr(1) : shown];
    }
    std::size_t all = 0;
    for (const auto& [shown, times] : cells) {
        EXPECT_GE(Occurrences(pdf, shown), times)
            << "\"" << shown << "\" of the page is not whole in the PDF";
        all += times;
    }
    EXPECT_GT(all, least) << "the page's tables";
}

// Every figure of the page's figures table, and every condition, appears in the PDF's text.
TEST_F(ReportValues, ThePdfSaysWhatThePageSays) {
    ExpectThePdfSaysWhatThePageSays(dir_ / "out/known_report_en.pdf", html_, "", 40);
}

// A sweep's first page tables its main figures a column each beside the cases; over many swept keys the
// cases' column is wide and leaves the figures narrow columns, in which the PDF breaks no number inside
// itself, nor apart from its error.
TEST_F(ReportValues, ASweepsNumbersStandWholeInItsNarrowColumns) {
    for (const char* name : {"ex_kv60_grid0.data", "ex_kv60_grid1.data", "ex_kv80_grid0.data"})
        dir_.write(name, KnownResultFile());
    dir_.write("ex_sweep.csv",
               "result,kv,grid,air-gap,sid,thickness,field,inherent,hvl_al_mm,spr_center,spr_center_err\r\n"
               "ex_kv60_grid0.data,60,0,0,180,20,30,2.5,2.061,0.1500,0.0100\r\n"
               "ex_kv60_grid1.data,60,1,10,180,25,34,2.5,2.061,3.551,0.097\r\n"
               "ex_kv80_grid0.data,80,0,20,150,30,34,1.5,2.061,0.1500,0.0100\r\n");
    for (const char* lang : {"ja", "en"}) {
        const Outcome o = RunBatch(dir_.path(), {"report", "ex_sweep.csv", "--out", "sweep", "--lang", lang});
        ASSERT_EQ(o.status, 0) << o.err;
        const fs::path page = dir_ / "sweep" / (std::string("ex_sweep_report_") + lang);
        ExpectThePdfSaysWhatThePageSays(page.string() + ".pdf",
                                        frontend_test::read_bytes(page.string() + ".html"),
                                        "class=\"number\"", 20);
    }
}

}  // namespace
}  // namespace batch_test
