// The result viewer's figures panel and report button through the real controls, against the batch
// tool's `render` on the same result files; and the file list following the working directory.
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <utility>

#include "drawing/pictures.h"
#include "frontend/figures_panel.h"
#include "platform/text/language.h"
#include "platform/windows/controls.h"
#include "platform/windows/translation.h"
#include "real_result.h"
#include "render/render.h"
#include "results/tally_sidecar.h"
#include "url_catcher.h"
#include "viewer_fixture.h"

namespace viewer_test {
namespace {
namespace fs = std::filesystem;

// SHADOWBENCH_LANG as it was, put back at the end of a test that passes a language on.
class LanguageSetting {
  public:
    LanguageSetting() {
        if (const char* value = std::getenv(platform::kLanguageVariable)) value_ = value;
    }
    ~LanguageSetting() {
        if (value_)
            ::setenv(platform::kLanguageVariable, value_->c_str(), 1);
        else
            ::unsetenv(platform::kLanguageVariable);
    }
    LanguageSetting(const LanguageSetting&) = delete;
    LanguageSetting& operator=(const LanguageSetting&) = delete;

  private:
    std::optional<std::string> value_;
};

// A number as shown, and half a unit of its last digit: how far the value it stands for may lie from it.
struct Shown {
    double value = 0;
    double half_unit = 0;
};

Shown ParseShown(const std::string& mantissa, int exponent = 0) {
    std::string digits = mantissa;
    int power = exponent;
    if (const std::size_t e = digits.find('E'); e != std::string::npos) {
        power += std::stoi(digits.substr(e + 1));
        digits = digits.substr(0, e);
    }
    const std::size_t point = digits.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(digits.size() - point - 1);
    return {std::stod(digits) * std::pow(10.0, power), 0.5 * std::pow(10.0, power - decimals)};
}

// The panel's "a ± b unit", "(a ± b) × 10⁻¹² unit", "a unit", "a (厳密) unit", "a ± n/a", "n/a" (no-break
// spaces and true minus signs as the lab report writes them): the value and the error texts, and the
// shared exponent.
struct PanelRow {
    std::string value, error;  // "n/a" or a number; error empty for a figure without one
    int exponent = 0;
};

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The exponent written in superscript digits at the start of `text` ("⁻¹⁶ Gy" gives -16).
int SuperscriptExponent(const std::string& text) {
    const std::string digits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    const std::string minus = "⁻";
    const bool negative = text.rfind(minus, 0) == 0;
    int exponent = 0;
    for (std::size_t at = negative ? minus.size() : 0; at < text.size();) {
        int d = 0;
        while (d < 10 && text.compare(at, digits[d].size(), digits[d]) != 0) ++d;
        if (d == 10) break;
        exponent = 10 * exponent + d;
        at += digits[d].size();
    }
    return negative ? -exponent : exponent;
}

PanelRow ParsePanel(std::string text) {
    ReplaceAll(text, "\u00a0", " ");
    ReplaceAll(text, "\u2212", "-");
    PanelRow row;
    const std::string times = " × 10";
    if (const std::size_t at = text.find(times); at != std::string::npos) {
        row.exponent = SuperscriptExponent(text.substr(at + times.size()));
        text = text.substr(0, at);
        if (text.front() == '(') text = text.substr(1, text.size() - 2);
    }
    const std::size_t pm = text.find(" ± ");
    row.value = text.substr(0, text.find(' '));
    if (pm != std::string::npos) {
        const std::string rest = text.substr(pm + std::string(" ± ").size());
        row.error = rest.substr(0, rest.find(' '));
    }
    return row;
}

// `render`'s key: value lines for a result.
std::map<std::string, std::string> RenderLines(const fs::path& result, const fs::path& out_dir) {
    drawing::PictureSession pictures;
    std::ostringstream out, err;
    render::Render({result, out_dir, 100}, pictures, out, err);
    std::map<std::string, std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);)
        if (const std::size_t colon = line.find(": "); colon != std::string::npos)
            lines[line.substr(0, colon)] = line.substr(colon + 2);
    return lines;
}

// The place of an error's second significant digit, where the panel rounds a figure and its error.
double RoundingUnit(double error) {
    return std::pow(10.0, std::floor(std::log10(error)) - 1);
}

