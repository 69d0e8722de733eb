#include <algorithm>
#include <cstdio>
#include <span>

#include "html_page.h"
#include "number_text.h"
#include "platform/text/number_input.h"
#include "report_content.h"

namespace report {
namespace {

// Widths in CSS pixels; the PDF lays them out at 96 per inch, so 660 fits an A4 page inside its margins.
constexpr int kFullWidth = 640;
constexpr int kHalfWidth = 315;  // two side by side
constexpr int kThirdWidth = 208;
constexpr std::size_t kCasesPerTable = 3;

// The figures the first page shows, in this order, where the result has them.
const char* const kMainKeys[] = {"spr_center",
                                 "contrast_bone",
                                 "cnr_bone",
                                 "cnr2_per_dose_bone",
                                 "entrance_air_kerma_ugy_1e8",
                                 "dose_phantom_ugy_1e8",
                                 "mean_energy_exit_kev"};
// A sweep's first page has a column per figure, so fewer.
const char* const kSweepMainKeys[] = {"spr_center", "contrast_bone", "cnr2_per_dose_bone",
                                      "entrance_air_kerma_ugy_1e8", "mean_energy_exit_kev"};
// The plots of a sweep's first page: the first two of these with a point.
const char* const kMainPlots[] = {"spr_center", "cnr2_per_dose_bone", "contrast_bone",
                                  "mean_energy_exit_kev"};

// A figure's name, its meaning shown on hover; its key kept for a reader of the page's source.
std::string NameCell(const std::string& key, Lang lang) {
    return "<td data-key=\"" + Escaped(key) + "\" title=\"" + Escaped(FigureMeaning(key, lang)) + "\">" +
           Escaped(FigureName(key, lang)) + "</td>";
}

// A number right-aligned and never broken; one with a power of ten may put "× 10ⁿ" on a line of its own,
// so that a column of such numbers stays narrow.
std::string NumberCell(const std::string& shown) {
    return Cell(shown, shown.find("×") == std::string::npos ? "number" : "scaled");
}

// A value followed by kNoErrorMark where it has no error that the run could form.
std::string Marked(const std::string& shown, bool no_error) {
    return no_error ? shown + kNoErrorMark : shown;
}

// A figure's value with its error, or, where it rests on too few photons, that said (never a number).
std::string ValueCell(const FigureRow& f, const Texts& t) {
    if (f.too_few) return Cell(std::string(t.too_few) + " *", "few");
    return NumberCell(Marked(f.shown, f.no_error));
}

// A list of values ("60 kV, without grid, 20 cm") that a narrow column breaks after a comma only, never
// inside a value or between a number and its unit.
std::string ListCell(const std::string& list) {
    std::string text;
    for (std::size_t n = 0; n < list.size(); ++n)
        text += list[n] == ' ' && (n == 0 || list[n - 1] != ',') ? "\u00a0" : list.substr(n, 1);
    return Cell(text, "list");
}

// "(1/µGy)" as HTML that a narrow column never breaks: no-break spaces, a word joiner after each "/"
// (print breaks there otherwise, and ignores white-space inside a line).
std::string UnitInBrackets(const std::string& unit) {
    std::string text = "(";
    for (char c : unit)
        text += c == ' ' ? std::string("\u00a0") : c == '/' ? std::string("/\u2060") : std::string(1, c);
    return "<span class=\"unit\">" + Escaped(text + ")") + "</span>";
}

std::string Number(double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", x);
    return text;
}

std::string CentreNote(const ResultSection& s, const Texts& t) {
    char note[512];
    const std::string who = s.case_title.empty() ? s.name : s.case_title;
    if (const std::optional<double> needed = s.centre.histories_needed())
        std::snprintf(note, sizeof note, t.too_few_note, who.c_str(), Number(s.centre.primary).c_str(),
                      Number(kPhotonsNeeded).c_str(), Roughly(*needed).c_str());
    else
        std::snprintf(note, sizeof note, t.too_few_none, who.c_str(), Number(kPhotonsNeeded).c_str());
    return note;
}

// One note for many cases: the most photons any of them had, and the histories that case needs (the
// fewest that help all of them would be more). Nothing when none had a photon to scale from.
std::optional<std::string> SummaryNote(const std::vector<const ResultSection*>& few, std::size_t cases,
                                       const Texts& t) {
    const ResultSection* most = *std::max_element(few.begin(), few.end(), [](const auto* a, const auto* b) {
        return a->centre.primary < b->centre.primary;
    });
    double needed = 0;
    for (const ResultSection* s : few)
        if (const std::optional<double> n = s->centre.histories_needed()) needed = std::max(needed, *n);
    if (needed == 0) return std::nullopt;
    char note[512];
    std::snprintf(note, sizeof note, t.too_few_summary, std::to_string(few.size()).c_str(),
                  std::to_string(cases).c_str(), Number(most->centre.primary).c_str(),
                  Number(kPhotonsNeeded).c_str(), Roughly(needed).c_str());
    return note;
}

// The centre's photons, said of every result whose run was too short for a figure it shows; in one note
// where many are.
void TooFewNotes(Page& page, const std::vector<ResultSection>& results, bool heading) {
    const Texts& t = page.texts();
    std::vector<const ResultSection*> few;
    for (const ResultSection& s : results)
        if (std::any_of(s.figures.begin(), s.figures.end(), [](const FigureRow& f) { return f.too_few; }))
            few.push_back(&s);
    if (few.empty()) return;
    std::vector<std::string> notes;
    const std::optional<std::string> summary =
        few.size() > 2 ? SummaryNote(few, results.size(), t) : std::nullopt;
    if (summary)
        notes.push_back("* " + *summary);
    else
        for (const ResultSection* s : few) notes.push_back("* " + CentreNote(*s, t));
    std::string html = "<p class=\"note\">";
    if (heading) html += "<b>" + Escaped(t.short_run) + "</b><br>";
    for (std::size_t n = 0; n < notes.size(); ++n) html += (n ? "<br>" : "") + Escaped(notes[n]);
    page.Raw(html + "</p>\n");
}

// What kNoErrorMark means, said before a table that shows it (after a long table the note could fall alone
// onto a page): why the runs could not form the errors, for runs with history batches and those without.
void NoErrorNote(Page& page, bool with_batches, bool without_batches) {
    const Texts& t = page.texts();
    std::string html;
    for (const auto& [said, text] :
         {std::pair{with_batches, t.no_error_few_photons}, std::pair{without_batches, t.no_error_no_batches}})
        if (said) html += (html.empty() ? "" : "<br>") + Escaped(std::string(kNoErrorMark) + " " + text);
    if (!html.empty()) page.Raw("<p class=\"note\">" + html + "</p>\n");
}

// The note for the marked values among `keys` (all where empty) of the results.
void NoErrorNote(Page& page, std::span<const ResultSection> results,
                 const std::vector<std::string>& keys = {}) {
    bool with_batches = false, without_batches = false;
    for (const ResultSection& s : results)
        for (const FigureRow& f : s.figures)
            if (f.no_error && !f.too_few &&
                (keys.empty() || std::find(keys.begin(), keys.end(), f.key) != keys.end()))
                (s.kept_batches ? with_batches : without_batches) = true;
    NoErrorNote(page, with_batches, without_batches);
}

void TitleBlock(Page& page, const ReportContent& content) {
    const Texts& t = page.texts();
    page.Heading(1, content.title);
    std::string byline = std::string(t.date) + ": " + content.date;
    if (!content.author.empty()) byline = std::string(t.author) + ": " + content.author + " · " + byline;
    page.Text(byline, "byline");
}

const FigureRow* FindRow(const ResultSection& s, const std::string& key) {
    for (const FigureRow& f : s.figures)
        if (f.key == key) return &f;
    return nullptr;
}

template <std::size_t N>
std::vector<std::string> MainKeys(const std::vector<ResultSection>& results, const char* const (&wanted)[N]) {
    std::vector<std::string> keys;
    for (const char* key : wanted)
        if (std::any_of(results.begin(), results.end(),
                        [key](const ResultSection& s) { return FindRow(s, key); }))
            keys.push_back(key);
    return keys;
}

// Figures of one result: name (its meaning on hover), value ± error, unit, and where every figure is
// shown, the key it goes by in `render`'s lines and the tables.
void FiguresTable(Page& page, const ResultSection& s, const std::vector<std::string>& only = {}) {
    const Texts& t = page.texts();
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> keys;
    for (const FigureRow& f : s.figures) {
        if (!only.empty() && std::find(only.begin(), only.end(), f.key) == only.end()) continue;
        rows.push_back({NameCell(f.key, page.lang()), ValueCell(f, t), Cell(f.unit, "unit")});
        if (only.empty()) rows.back().push_back(Cell(f.key, "key"));
        keys.push_back(f.key);
    }
    std::vector<std::string> header = {Escaped(t.figure), Escaped(t.value) + " ± " + Escaped(t.error),
                                       Escaped(t.unit)};
    if (only.empty()) header.push_back(Escaped(t.key));
    NoErrorNote(page, {&s, 1}, only);
    // Names on one line where they can be: a table of every figure stays on as few pages as it can.
    page.Table(header, rows, true, only.empty() ? 200 : 0);
    page.Legend(keys);
}

// The cases as lines and a few figures as columns, each cell "value ± error".
void CasesByFigure(Page& page, const std::vector<ResultSection>& results,
                   const std::vector<std::string>& keys) {
    const Texts& t = page.texts();
    std::vector<std::string> header = {Escaped(t.case_column)};
    for (const std::string& key : keys) {
        const FigureRow* f = FindRow(results.front(), key);
        const std::string unit = f && !f->unit.empty() ? " " + UnitInBrackets(f->unit) : "";
        header.push_back("<span title=\"" + Escaped(FigureMeaning(key, page.lang())) + "\">" +
                         Escaped(FigureName(key, page.lang())) + unit + "</span>");
    }
    std::vector<std::vector<std::string>> rows;
    for (const ResultSection& s : results) {
        // Two swept values stay on one line, which keeps the first page's table short enough for its plots;
        // over more keys the title may break after its commas, or the figures' columns would not fit.
        const bool short_title = std::count(s.case_title.begin(), s.case_title.end(), ',') < 2;
        std::vector<std::string> row = {short_title ? Cell(s.case_title, "unit") : ListCell(s.case_title)};
        for (const std::string& key : keys) {
            const FigureRow* f = FindRow(s, key);
            row.push_back(f ? ValueCell(*f, t) : Cell(""));
        }
        rows.push_back(row);
    }
    NoErrorNote(page, results, keys);
    page.Table(header, rows);
    page.Legend(keys);
}

// Figures as lines and the cases as columns, each cell "value ± error"; its legend where `legend`.
void FiguresByCase(Page& page, const std::vector<ResultSection>& results,
                   const std::vector<std::string>& keys, bool legend) {
    const Texts& t = page.texts();
    std::vector<std::string> header = {Escaped(t.figure), Escaped(t.unit)};
    for (const ResultSection& s : results) header.push_back(Escaped(s.case_title));
    std::vector<std::vector<std::string>> rows;
    for (const std::string& key : keys) {
        std::vector<std::string> row = {NameCell(key, page.lang()), ""};
        for (const ResultSection& s : results) {
            const FigureRow* f = FindRow(s, key);
            if (f && row[1].empty()) row[1] = Cell(f->unit, "unit");
            row.push_back(f ? ValueCell(*f, t) : Cell(""));
        }
        if (row[1].empty()) row[1] = Cell("");
        rows.push_back(row);
    }
    // The figures' names read on one or two lines in either language; the cases' numbers wrap only
    // before their power of ten.
    page.Table(header, rows, true, 170);
    if (legend) page.Legend(keys);
}

// The grid's table as `exercise` wrote it: a line per figure, a column per case, "value ± error"; a value
// without an error that the runs of the sweep's `results` could form marked.
void GridTable(Page& page, const CsvTable& table, const std::vector<ResultSection>& results) {
    std::vector<std::size_t> swept, figures;
    for (std::size_t c = 0; c < table.header.size(); ++c) {
        const std::string& name = table.header[c];
        if (IsSweptKey(name))
            swept.push_back(c);
        else if (name.rfind("grid_", 0) == 0 && !name.ends_with("_err"))
            figures.push_back(c);
    }
    std::vector<std::string> header = {Escaped(page.texts().figure)};
    for (const auto& row : table.rows) {
        std::string name;
        for (std::size_t c : swept)
            name += (name.empty() ? "" : ", ") + SweptValueText(table.header[c], row[c], page.lang());
        header.push_back(Escaped(name.empty() ? row.front() : name));
    }
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> keys;
    bool marked = false;
    for (std::size_t c : figures) {
        const std::string& key = table.header[c];
        const std::optional<std::size_t> error = ErrorColumn(table.header, c);
        std::vector<std::string> row = {NameCell(key, page.lang())};
        for (const auto& line : table.rows) {
            const std::string error_field = error ? line[*error] : "";
            const bool no_error = platform::parse_decimal_number(line[c]) && !ErrorOf(line, error);
            marked = marked || no_error;
            row.push_back(NumberCell(Marked(ValueWithErrorText(line[c], error_field), no_error)));
        }
        rows.push_back(row);
        keys.push_back(key);
    }
    const auto kept = [](const ResultSection& s) { return s.kept_batches; };
    NoErrorNote(page, marked && std::any_of(results.begin(), results.end(), kept),
                marked && !std::all_of(results.begin(), results.end(), kept));
    page.Table(header, rows);
    page.Legend(keys);
}

// Conditions as label and value, `pairs` of them a line; each value a list of values where `lists`.
void ConditionsTable(Page& page, const std::vector<std::pair<std::string, std::string>>& conditions,
                     const std::string& heading, std::size_t pairs = 1, bool lists = false) {
    std::vector<std::vector<std::string>> rows;
    for (std::size_t n = 0; n < conditions.size(); ++n) {
        if (n % pairs == 0) rows.emplace_back();
        rows.back().push_back(Cell(conditions[n].first));
        rows.back().push_back(lists ? ListCell(conditions[n].second) : Cell(conditions[n].second, "unit"));
    }
    while (rows.back().size() < 2 * pairs) rows.back().push_back(Cell(""));
    std::vector<std::string> header;
    for (std::size_t n = 0; n < pairs; ++n) {
        header.push_back(Escaped(heading));
        header.push_back(Escaped(page.texts().value));
    }
    page.Table(header, rows);
}

void DataLinks(Page& page, const std::vector<DataFile>& files, bool browser) {
    if (!browser || files.empty()) return;
    std::string html = "<p class=\"caption\">" + Escaped(page.texts().data_files) + ":";
    for (const DataFile& f : files)
        html += " <a download=\"" + Escaped(f.name) + "\" href=\"data:text/csv;base64," +
                f.bytes.toBase64().toStdString() + "\">" + Escaped(f.name) + "</a>";
    page.Raw(html + "</p>\n");
}

const SweepPlot* FindPlot(const std::vector<SweepPlot>& plots, const std::string& key) {
    for (const SweepPlot& p : plots)
        if (p.key == key) return &p;
    return nullptr;
}

// Plots two a line.
void Plots(Page& page, const std::vector<const SweepPlot*>& plots) {
    for (std::size_t n = 0; n < plots.size(); n += 2) {
        page.BeginColumns();
        page.Picture(plots[n]->png, kHalfWidth, plots[n]->key);
        page.NextColumn();
        if (n + 1 < plots.size()) page.Picture(plots[n + 1]->png, kHalfWidth, plots[n + 1]->key);
        page.EndColumns();
    }
}

void ResultReport(Page& page, const ReportContent& content, bool browser) {
    const Texts& t = page.texts();
    const ResultSection& s = content.results.front();
    TooFewNotes(page, content.results, true);
    page.BeginColumns({36, 64});
    ConditionsTable(page, s.conditions, t.conditions);
    page.Text(t.hvl_note, "caption");
    page.NextColumn();
    page.Heading(3, t.main_figures);
    FiguresTable(page, s, MainKeys(content.results, kMainKeys));
    page.EndColumns();
    page.BeginColumns();
    page.Picture(s.incident_chart_png, kHalfWidth, t.incident_spectrum);
    page.NextColumn();
    page.Picture(s.spectra_exit_png, kHalfWidth, t.spectra);
    page.EndColumns();

    page.Heading(2, t.images, true);
    page.Picture(s.images_png, kFullWidth, t.images, false);
    page.Picture(s.profile_png, kFullWidth, t.images);
    page.BeginColumns();
    page.Picture(s.spectra_incident_png, kHalfWidth, t.spectra);
    page.NextColumn();
    page.EndColumns();
    DataLinks(page, s.data, browser);
    // Straight on: print repeats the table's header row on the page it runs over to.
    page.Heading(2, t.figures);
    // What the marks mean before the marks: after a long table the note could fall alone onto a page.
    TooFewNotes(page, content.results, false);
    FiguresTable(page, s);
}

std::vector<std::string> EveryKey(const std::vector<ResultSection>& results) {
    std::vector<std::string> keys;
    for (const ResultSection& s : results)
        for (const FigureRow& f : s.figures)
            if (std::find(keys.begin(), keys.end(), f.key) == keys.end()) keys.push_back(f.key);
    return keys;
}

void SweepReport(Page& page, const ReportContent& content, bool browser) {
    const Texts& t = page.texts();
    const SweepPart& sweep = *content.sweep;
    TooFewNotes(page, content.results, true);
    page.BeginColumns({62, 38});
    ConditionsTable(page, sweep.fixed, t.fixed_conditions, 2);
    page.NextColumn();
    ConditionsTable(page, sweep.swept, t.swept_conditions, 1, true);
    page.EndColumns();
    page.Heading(3, t.main_figures);
    CasesByFigure(page, content.results, MainKeys(content.results, kSweepMainKeys));
    std::vector<const SweepPlot*> main;
    for (const char* key : kMainPlots)
        if (const SweepPlot* p = FindPlot(sweep.plots, key); p && !p->empty && main.size() < 2)
            main.push_back(p);
    Plots(page, main);

    page.Heading(2, t.images_across, true);
    page.Text(t.images_across_caption, "caption");
    page.BeginColumns({33, 33, 34});
    for (std::size_t n = 0; n < content.results.size(); ++n) {
        if (n > 0) n % 3 == 0 ? page.NextRow() : page.NextColumn();
        page.Picture(content.results[n].sum_image_png, kThirdWidth, content.results[n].case_title, false);
    }
    page.EndColumns();

    page.Heading(2, t.sweep_plots, true);
    // A figure without a point is said in the table of all figures, and takes no room here.
    std::vector<const SweepPlot*> all;
    for (const SweepPlot& p : sweep.plots)
        if (!p.empty) all.push_back(&p);
    Plots(page, all);

    page.Heading(2, t.grid_table, true);
    if (sweep.grid) {
        GridTable(page, *sweep.grid, content.results);
        page.Heading(3, t.grid_plots);
        std::vector<const SweepPlot*> grid;
        for (const SweepPlot& p : sweep.grid_plots) grid.push_back(&p);
        Plots(page, grid);
    } else {
        page.Text(t.grid_table_missing);
    }

    page.Heading(2, t.all_figures, true);
    TooFewNotes(page, content.results, false);
    NoErrorNote(page, content.results);
    // At most three cases a table, so that the columns fit the page's width, and the cases shared out
    // evenly: four cases make two tables of two, not one of three and a fourth alone.
    const std::size_t cases = content.results.size();
    const std::size_t tables = (cases + kCasesPerTable - 1) / kCasesPerTable;
    for (std::size_t n = 0; n < tables; ++n) {
        const auto begin = content.results.begin() + static_cast<std::ptrdiff_t>(cases * n / tables);
        const auto end = content.results.begin() + static_cast<std::ptrdiff_t>(cases * (n + 1) / tables);
        FiguresByCase(page, {begin, end}, EveryKey(content.results), n + 1 == tables);
    }
    DataLinks(page, sweep.data, browser);

    // Each case's spectra, two cases a page.
    for (std::size_t n = 0; n < content.results.size(); ++n) {
        const ResultSection& s = content.results[n];
        page.Heading(3, s.case_title + " (" + s.name + ")", n % 2 == 0);
        page.BeginColumns();
        page.Picture(s.spectra_incident_png, kHalfWidth, "");
        page.NextColumn();
        page.Picture(s.spectra_exit_png, kHalfWidth, "");
        page.EndColumns();
        page.Picture(s.profile_png, kFullWidth, "");
        DataLinks(page, s.data, browser);
    }
}

}  // namespace

std::string ReportHtml(const ReportContent& content, Lang lang, const PictureSource& source, bool browser) {
    Page page(lang, source);
    TitleBlock(page, content);
    if (content.sweep)
        SweepReport(page, content, browser);
    else
        ResultReport(page, content, browser);
    return page.Finish(content.title);
}

}  // namespace report
