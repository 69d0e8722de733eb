#include "result_section.h"

#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <cmath>
#include <sstream>

#include "platform/text/cp932.h"
#include "platform/text/input_error.h"
#include "platform/text/number_input.h"
#include "render/render.h"
#include "result_pictures.h"
#include "results/result_data.h"
#include "spectrum/attenuation_table.h"
#include "spectrum/half_value_layer.h"

namespace report {
namespace {

namespace fs = std::filesystem;
using IncidentPhotons = std::array<double, frontend::kBins + 1>;

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string AfterEquals(const std::string& line) {
    const std::size_t eq = line.find('=');
    std::string value = Trimmed(eq == std::string::npos ? line : line.substr(eq + 1));
    // A filter line with no material reads " = : 0 mm".
    if (!value.empty() && value.front() == ':') value = Trimmed(value.substr(1));
    return value;
}

std::string PhantomName(const std::string& line, Lang lang) {
    const std::string name = Trimmed(line);
    if (lang == Lang::English) return name;
    if (name == "Water Phantom") return "水ファントム";
    if (name == "Bone-Lung Phantom") return "骨・肺ファントム";
    if (name == "Chest Phantom") return "胸部ファントム";
    return name;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// A value of a description line in the report's language, its unit as a reader writes it: the target
// angle's "度" is "°" in English, "2.5 mmAl" is "2.5 mm Al".
std::string ValueIn(const std::string& value, Lang lang) {
    const std::string spaced = Replaced(value, "mmAl", "mm Al");
    return lang == Lang::Japanese ? spaced : Replaced(spaced, "度", "°");
}

std::string WaveformName(const std::string& line, Lang lang) {
    const std::string name = Trimmed(line);
    if (lang == Lang::Japanese) return name;
    if (name == "三相12ピーク") return "three-phase 12-pulse";
    if (name == "単相全波") return "single-phase full-wave";
    if (name == "定電圧") return "constant potential";
    return name;
}

// The description lines as label and value, in the report's language.
std::vector<std::pair<std::string, std::string>> DescribedConditions(const std::vector<std::string>& cp932,
                                                                     const Texts& texts, Lang lang) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (std::size_t n = 0; n < cp932.size() && n < 13; ++n) {
        const std::string line = platform::from_cp932(cp932[n]);
        std::string value;
        if (n == 0)
            value = WaveformName(line, lang);
        else if (n == 9)
            value = PhantomName(line, lang);
        else if (n == 12)
            value = line.find("有") != std::string::npos ? texts.yes : texts.no;
        else
            value = ValueIn(AfterEquals(line), lang);
        rows.emplace_back(texts.condition_labels[n], value);
    }
    return rows;
}

// The half-value layers of the spectrum that entered the phantom, which the result file keeps as photons
// per bin; "n/a" without the attenuation table beside the result or in the current directory.
std::pair<std::string, std::string> HalfValueLayers(const fs::path& result, const IncidentPhotons& incident,
                                                    const std::string& voltage_line) {
    fs::path table_file = result.parent_path() / tubegen::kAttenuationFileName;
    if (!fs::exists(table_file)) table_file = tubegen::kAttenuationFileName;
    try {
        const tubegen::AttenuationTable table = tubegen::LoadAttenuationTable(table_file);
        tubegen::BinArray photons{};
        for (int n = 1; n <= tubegen::kBins; ++n) photons[n] = incident[n];
        const double kv = platform::leading_number(AfterEquals(platform::from_cp932(voltage_line)));
        return {tubegen::HvlAlText(tubegen::HvlAl(photons, kv, table)) + " mm",
                tubegen::HvlCuText(tubegen::HvlCu(photons, kv, table)) + " mm"};
    } catch (const std::exception&) {
        return {"n/a", "n/a"};
    }
}

// The run's histories: as its side tallies count them, else the photons its incident spectrum holds (the
// engine emits bin weight × histories photons in every bin).
std::string Histories(const render::RenderedRun& rendered) {
    return std::to_string(std::llround(rendered.histories));
}

QByteArray FileBytes(const fs::path& file) {
    QFile in(QString::fromStdString(file.string()));
    if (!in.open(QIODevice::ReadOnly))
        throw platform::InputError(file.string(), 0, "a file that render wrote");
    return in.readAll();
}

std::string EngineName(const std::string& engine, Lang lang) {
    if (lang == Lang::English) return engine;
    if (engine == "parallel") return "並列";
    if (engine == "exact") return "基準";
    return engine;
}

// A geometry of the run's own, beside the conditions: the focal spot's distance, the air gap and the grid's
// focus. The fixed geometry adds nothing, as before there was a choice.
void AddGeometry(std::vector<std::pair<std::string, std::string>>& conditions, const frontend::RunGeometry& g,
                 Lang lang) {
    if (g.is_fixed()) return;
    const auto cm = [](double value) {
        std::ostringstream text;
        text << value << " cm";
        return text.str();
    };
    const bool english = lang == Lang::English;
    conditions.emplace_back(SweptKeyName("sid", lang), cm(g.sid_cm));
    conditions.emplace_back(SweptKeyName("air-gap", lang), cm(g.air_gap_cm));
    conditions.emplace_back(
        SweptKeyName("grid-focus", lang),
        g.grid_focus_cm > 0 ? cm(g.grid_focus_cm) : (english ? "parallel strips" : "平行 (集束なし)"));
}

}  // namespace

ResultSection ReadResultSection(const fs::path& result, int row, const std::optional<EngineFacts>& told,
                                const std::string& case_title, Lang lang, drawing::PictureSession& pictures,
                                std::ostream& err) {
    const Texts& texts = TextsFor(lang);
    const QTemporaryDir drawn;
    if (!drawn.isValid()) throw std::runtime_error("cannot make a temporary directory for the pictures");
    const fs::path dir = drawn.path().toStdString();
    std::ostringstream printed;
    const render::RenderedRun rendered = render::Render({result, dir, row}, pictures, printed, err);

    ResultSection s;
    s.name = result.filename().string();
    s.case_title = case_title;
    s.row = row;
    s.figures = FigureRows(rendered);
    s.centre = CentrePhotonsOf(rendered);
    // Only the parallel engine keeps side tallies, and they name its seed.
    s.kept_batches = rendered.seed.has_value();
    const std::optional<EngineFacts> engine =
        told ? told
        : rendered.seed
            ? std::optional<EngineFacts>(EngineFacts{"parallel", static_cast<int>(*rendered.seed)})
            : std::nullopt;
    const std::vector<std::string>& description = rendered.description;
    s.incident.assign(rendered.incident.begin(), rendered.incident.end());
    s.conditions = DescribedConditions(description, texts, lang);
    const auto [hvl_al, hvl_cu] = HalfValueLayers(result, rendered.incident, description.at(1));
    const ResultPictures drawn_here = DrawResultPictures(*rendered.tallies, rendered.kinds, row,
                                                         hvl_al == "n/a" ? "" : hvl_al + " Al", lang);
    s.incident_chart_png = drawn_here.incident;
    s.images_png = drawn_here.images;
    s.profile_png = drawn_here.profile;
    s.spectra_incident_png = drawn_here.spectra_incident;
    s.spectra_exit_png = drawn_here.spectra_exit;
    s.sum_image_png = SumImage(*rendered.tallies, rendered.kinds, case_title, lang);
    s.conditions.insert(s.conditions.begin() + 6, {{texts.hvl_al, hvl_al}, {texts.hvl_cu, hvl_cu}});
    s.conditions.emplace_back(texts.histories, Histories(rendered));
    s.conditions.emplace_back(texts.engine, engine ? EngineName(engine->engine, lang) : texts.not_recorded);
    // The reference engine has one fixed stream; the parallel one's seed is 1 unless given.
    const std::string seed = !engine                     ? texts.not_recorded
                             : engine->engine == "exact" ? "-"
                                                         : std::to_string(engine->seed.value_or(1));
    s.conditions.emplace_back(texts.seed, seed);
    AddGeometry(s.conditions, rendered.geometry, lang);

    const std::string stem = result.stem().string();
    for (const std::string& csv :
         {stem + "_profiles_row" + std::to_string(row) + ".csv", stem + "_spectra.csv"})
        s.data.push_back({csv, FileBytes(dir / csv)});
    return s;
}

}  // namespace report
