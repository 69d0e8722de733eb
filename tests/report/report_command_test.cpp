// `report` and `exercise --report` on results whose figures are known: every figure `render` prints, with
// the same text, every picture inside the page, a PDF beside it, and refusals that leave nothing behind.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>

#include "batch_tool.h"
#include "result_file_writer.h"
#include "results/tally_sidecar.h"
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

// The cells of the first table row of the figure `key` after the cell that names it.
std::vector<std::string> FigureCells(const std::string& html, const std::string& key) {
    const std::size_t at = html.find("<td data-key=\"" + key + "\"");
    if (at == std::string::npos) return {};
    const std::string row = html.substr(at, html.find("</tr>", at) - at);
    std::vector<std::string> cells;
    const std::regex cell(R"(<td[^>]*>([^<]*)</td>)");
    for (auto it = std::sregex_iterator(row.begin(), row.end(), cell); it != std::sregex_iterator(); ++it)
        cells.push_back((*it)[1]);
    cells.erase(cells.begin());
    return cells;
}

// The mark after a value whose error the run could not form.
const std::string kNoErrorMark = "†";

// A number as the report writes it: "0.74 ± 0.29", "(4.83 ± 0.12) × 10⁻¹⁶", "55.18", "0.1500†", with
// no-break spaces and true minus signs; each with the place of its last digit.
struct Shown {
    double value = 0, value_place = 0;
    std::optional<double> error;
    std::string error_digits;  // the error's digits without its point and leading zeros
    bool no_error = false;     // marked as having no error the run could form
};

std::optional<Shown> ParseShown(std::string text) {
    const bool no_error = text.ends_with(kNoErrorMark);
    if (no_error) text.resize(text.size() - kNoErrorMark.size());
    const auto replace = [&text](const std::string& from, const std::string& to) {
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
            text.replace(at, from.size(), to);
    };
    replace("\u00a0", " ");
    replace("\u2212", "-");
    replace("(", "");
    replace(")", "");
    int exponent = 0;
    const std::size_t times = text.find(" × 10");
    if (times != std::string::npos) {
        std::string power = text.substr(times + std::string(" × 10").size());
        const bool negative = power.rfind("⁻", 0) == 0;
        if (negative) power = power.substr(std::string("⁻").size());
        const std::string digits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
        for (std::size_t at = 0; at < power.size();) {
            int d = 0;
            while (d < 10 && power.compare(at, digits[d].size(), digits[d]) != 0) ++d;
            if (d == 10) return std::nullopt;
            exponent = 10 * exponent + d;
            at += digits[d].size();
        }
        if (negative) exponent = -exponent;
        text = text.substr(0, times);
    }
    const std::regex number(R"(^(-?[0-9]+(\.[0-9]+)?)( ± ([0-9]+(\.[0-9]+)?))?$)");
    std::smatch m;
    if (!std::regex_match(text, m, number)) return std::nullopt;
    const double scale = std::pow(10.0, exponent);
    const std::string value = m[1];
    const std::size_t point = value.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(value.size() - point - 1);
    Shown shown{std::stod(value) * scale, std::pow(10.0, exponent - decimals), std::nullopt, "", no_error};
    if (m[4].matched) {
        shown.error = std::stod(m[4]) * scale;
        for (char c : std::string(m[4]))
            if (c != '.' && !(shown.error_digits.empty() && c == '0')) shown.error_digits += c;
    }
    return shown;
}

// The place of the last digit `render` printed: 1e-4 for "0.1500", 1e-20 for "4.8314E-16".
double PrintedPlace(const std::string& printed) {
    const std::size_t e = printed.find('E');
    const std::string mantissa = printed.substr(0, e);
    const std::size_t point = mantissa.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
    const int exponent = e == std::string::npos ? 0 : std::stoi(printed.substr(e + 1));
    return std::pow(10.0, exponent - decimals);
}

const char* const kTooFew = "too few photons *";

// The keys whose figures divide by the primary energy at the centre, or are that energy.
bool RestsOnCentrePrimary(const std::string& key) {
    return key == "primary_center_kev" || key.rfind("spr_center", 0) == 0;
}