// A panel's number within its rounding of render's: half a unit of the panel's rounding (its last digit, or
// the error's second significant digit when the error is given) plus half of render's last digit.
void ExpectClose(const std::string& panel, int exponent, double panel_unit, const std::string& render,
                 const std::string& what) {
    const Shown a = ParseShown(panel, exponent), b = ParseShown(render);
    const double half_unit = std::max(a.half_unit, panel_unit / 2);
    EXPECT_LE(std::abs(a.value - b.value), half_unit + b.half_unit)
        << what << ": panel " << panel << "E" << exponent << ", render " << render;
}

class FiguresPanelTest : public ViewerTest {
  protected:
    // Every row of the panel against `render`'s lines: the same figures in the same order, each value and
    // error equal to render's to the digits the panel shows; returns the panel's rows by key.
    std::map<std::string, PanelRow> CompareWithRender(const fs::path& result) {
        const std::map<std::string, std::string> rendered = RenderLines(result, dir_.path() / "rendered");
        const QTableWidget& table = *viewer().Figures->Table;
        std::map<std::string, PanelRow> rows;
        int with_error = 0;
        for (int r = 0; r < table.rowCount(); ++r) {
            const std::string key = table.item(r, 0)->data(Qt::UserRole).toString().toStdString();
            EXPECT_FALSE(table.item(r, 0)->text().toStdString() == key) << key << " has a Japanese name";
            const PanelRow row = ParsePanel(table.item(r, 1)->text().toStdString());
            rows[key] = row;
            if (rendered.count(key) != 1) {
                ADD_FAILURE() << key << " is not a figure render prints";
                continue;
            }
            const std::string& value = rendered.at(key);
            if (value.starts_with("n/a")) {  // with render's reason in brackets where it gives one
                EXPECT_EQ(row.value, "n/a") << key;
                continue;
            }
            const auto err = rendered.find(key + "_err");
            if (err != rendered.end() && err->second == "exact") {
                EXPECT_EQ(row.error, "") << key;
                ExpectClose(row.value, row.exponent, 0, value, key);
                continue;
            }
            const bool rounded = err != rendered.end() && err->second != "n/a" && row.error != "n/a" &&
                                 ParseShown(row.error, row.exponent).value > 0;
            const double unit = rounded ? RoundingUnit(ParseShown(row.error, row.exponent).value) : 0;
            ExpectClose(row.value, row.exponent, unit, value, key);
            if (err == rendered.end()) {
                EXPECT_EQ(row.error, "") << key;
            } else if (err->second == "n/a" || row.error == "n/a") {
                EXPECT_EQ(row.error, err->second) << key;
            } else {
                ExpectClose(row.error, row.exponent, unit, err->second, key + "_err");
                if (rounded) ++with_error;
            }
        }
        // Every figure render prints is a row (its _err lines belong to their rows).
        for (const auto& [key, value] : rendered) {
            const bool figure = key.find("_err") == std::string::npos &&
                                key.find("_png") == std::string::npos &&
                                key.find("_csv") == std::string::npos && key != "pictures";
            if (figure) {
                EXPECT_EQ(rows.count(key), 1u) << key << " is shown";
            }
        }
        if (with_error == 0) rows.clear();
        return rows;
    }
};

TEST_F(FiguresPanelTest, ShowsRendersFiguresWithTheirErrorsRoundedToWhatTheErrorsSupport) {
    RealRun run;
    run.phantom_type = 2;
    run.histories = 2e5;
    run.name = "bone_par";
    run.parallel = true;
    const fs::path result = MakeRealResult(SHADOWBENCH_RUN_DIR, dir_.path(), run);
    OpenViewer();
    Load(QStringLiteral("bone_par.data"));
    ASSERT_TRUE(Messages().empty()) << Messages()[0].toStdString();
    const std::map<std::string, PanelRow> rows = CompareWithRender(result);
    ASSERT_FALSE(rows.empty()) << "no figure with an error";
    // The figures a student looks for are all there, with errors of two significant digits (10 to 99
    // units of their second digit, or 100 where rounding carried over).
    for (const char* key : {"contrast_bone", "cnr_bone", "cnr2_per_dose_bone", "cnr2_per_dose_bone_detail",
                            "mean_energy_exit_kev", "dose_phantom_gy"}) {
        ASSERT_EQ(rows.count(key), 1u) << key;
        const PanelRow& row = rows.at(key);
        ASSERT_NE(row.error, "n/a") << key;
        const Shown error = ParseShown(row.error, row.exponent);
        const double units = error.value / RoundingUnit(error.value);
        EXPECT_NEAR(units, std::round(units), 1e-6) << key << " " << row.error;
        EXPECT_GE(units, 10 - 1e-6) << key << " " << row.error;
        // The value is shown to that digit, not beyond it.
        EXPECT_LE(error.half_unit, RoundingUnit(error.value) / 2 * (1 + 1e-9)) << key << " " << row.value;
    }
    // At 2 x 10^5 histories a few primary photons reach the centre: its SPR is no number, and the note
    // says why and what to do.
    EXPECT_EQ(rows.at("spr_center").value, "n/a");
    EXPECT_TRUE(viewer().Figures->Note->text().contains(QStringLiteral("100個未満")))
        << viewer().Figures->Note->text().toStdString();
    EXPECT_TRUE(viewer().Figures->ReportButton->isEnabled());
}

