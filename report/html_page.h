#pragma once

#include <QByteArray>
#include <sstream>
#include <string>
#include <vector>

#include "report_content.h"
#include "texts.h"

// The HTML the report is written in: one page for the browser and, with its pictures as resources, for
// the PDF, so only what Qt's rich text lays out in print is used (tables for columns, a <thead> that print
// repeats, page breaks before headings).
namespace report {

// The text with &, <, > and " written as HTML entities.
std::string Escaped(const std::string& text);

// A table cell of a text, of a CSS class ("number" right-aligned and unbroken, "scaled" a number with a
// power of ten, right-aligned, "unit" unbroken, "list" values broken after commas only, "key" a program key)
// and with a hover title where given.
std::string Cell(const std::string& text, const std::string& css_class = "", const std::string& title = "");

// A page being written, part after part: headings, pictures, borderless columns, tables with the glossary
// of their figures under them.
class Page {
  public:
    Page(Lang lang, const PictureSource& source) : texts_(TextsFor(lang)), lang_(lang), source_(source) {}

    void Heading(int level, const std::string& text, bool new_page = false) {
        html_ << "<h" << level << (new_page ? " style=\"page-break-before: always\"" : "") << ">"
              << Escaped(text) << "</h" << level << ">\n";
    }

    // A picture says what it shows in its own title and legend, so no caption can be parted from it in
    // print. A plot's class is "plot": its curves are in colour, where the images are grey.
    void Picture(const QByteArray& png, int width, const std::string& alt, bool plot = true) {
        html_ << "<p><img class=\"" << (plot ? "plot" : "image") << "\" src=\"" << source_(png)
              << "\" width=\"" << width << "\" alt=\"" << Escaped(alt) << "\"></p>\n";
    }

    // Columns of content, without borders, of the given percentages of the width.
    void BeginColumns(std::vector<int> widths = {50, 50}) {
        widths_ = std::move(widths);
        column_ = 0;
        html_ << "<table border=\"0\" cellspacing=\"0\" width=\"100%\"><tr>" << Column();
    }
    void NextColumn() { html_ << "</td>" << Column(); }
    void NextRow() {
        column_ = 0;
        html_ << "</td></tr><tr>" << Column();
    }
    void EndColumns() { html_ << "</td></tr></table>\n"; }

    // A table whose header row print repeats on every page it runs over. Each cell is given as its HTML.
    // A first column `first_width` CSS pixels wide (where not 0) keeps long names from being squeezed into a
    // narrow column by the numbers beside them (Qt's PDF takes a cell's width in pixels, not in percent).
    void Table(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows,
               bool full_width = false, int first_width = 0) {
        html_ << "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\""
              << (full_width ? " width=\"100%\"" : "") << ">\n<thead><tr>";
        for (std::size_t c = 0; c < header.size(); ++c)
            html_ << (c == 0 && first_width > 0 ? "<th width=\"" + std::to_string(first_width) + "\">"
                                                : std::string("<th>"))
                  << header[c] << "</th>";
        html_ << "</tr></thead>\n<tbody>\n";
        for (const auto& row : rows) {
            html_ << "<tr>";
            for (const std::string& cell : row) html_ << cell;
            html_ << "</tr>\n";
        }
        html_ << "</tbody></table>\n";
    }

    void Text(const std::string& text, const char* css_class = nullptr) {
        html_ << "<p" << (css_class ? std::string(" class=\"") + css_class + "\"" : "") << ">"
              << Escaped(text) << "</p>\n";
    }
    void Raw(const std::string& html) { html_ << html; }

    // The glossary of the keys a table shows, right under it.
    void Legend(const std::vector<std::string>& keys);

    // The whole page, titled.
    std::string Finish(const std::string& title) const;

    const Texts& texts() const { return texts_; }
    Lang lang() const { return lang_; }

  private:
    std::string Column() {
        const int width = widths_[column_++ % widths_.size()];
        return "<td class=\"column\" width=\"" + std::to_string(width) + "%\">\n";
    }

    const Texts& texts_;
    Lang lang_;
    const PictureSource& source_;
    std::ostringstream html_;
    std::vector<int> widths_;
    std::size_t column_ = 0;
};

}  // namespace report