// Where a figure is read its meaning stands too: as the hover title of the cell that names it and in the
// glossary under its table.
void ExpectGlossaryForEveryKeyShown(const std::string& html) {
    const std::regex named(R"re(<td data-key="([a-z0-9_]+)"( title="([^"]*)")?>)re");
    int keys = 0;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), named); it != std::sregex_iterator();
         ++it) {
        const std::string key = (*it)[1];
        ++keys;
        EXPECT_FALSE(std::string((*it)[3]).empty()) << key << " has no meaning on hover";
        const std::size_t entry = html.find("(<code>" + key + "</code>): ", it->position());
        ASSERT_NE(entry, std::string::npos) << key << " is not in a glossary under its table";
        const std::size_t meaning = entry + ("(<code>" + key + "</code>): ").size();
        EXPECT_NE(html[meaning], '<') << key << " has an empty glossary entry";
    }
    EXPECT_GT(keys, 0);
}

// Not one Chinese or Japanese character (nor a full-width form) in the text of an English page; the
// pictures inside it are data, not text.
void ExpectNoCjk(const std::string& html) {
    std::string text;  // (std::regex would recurse through a picture's megabytes)
    for (std::size_t at = 0; at < html.size();) {
        const std::size_t data = html.find("data:", at);
        text += html.substr(at, data == std::string::npos ? std::string::npos : data - at);
        at = data == std::string::npos ? html.size() : html.find('"', data);
    }
    const std::u32string wide = [&text] {
        std::u32string out;
        for (std::size_t i = 0; i < text.size();) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            const int length = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
            char32_t code = length == 1 ? c : c & (0xff >> (length + 1));
            for (int k = 1; k < length && i + k < text.size(); ++k) code = (code << 6) | (text[i + k] & 0x3f);
            out += code;
            i += static_cast<std::size_t>(length);
        }
        return out;
    }();
    for (std::size_t i = 0; i < wide.size(); ++i) {
        const char32_t c = wide[i];
        const bool cjk = (c >= 0x3000 && c <= 0x9fff) || (c >= 0xff00 && c <= 0xffef);
        EXPECT_FALSE(cjk) << "U+" << std::hex << static_cast<int>(c) << " in the English report";
        if (cjk) return;
    }
}

// Whether a printed value is a number, not "n/a" or "exact" (a figure nothing drawn enters).
bool IsNumber(const std::string& text) {
    return !text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-');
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

    // The report must show every figure `render` prints of the same file, its value and error rounded to
    // the error's two significant figures (so within half a last digit of both texts), or, for a figure
    // resting on too few photons at the centre, that said in place of any number; a value whose error
    // render gives as "n/a" is marked, an exact one is not. `cell` is the value's place among the cells
    // after the figure's name.
    void ExpectFiguresAsRendered(const std::string& html, const std::string& result, std::size_t cell = 0) {
        const Outcome rendered = RunBatch(dir_.path(), {"render", result, "--out", "rendered"});
        ASSERT_EQ(rendered.status, 0) << rendered.err;
        const auto figures = PrintedFigures(rendered.out);
        ASSERT_GE(figures.size(), 9u) << rendered.out;
        std::map<std::string, std::string> errors;
        for (const auto& [key, value] : figures)
            if (key.ends_with("_err")) errors[key.substr(0, key.size() - 4)] = value;
        for (const auto& [key, value] : figures) {
            if (key.ends_with("_err")) continue;
            const std::vector<std::string> cells = FigureCells(html, key);
            ASSERT_GT(cells.size(), cell) << key << " is not in the report";
            const std::string& shown = cells[cell];
            if (shown == kTooFew) {
                EXPECT_TRUE(RestsOnCentrePrimary(key)) << key;
                continue;
            }
            if (value.starts_with("n/a")) {  // with the reason in brackets where render gives one
                EXPECT_EQ(shown, "n/a") << key;
                continue;
            }
            const std::optional<Shown> s = ParseShown(shown);
            ASSERT_TRUE(s) << key << ": " << shown;
            const double printed = std::stod(value);
            EXPECT_LE(std::abs(s->value - printed), 0.5 * (s->value_place + PrintedPlace(value)) * (1 + 1e-9))
                << key << ": " << shown << " for " << value;
            const auto error = errors.find(key);
            EXPECT_EQ(s->no_error, error != errors.end() && error->second == "n/a") << key << ": " << shown;
            const bool counted =
                error != errors.end() && IsNumber(error->second) && std::stod(error->second) > 0;
            ASSERT_EQ(s->error.has_value(), counted) << key << ": " << shown;
            if (!counted) continue;
            EXPECT_LE(std::abs(*s->error - std::stod(error->second)),
                      0.5 * (s->value_place + PrintedPlace(error->second)) * (1 + 1e-9))
                << key << ": " << shown << " for " << error->second;
            // Two significant figures, and the value to the same place as the error.
            EXPECT_TRUE(s->error_digits.size() == 2 ||
                        (s->value_place >= 1 && s->error_digits.size() > 2 &&
                         s->error_digits.find_first_not_of('0', 2) == std::string::npos))
                << key << ": " << shown;
        }
    }

    frontend_test::ScratchDir dir_;
};