// A result of a geometry of its own says so above the figures, which then give the mid-plane's
// magnification as render does.
TEST_F(FiguresPanelTest, SaysTheGeometryOfARunOfItsOwn) {
    RealRun run;
    run.phantom_type = 2;
    run.histories = 2e5;
    run.name = "bone_gap";
    run.parallel = true;
    const fs::path result = MakeRealResult(SHADOWBENCH_RUN_DIR, dir_.path(), run);
    // The run's geometry as the engine keeps it; the figures' regions follow it.
    frontend::TallySidecar side = *frontend::ReadTallySidecar(result);
    side.geometry = {180, 20, 0};
    frontend::WriteTallySidecar(side, result);
    OpenViewer();
    Load(QStringLiteral("bone_gap.data"));
    ASSERT_TRUE(Messages().empty()) << Messages()[0].toStdString();
    EXPECT_TRUE(viewer().Figures->Note->text().startsWith(
        QStringLiteral("幾何: SID 180 cm、エアギャップ 20 cm、グリッド集束 なし (平行)")))
        << viewer().Figures->Note->text().toStdString();
    const std::map<std::string, PanelRow> rows = CompareWithRender(result);
    // 180 / (180 - 30), exact; CompareWithRender holds its value to render's.
    EXPECT_EQ(rows.count("magnification_mid_plane"), 1u);
}

TEST_F(FiguresPanelTest, SaysNaAndWhyForAResultOfTheReferenceEngine) {
    RealRun run;
    run.phantom_type = 2;
    run.histories = 1e5;
    run.name = "bone_ref";
    const fs::path result = MakeRealResult(SHADOWBENCH_RUN_DIR, dir_.path(), run);
    OpenViewer();
    Load(QStringLiteral("bone_ref.data"));
    const std::map<std::string, PanelRow> rows = [&] {
        std::map<std::string, PanelRow> r;
        const QTableWidget& table = *viewer().Figures->Table;
        for (int i = 0; i < table.rowCount(); ++i)
            r[table.item(i, 0)->data(Qt::UserRole).toString().toStdString()] =
                ParsePanel(table.item(i, 1)->text().toStdString());
        return r;
    }();
    CompareWithRender(result);
    // The result file alone gives the contrasts, without errors; the doses and CNR need the side tallies.
    EXPECT_NE(rows.at("contrast_bone").value, "n/a");
    EXPECT_EQ(rows.at("contrast_bone").error, "n/a");
    EXPECT_EQ(rows.at("cnr_bone").value, "n/a");
    EXPECT_EQ(rows.at("dose_phantom_gy").value, "n/a");
    // The exit mean energy's error comes from the photons of the result file itself.
    EXPECT_NE(rows.at("mean_energy_exit_kev").error, "n/a");
    EXPECT_TRUE(viewer().Figures->Note->text().startsWith(
        QStringLiteral("n/a: 参照エンジンの結果には副集計がないため求められません")))
        << viewer().Figures->Note->text().toStdString();

    // "Reset" empties the panel.
    Press(viewer().Command1);
    EXPECT_EQ(viewer().Figures->Table->rowCount(), 0);
    EXPECT_FALSE(viewer().Figures->ReportButton->isEnabled());
}

