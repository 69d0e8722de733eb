// What a results report states, checked against values found independently: its half-value layers against
// those of the incident spectrum computed here from the attenuation file, and its PDF's text against the
// HTML page it was made from (pdftotext), so that the printed report says what the page says.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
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

// Every figure of the page's figures table, and every condition, appears in the PDF's text.
TEST_F(ReportValues, ThePdfSaysWhatThePageSays) {
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "poppler's pdftotext is missing";
    const fs::path text = dir_ / "report.txt";
    ASSERT_EQ(std::system(("pdftotext -raw -enc UTF-8 '" + (dir_ / "out/known_report_en.pdf").string() +
                           "' '" + text.string() + "'")
                              .c_str()),
              0);
    const std::string pdf = Words(frontend_test::read_bytes(text));
    const std::regex cell(R"(<td[^>]*>([^<]+)</td>)");
    int cells = 0;
    for (auto it = std::sregex_iterator(html_.begin(), html_.end(), cell); it != std::sregex_iterator();
         ++it) {
        const std::string shown = Words((*it)[1]);
        if (shown == " " || shown.empty()) continue;
        ++cells;
        EXPECT_NE(pdf.find(shown.front() == ' ' ? shown.substr(1) : shown), std::string::npos)
            << "\"" << shown << "\" of the page is not in the PDF";
    }
    EXPECT_GT(cells, 40) << "the page's tables";
}

}  // namespace
}  // namespace batch_test