TEST_F(ReportCommandTest, AResultsReportShowsEveryFigureAsRenderPrintsItAndHoldsItsPictures) {
    const Outcome o = RunBatch(dir_.path(), {"report", "known.data", "--out", "out", "--lang", "en",
                                             "--title", "Scatter & the grid", "--author", "Hanako Yamada"});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(Value(o.out, "report_html"), "out/known_report_en.html");
    EXPECT_EQ(Value(o.out, "report_pdf"), "out/known_report_en.pdf");
    const std::string html = Read("out/known_report_en.html");
    ExpectFiguresAsRendered(html, "known.data");
    ExpectGlossaryForEveryKeyShown(html);
    ExpectNoCjk(html);
    // The incident spectrum plot, the images, the profiles and the two spectra plots, all inside the page,
    // and the profiles and spectra as data to take away.
    EXPECT_EQ(Count(html, " src=\"data:image/png;base64,"), 5);
    EXPECT_EQ(Count(html, "<img "), 5);
    EXPECT_EQ(Count(html, "src=\"http"), 0);
    for (const char* csv : {"known_profiles_row100.csv", "known_spectra.csv"})
        EXPECT_NE(html.find("<a download=\"" + std::string(csv) + "\" href=\"data:text/csv;base64,"),
                  std::string::npos)
            << csv;
    // The title block; conditions from the description lines; the histories are the photons the incident
    // spectrum holds (3 + 1); the half-value layers come from that spectrum, of 50 and 100 keV photons.
    for (const char* shown :
         {"<h1>Scatter &amp; the grid</h1>", "Name: Hanako Yamada · Date: 20",
          "<td>Tube voltage</td><td class=\"unit\">100 kV</td>",
          "<td>Target angle</td><td class=\"unit\">12°</td>",
          "<td>Phantom</td><td class=\"unit\">Bone-Lung Phantom</td>",
          "<td>Field size</td><td class=\"unit\">34.0 cm</td>", "<td>Grid</td><td class=\"unit\">no</td>",
          "<td>Histories</td><td class=\"unit\">4</td>", "Glossary",
          // The known result has no side tallies: its marked values are said to lack their batches.
          "† No standard error: the run kept no history batches (the reference engine keeps none)"})
        EXPECT_NE(html.find(shown), std::string::npos) << shown;
    EXPECT_EQ(html.find("n/a mm"), std::string::npos) << "the half-value layers are missing";
    // Enough primary photons at the centre: no figure is held back.
    EXPECT_EQ(html.find(kTooFew), std::string::npos);
    const std::string pdf = Read("out/known_report_en.pdf");
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
}

// The known result with 60 keV of primary energy in the centre, two of its 30 keV photons: far too few
// for a scatter-to-primary ratio, which `render` still prints as a number.
TEST_F(ReportCommandTest, AFigureOnTooFewPhotonsIsSaidToBeSoAndNeverShownAsANumber) {
    frontend::ResultTallies few = KnownTallies();
    for (int i = 96; i <= 105; ++i)
        for (int j = 96; j <= 105; ++j) few.image[1][i][j] = 0.6;
    std::vector<std::string> description = viewer_test::WaterRunDescription();
    description[9] = "Bone-Lung Phantom             ";
    dir_.write("few.data", viewer_test::ResultFileBytes(few, description));
    const Outcome o = RunBatch(dir_.path(), {"report", "few.data", "--lang", "en"});
    ASSERT_EQ(o.status, 0) << o.err;
    const std::string html = Read("few_report_en.html");
    ExpectFiguresAsRendered(html, "few.data");
    for (const char* key : {"spr_center", "primary_center_kev"}) {
        const std::vector<std::string> cells = FigureCells(html, key);
        ASSERT_FALSE(cells.empty()) << key;
        EXPECT_EQ(cells[0], kTooFew) << key;
    }
    // The scatter, which needs no primary photon, stays a number; the first page says what a run needs:
    // 100 photons, 50 times the histories that brought 2.
    EXPECT_NE(FigureCells(html, "scatter_center_kev").at(0), kTooFew);
    const std::size_t note = html.find("Too few histories");
    ASSERT_NE(note, std::string::npos);
    EXPECT_LT(note, html.find("<img "));
    EXPECT_NE(
        html.find(
            "About 2 primary photons reached the centre of few.data; the figures marked need 100 or more "
            "(about 200 histories)."),
        std::string::npos)
        << html.substr(note, 300);
}

