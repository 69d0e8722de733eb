#include <algorithm>
#include <map>
#include <sstream>

#include "platform/text/number_input.h"
#include "report_content.h"

namespace report {
namespace {

std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Widths in CSS pixels; the PDF lays them out at 96 per inch, so 660 fits an A4 page inside its margins.
constexpr int kFullWidth = 620;
constexpr int kChartWidth = 315;  // two side by side
constexpr int kPlotWidth = 250;

const char* const kStyle = R"(
body { font-family: "IPAPGothic", "IPA Pゴシック", sans-serif; font-size: 11pt; color: #000; background: #fff;
       max-width: 700px; margin: 16px auto; }
h1 { font-size: 17pt; }
h2 { font-size: 14pt; border-bottom: 1px solid #888; margin-top: 24px; }
h3 { font-size: 12pt; margin-bottom: 4px; }
table { border-collapse: collapse; }
td, th { border: 1px solid #888; padding: 2px 6px; }
td.column { border: none; padding: 0 8px 0 0; vertical-align: top; }
td.number { text-align: right; font-family: monospace; }
td.key { font-family: monospace; font-size: 9pt; }
p.caption { font-size: 9pt; color: #333; margin-top: 2px; }
img { max-width: 100%; }
)";

class Page {
  public:
    Page(Lang lang, const PictureSource& source) : texts_(TextsFor(lang)), lang_(lang), source_(source) {}

    void Heading(int level, const std::string& text, bool new_page = false) {
        html_ << "<h" << level << (new_page ? " style=\"page-break-before: always\"" : "") << ">"
              << Escaped(text) << "</h" << level << ">\n";
    }

    // A plot's class is "plot": its curves are in colour, where the images are grey.
    void Picture(const QByteArray& png, int width, const std::string& caption, bool plot = true) {
        html_ << "<p><img class=\"" << (plot ? "plot" : "image") << "\" src=\"" << source_(png)
              << "\" width=\"" << width << "\" alt=\"" << Escaped(caption) << "\"></p>\n";
        Caption(caption);
    }

    void Caption(const std::string& caption) {
        if (!caption.empty()) html_ << "<p class=\"caption\">" << Escaped(caption) << "</p>\n";
    }

    // Two columns of content, without borders.
    void BeginColumns() {
        html_ << "<table border=\"0\" cellspacing=\"0\" width=\"100%\"><tr><td class=\"column\" "
                 "width=\"50%\">\n";
    }
    void NextColumn() { html_ << "</td><td class=\"column\" width=\"50%\">\n"; }
    void EndColumns() { html_ << "</td></tr></table>\n"; }

    // Columns named in `classes` get that class: "number" right-aligned in a fixed font, "key" for a key.
    void Table(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows,
               const std::map<std::size_t, std::string>& classes) {
        html_ << "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n<tr>";
        for (const std::string& h : header) html_ << "<th>" << Escaped(h) << "</th>";
        html_ << "</tr>\n";
        for (const auto& row : rows) {
            html_ << "<tr>";
            for (std::size_t c = 0; c < row.size(); ++c) {
                const auto named = classes.find(c);
                if (named == classes.end())
                    html_ << "<td>";
                else
                    html_ << "<td class=\"" << named->second << "\""
                          << (named->second == "number" ? " align=\"right\"" : "") << ">";
                html_ << Escaped(row[c]) << "</td>";
            }
            html_ << "</tr>\n";
        }
        html_ << "</table>\n";
    }

    void Text(const std::string& text) { html_ << "<p>" << Escaped(text) << "</p>\n"; }

    void Glossary(const std::vector<std::string>& keys) {
        html_ << "<dl>\n";
        for (const std::string& key : keys) {
            const std::string meaning = FigureMeaning(key, lang_);
            if (meaning.empty()) continue;
            html_ << "<dt><b>" << Escaped(FigureName(key, lang_)) << "</b> (<code>" << Escaped(key)
                  << "</code>)</dt><dd>" << Escaped(meaning) << "</dd>\n";
        }
        html_ << "</dl>\n";
    }

    std::string Finish(const std::string& title) const {
        return "<!DOCTYPE html>\n<html lang=\"" + std::string(texts_.html_lang) +
               "\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + Escaped(title) + "</title>\n<style>" +
               kStyle + "</style>\n</head>\n<body>\n" + html_.str() + "</body>\n</html>\n";
    }

    const Texts& texts() const { return texts_; }
    Lang lang() const { return lang_; }

  private:
    const Texts& texts_;
    Lang lang_;
    const PictureSource& source_;
    std::ostringstream html_;
};

void FiguresTable(Page& page, const std::vector<FigureRow>& figures) {
    const Texts& t = page.texts();
    std::vector<std::vector<std::string>> rows;
    for (const FigureRow& f : figures)
        rows.push_back({FigureName(f.key, page.lang()), f.key, f.value, f.error.value_or(""), f.unit});
    page.Table({t.figure, "key", t.value, t.error, t.unit}, rows, {{1, "key"}, {2, "number"}, {3, "number"}});
}

void ResultPart(Page& page, const ResultSection& s, bool new_page) {
    const Texts& t = page.texts();
    page.Heading(2, s.name, new_page);
    page.BeginColumns();
    page.Heading(3, t.conditions);
    std::vector<std::vector<std::string>> conditions;
    for (const auto& [label, value] : s.conditions) conditions.push_back({label, value});
    page.Table({t.conditions, t.value}, conditions, {});
    page.Caption(t.hvl_note);
    page.NextColumn();
    page.Heading(3, t.incident_spectrum);
    page.Picture(s.incident_chart_png, kChartWidth, t.incident_caption);
    page.EndColumns();
    page.Heading(3, t.images);
    page.Picture(s.images_png, kFullWidth, t.images_caption, false);
    page.Picture(s.profile_png, kFullWidth, t.profile_caption + std::to_string(s.row));
    // The spectra and the figures make the second printed page of a result.
    page.Heading(3, t.spectra, true);
    page.BeginColumns();
    page.Picture(s.spectra_incident_png, kPlotWidth, t.spectra_incident_caption);
    page.NextColumn();
    page.Picture(s.spectra_exit_png, kPlotWidth, t.spectra_exit_caption);
    page.EndColumns();
    page.Heading(3, t.figures);
    FiguresTable(page, s.figures);
}

bool IsErrorColumn(const std::string& name) {
    return name.size() > 4 && name.compare(name.size() - 4, 4, "_err") == 0;
}

// A table of figures turned on its side, so that many figures fit a page: a line per figure (a column
// holding a number somewhere, neither a swept key nor an "_err" column), a column per line of the table
// named by its swept values, and each cell "value ± error" where the table has the figure's "_err".
void FiguresByCase(Page& page, const CsvTable& table) {
    std::vector<std::size_t> swept, figures;
    for (std::size_t c = 0; c < table.header.size(); ++c) {
        if (IsSweptKey(table.header[c])) {
            swept.push_back(c);
            continue;
        }
        const bool number = std::any_of(table.rows.begin(), table.rows.end(), [c](const auto& row) {
            return platform::parse_decimal_number(row[c]).has_value();
        });
        if (number && !IsErrorColumn(table.header[c])) figures.push_back(c);
    }
    std::vector<std::string> header = {page.texts().figure, "key"};
    for (const auto& row : table.rows) {
        std::string name;
        for (std::size_t c : swept) name += (name.empty() ? "" : ", ") + table.header[c] + "=" + row[c];
        header.push_back(name.empty() ? row.front() : name);
    }
    std::vector<std::vector<std::string>> lines;
    std::map<std::size_t, std::string> classes = {{1, "key"}};
    for (std::size_t c : figures) {
        const std::string& key = table.header[c];
        const std::optional<std::size_t> error = [&]() -> std::optional<std::size_t> {
            for (std::size_t e = 0; e < table.header.size(); ++e)
                if (table.header[e] == key + "_err") return e;
            return std::nullopt;
        }();
        std::vector<std::string> line = {FigureName(key, page.lang()), key};
        for (const auto& row : table.rows)
            line.push_back(row[c] + (error && !row[*error].empty() ? " ± " + row[*error] : ""));
        lines.push_back(line);
    }
    for (std::size_t n = 2; n < header.size(); ++n) classes[n] = "number";
    page.Table(header, lines, classes);
}

void SweepSection(Page& page, const SweepPart& sweep) {
    const Texts& t = page.texts();
    page.Heading(2, t.sweep_plots);
    // Two plots a line, in columns, which the PDF's layout keeps side by side as the browser does.
    for (std::size_t n = 0; n < sweep.plots.size(); n += 2) {
        page.BeginColumns();
        page.Picture(sweep.plots[n].png, kChartWidth, "");
        page.NextColumn();
        if (n + 1 < sweep.plots.size()) page.Picture(sweep.plots[n + 1].png, kChartWidth, "");
        page.EndColumns();
    }
    page.Heading(2, t.grid_table);
    if (sweep.grid)
        FiguresByCase(page, *sweep.grid);
    else
        page.Text(t.grid_table_missing);
}

// Every figure key the report shows, in the order it first shows them.
std::vector<std::string> ShownKeys(const ReportContent& content) {
    std::vector<std::string> keys;
    const auto add = [&keys](const std::string& key) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    };
    if (content.sweep)
        for (const SweepPlot& plot : content.sweep->plots) add(plot.key);
    for (const ResultSection& s : content.results)
        for (const FigureRow& f : s.figures) add(f.key);
    return keys;
}

}  // namespace

std::string ReportHtml(const ReportContent& content, Lang lang, const PictureSource& source) {
    Page page(lang, source);
    page.Heading(1, content.title);
    if (content.sweep) SweepSection(page, *content.sweep);
    for (std::size_t n = 0; n < content.results.size(); ++n)
        ResultPart(page, content.results[n], content.sweep.has_value() || n > 0);
    page.Heading(2, page.texts().glossary, true);
    page.Glossary(ShownKeys(content));
    return page.Finish(content.title);
}

}  // namespace report