// Every name and value of the panel shows whole in both languages (a table cell elides what does not fit),
// with the chest and the grid, whose figures are the most and whose doses carry a power of ten.
TEST_F(FiguresPanelTest, EveryNameAndValueShowsWholeInBothLanguages) {
    RealRun run;
    run.phantom_type = 3;
    run.grid_flag = 1;
    run.histories = 1e5;
    run.name = "chest";
    run.parallel = true;
    MakeRealResult(SHADOWBENCH_RUN_DIR, dir_.path(), run);
    OpenViewer();
    const QTableWidget& table = *viewer().Figures->Table;
    // The item delegate's margin on each side of a cell's text.
    const int margin = table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1;
    for (const platform::Language language : {platform::Language::Japanese, platform::Language::English}) {
        SCOPED_TRACE(language == platform::Language::English ? "English" : "Japanese");
        platform::use_language(language, "shadowbench");
        Load(QStringLiteral("chest.data"));
        ASSERT_GT(table.rowCount(), 20);
        for (int r = 0; r < table.rowCount(); ++r)
            for (int c = 0; c < 2; ++c) {
                const QString text = table.item(r, c)->text();
                EXPECT_LE(QFontMetrics(table.font()).horizontalAdvance(text) + 2 * margin,
                          table.columnWidth(c))
                    << text.toStdString();
            }
    }
    platform::use_language(platform::Language::Japanese, "shadowbench");
}

TEST_F(FiguresPanelTest, TheReportButtonWritesThePageAndThePdfBesideTheResultAndOpensThePage) {
    RealRun run;
    run.histories = 1e5;
    run.name = "water";
    run.parallel = true;
    MakeRealResult(SHADOWBENCH_RUN_DIR, dir_.path(), run);
    OpenViewer();
    EXPECT_FALSE(viewer().Figures->ReportButton->isEnabled());
    Load(QStringLiteral("water.data"));
    // In the language the front-end chose for its windows and passed on, named so that the report in the
    // other language beside it stays.
    const LanguageSetting restore;
    for (const auto& [language, suffix] :
         {std::pair{platform::Language::Japanese, "ja"}, std::pair{platform::Language::English, "en"}}) {
        SCOPED_TRACE(suffix);
        platform::pass_language_on(language);
        UrlCatcher browser;
        Press(viewer().Figures->ReportButton);
        ASSERT_TRUE(Messages().empty()) << Messages()[0].toStdString();
        const std::string stem = std::string("water_report_") + suffix;
        const fs::path page = dir_.path() / (stem + ".html"), pdf = dir_.path() / (stem + ".pdf");
        ASSERT_TRUE(fs::exists(page));
        ASSERT_TRUE(fs::exists(pdf));
        EXPECT_GT(fs::file_size(page), 10000u);
        std::ifstream page_in(page);
        const std::string html(std::istreambuf_iterator<char>(page_in), {});
        EXPECT_NE(html.find(std::string("<html lang=\"") + suffix + "\""), std::string::npos);
        std::ifstream in(pdf, std::ios::binary);
        std::string head(5, '\0');
        in.read(head.data(), 5);
        EXPECT_EQ(head, "%PDF-");
        ASSERT_EQ(browser.opened.size(), 1u);
        EXPECT_EQ(fs::canonical(browser.opened[0].toLocalFile().toStdString()), fs::canonical(page));
        const QString status = viewer().Figures->ReportStatus->text();
        EXPECT_TRUE(status.contains(QString::fromStdString(fs::canonical(page).string())))
            << status.toStdString();
        EXPECT_TRUE(status.contains(QString::fromStdString(fs::canonical(pdf).string())))
            << status.toStdString();
    }
}

TEST_F(FiguresPanelTest, AResultThatAppearsWhileTheViewerIsOpenIsListedAndTheSelectionStays) {
    WriteResult("first.data", *SmallResult());
    OpenViewer();
    ChooseFile(QStringLiteral("first.data"));
    // As the engine puts its result in place: written beside it under another name, then renamed.
    WriteFile(".late.data.part", ResultFileBytes(*SmallResult()));
    fs::rename(dir_.path() / ".late.data.part", dir_.path() / "late.data");
    const frontend::Form1& v = viewer();
    EXPECT_TRUE(QTest::qWaitFor([&] { return v.File1->names().contains(QStringLiteral("late.data")); }, 5000))
        << v.File1->names().join(' ').toStdString();
    EXPECT_EQ(v.File1->names(), QStringList({"first.data", "late.data"}));
    EXPECT_EQ(v.File1->file_name(), QStringLiteral("first.data"));
    EXPECT_TRUE(v.Command14->isEnabled());
}

}  // namespace
}  // namespace viewer_test