// Side tallies for the known result: its scatter shared evenly among the history batches, its primary all
// in the first. Without that batch no primary photon is left, so a figure of the primary alone has no
// spread over the batches to take its error from.
frontend::TallySidecar PrimaryInOneBatch() {
    const frontend::ResultTallies known = KnownTallies();
    frontend::TallySidecar side;
    side.seed = 1;
    side.histories = 4;
    const frontend::PixelImage empty(frontend::kPixels * frontend::kPixels, 0.0);
    side.batches.resize(frontend::kHistoryBatches, frontend::BatchTallies{1.0, {}, {}, empty, empty, {}, {}});
    for (int j = 1; j <= frontend::kPixels; ++j)
        for (int i = 1; i <= frontend::kPixels; ++i) {
            const std::size_t at = static_cast<std::size_t>((j - 1) * frontend::kPixels + i - 1);
            side.batches[0].primary[at] = known.image[1][i][j];
            for (frontend::BatchTallies& b : side.batches)
                b.scatter[at] = known.image[2][i][j] / frontend::kHistoryBatches;
        }
    side.scatter_by_origin.fill(empty);
    side.scatter_spectrum_by_origin.fill(std::vector<double>(frontend::kBins, 0.0));
    side.energy_squared = empty;
    return side;
}

TEST_F(ReportCommandTest, AValueWithoutTheErrorItsRunCouldNotFormIsMarkedAndTheMarkSaidInBothLanguages) {
    frontend::WriteTallySidecar(PrimaryInOneBatch(), dir_ / "known.data");
    struct Case {
        const char* key;
        bool marked;
    };
    const Case cases[] = {
        {"contrast_bone_primary", true},      // the primary alone: no error
        {"contrast_bone", false},             // primary and scatter: an error from the batches
        {"mean_energy_incident_kev", false},  // exact: the emitted spectrum is set
    };
    struct Language {
        const char* lang;
        const char* note;  // why the error is missing: too few photons in some batch
        const char* not_said;
    };
    const Language languages[] = {
        {"en", "† No standard error: in some of the run's history batches too few photons reached",
         "kept no history batches"},
        {"ja", "† 標準誤差なし: この値を求める領域に届いた光子が一部のヒストリのバッチで少なすぎた",
         "バッチを記録していない"},
    };
    for (const Language& l : languages) {
        const Outcome o = RunBatch(dir_.path(), {"report", "known.data", "--lang", l.lang});
        ASSERT_EQ(o.status, 0) << o.err;
        const std::string html = Read(std::string("known_report_") + l.lang + ".html");
        for (const Case& c : cases) {
            const std::vector<std::string> cells = FigureCells(html, c.key);
            ASSERT_FALSE(cells.empty()) << c.key;
            EXPECT_EQ(cells[0].ends_with(kNoErrorMark), c.marked)
                << l.lang << " " << c.key << ": " << cells[0];
        }
        // Said once before each table that marks a value: the first page's and that of every figure.
        EXPECT_EQ(Count(html, l.note), 2) << l.lang;
        EXPECT_LT(html.find(l.note), html.find("<td data-key="));
        EXPECT_EQ(html.find(l.not_said), std::string::npos) << l.lang;
        ExpectFiguresAsRendered(html, "known.data");
    }
}

TEST_F(ReportCommandTest, JapaneseUnlessToldOtherwiseAndNamedSoThatBothLanguagesStay) {
    const Outcome o = RunBatch(dir_.path(), {"report", "known.data"});
    ASSERT_EQ(o.status, 0) << o.err;
    ASSERT_EQ(RunBatch(dir_.path(), {"report", "known.data", "--lang", "en"}).status, 0);
    const std::string html = Read("known_report_ja.html");
    EXPECT_NE(html.find("<html lang=\"ja\">"), std::string::npos);
    for (const char* shown : {"照射条件", "<td>管電圧</td><td class=\"unit\">100 kV</td>",
                              "<td>ターゲット角度</td><td class=\"unit\">12度</td>",
                              "<td>ファントム</td><td class=\"unit\">骨・肺ファントム</td>",
                              "<td>グリッド</td><td class=\"unit\">無</td>", "<th>キー</th>", "用語"})
        EXPECT_NE(html.find(shown), std::string::npos) << shown;
    ExpectFiguresAsRendered(html, "known.data");
    ExpectGlossaryForEveryKeyShown(html);
    EXPECT_NE(Read("known_report_en.html").find("<html lang=\"en\">"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir_ / "known_report_ja.pdf"));
    EXPECT_TRUE(fs::exists(dir_ / "known_report_en.pdf"));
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

TEST_F(SweepReportTest, OnePlotPerFigureAndEveryCaseInFull) {
    const Outcome o =
        RunBatch(dir_.path(), {"report", "tables/ex_sweep.csv", "--out", "out", "--lang", "en"});
    ASSERT_EQ(o.status, 0) << o.err;
    const std::string html = Read("out/ex_sweep_report_en.html");
    // A plot per figure column (the _err column gives bars), and every case's image side by side.
    for (const char* plotted : {"alt=\"hvl_al_mm\"", "alt=\"spr_center\"", "alt=\"mean_energy_exit_kev\"",
                                "alt=\"60 kV, without grid\"", "alt=\"60 kV, with grid\""})
        EXPECT_NE(html.find(plotted), std::string::npos) << plotted;
    // The first page: the conditions the sweep kept and those it swept, before any picture.
    for (const char* shown :
         {"<th>Fixed conditions</th>", "<td>Phantom</td><td class=\"unit\">Bone-Lung Phantom</td>",
          "<th>Swept conditions</th>", "<td>Tube voltage (kV)</td><td class=\"list\">60\u00a0kV</td>",
          "<td>Grid</td><td class=\"list\">without\u00a0grid, with\u00a0grid</td>"})
        EXPECT_LT(html.find(shown), html.find("<img ")) << shown;
    for (const char* shown :
         {"<h3 style=\"page-break-before: always\">60 kV, without grid (ex_kv60_grid0.data)</h3>",
          "<h3>60 kV, with grid (ex_kv60_grid1.data)</h3>", "No grid figures of merit",
          "<a download=\"ex_sweep.csv\" href=\"data:text/csv;base64,"})
        EXPECT_NE(html.find(shown), std::string::npos) << shown;
    // The table of all figures, a column per case after the unit.
    ExpectFiguresAsRendered(html, "ex_kv60_grid1.data", 2);
    ExpectGlossaryForEveryKeyShown(html);
    ExpectNoCjk(html);
}

TEST_F(SweepReportTest, TheGridsFiguresOfMeritAreTabledWithTheirErrorsPerCaseAndPlottedAgainstKv) {
    dir_.write("tables/ex_grid.csv",
               "without_grid,with_grid,kv,grid_tp,grid_tp_err,grid_bucky_factor\r\n"
               "a0.data,a1.data,60,0.6500,0.0120,3.10\r\n"
               "b0.data,b1.data,80,0.7000,0.0150,2.90\r\n"
               "c0.data,c1.data,100,0.7500,,2.70\r\n");
    const Outcome o = RunBatch(dir_.path(), {"report", "tables/ex_sweep.csv", "--lang", "en"});
    ASSERT_EQ(o.status, 0) << o.err;
    const std::string html = Read("ex_sweep_report_en.html");
    const std::size_t table = html.find("The grid's figures of merit");
    ASSERT_NE(table, std::string::npos);
    for (const char* shown :
         {"<th>Figure</th><th>60 kV</th><th>80 kV</th>",
          ">Primary transmission Tp</td><td class=\"number\" align=\"right\">0.650\u00a0±\u00a0"
          "0.012</td><td class=\"number\" align=\"right\">0.700\u00a0±\u00a00.015</td>",
          ">Bucky factor 1/Tt</td><td class=\"number\" align=\"right\">3.10</td>", "alt=\"grid_tp\"",
          "alt=\"grid_bucky_factor\"",
          "(<code>grid_tp</code>): ", "<a download=\"ex_grid.csv\" href=\"data:text/csv;base64,"})
        EXPECT_NE(html.find(shown, table), std::string::npos) << shown;
    // An error the runs could not form (an empty field) is marked and said before the table; the Bucky
    // factor, which has no error column here, is not.
    const std::size_t note = html.find("† No standard error: the run kept no history batches", table);
    EXPECT_LT(note, html.find("<td data-key=\"grid_tp\"", table));
    EXPECT_NE(html.find("0.015</td><td class=\"number\" align=\"right\">0.7500†</td>", table),
              std::string::npos);
    EXPECT_NE(html.find(">2.90</td><td class=\"number\" align=\"right\">2.70</td>", table),
              std::string::npos);
    EXPECT_EQ(html.find("grid_tp_err", table), std::string::npos);
    ExpectGlossaryForEveryKeyShown(html);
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
    dir_.write("known_report_ja.html", "earlier");
    dir_.write("known.data", "not a result\r\n");
    const std::vector<std::string> before = FileNames(dir_.path());
    const Outcome o = RunBatch(dir_.path(), {"report", "known.data"});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(Read("known_report_ja.html"), "earlier");
    EXPECT_EQ(FileNames(dir_.path()), before);
}

TEST_F(ReportCommandTest, MalformedCommandLinesAreUsageErrors) {
    const std::vector<std::vector<std::string>> lines = {{"report"},
                                                         {"report", "known.data", "--lang", "fr"},
                                                         {"report", "known.data", "--row", "0"},
                                                         {"report", "known.data", "--colour", "red"},
                                                         {"exercise", "--lang", "en"},
                                                         {"exercise", "--title", "Grids"}};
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
    EXPECT_EQ(Value(o.out, "report_html"), "small_report_en.html");
    const std::string html = frontend_test::read_bytes(dir / "small_report_en.html");
    // The histories the run emitted: each bin's photons a whole number, so a few fewer than asked for.
    const std::optional<frontend::TallySidecar> side = frontend::ReadTallySidecar(dir / "small.data");
    ASSERT_TRUE(side);
    EXPECT_LE(side->histories, 2000);
    const std::string histories =
        "<td>Histories</td><td class=\"unit\">" + std::to_string(std::llround(side->histories)) + "</td>";
    for (const std::string& shown : {std::string("<td>Engine</td><td class=\"unit\">parallel</td>"),
                                     std::string("<td>Seed</td><td class=\"unit\">7</td>"), histories})
        EXPECT_NE(html.find(shown), std::string::npos) << shown;
    EXPECT_TRUE(fs::exists(dir / "small_report_en.pdf"));

    // A report made later of the result alone reads the engine and the seed from the side tallies.
    ASSERT_EQ(RunBatch(dir.path(), {"report", "small.data", "--out", "later", "--lang", "en"}).status, 0);
    const std::string later = frontend_test::read_bytes(dir / "later" / "small_report_en.html");
    for (const char* shown :
         {"<td>Engine</td><td class=\"unit\">parallel</td>", "<td>Seed</td><td class=\"unit\">7</td>"})
        EXPECT_NE(later.find(shown), std::string::npos) << shown;
}

TEST(ExerciseReport, AGridSweepsReportHoldsTheGridsFiguresOfMeritWithTheirErrors) {
    frontend_test::ScratchDir dir;
    CopyRunData(dir.path(), true);
    const Outcome o = RunBatch(dir.path(), {"exercise", "--phantom", "2", "--histories", "20000", "--sweep",
                                            "grid=0,1", "--report", "--lang", "en"});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(Value(o.out, "report_html"), "exercise_sweep_report_en.html");
    const std::string html = frontend_test::read_bytes(dir / "exercise_sweep_report_en.html");
    const std::size_t table = html.find("The grid's figures of merit");
    ASSERT_NE(table, std::string::npos);
    for (const char* shown : {"<th>exercise_grid0.data</th>", "<td data-key=\"grid_tp\"",
                              "<td data-key=\"grid_bucky_factor\"", "\u00a0±\u00a0"})
        EXPECT_NE(html.find(shown, table), std::string::npos) << shown;
    ExpectGlossaryForEveryKeyShown(html);
    ExpectNoCjk(html);
}

}  // namespace
}  // namespace batch_test
