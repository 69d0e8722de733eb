/*
 * Writes the report's HTML: entity escaping, table cells, the glossary under a table and the
 * finished page with its inline style sheet. Page collects its parts in a string stream, and
 * Finish wraps them in the document head only when called. Finish only reads the stream, so it can
 * be called more than once.
 */
#include "html_page.h"

namespace report {
namespace {

// The class names here are the ones Cell and Page emit, such as "number", "scaled", "few", "key",
// "column" and "legend".
const char* const kStyle = R"(
body { font-family: "IPAPGothic", sans-serif; font-size: 10pt; color: #000; background: #fff;
       max-width: 700px; margin: 16px auto; }
h1 { font-size: 17pt; margin-bottom: 2px; }
h2 { font-size: 13pt; border-bottom: 1px solid #888; margin-top: 16px; }
h3 { font-size: 11pt; margin-bottom: 4px; }
table { border-collapse: collapse; }
td, th { border: 1px solid #888; padding: 2px 5px; }
th { background: #eee; }
td.column { border: none; padding: 0 6px 0 0; vertical-align: top; }
td.number { text-align: right; white-space: nowrap; }
td.scaled { text-align: right; }
td.unit, span.unit { white-space: nowrap; }
td.few { text-align: right; color: #a00; white-space: nowrap; }
td.key { font-family: monospace; font-size: 8pt; color: #555; }
p.byline { font-size: 10pt; color: #333; margin-top: 0; }
p.caption { font-size: 8pt; color: #333; margin-top: 2px; }
p.legend { font-size: 7pt; color: #333; margin-top: 3px; }
p.note { font-size: 9pt; border: 1px solid #c00; background: #fff4f4; padding: 4px; }
img { max-width: 100%; }
)";

}  // namespace

// Double quotes are escaped as well, so the result can sit inside a double-quoted attribute such
// as Cell's title; single quotes pass unchanged.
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

std::string Cell(const std::string& text, const std::string& css_class, const std::string& title) {
    std::string cell = "<td";
    if (!css_class.empty()) cell += " class=\"" + css_class + "\"";
    // Right alignment is given as an attribute as well as by class, so it holds even where the
    // style sheet's rule is not applied.
    if (css_class == "number" || css_class == "scaled") cell += " align=\"right\"";
    if (!title.empty()) cell += " title=\"" + Escaped(title) + "\"";
    // The class is written unescaped, so callers pass plain class names; only text and title are
    // escaped.
    return cell + ">" + Escaped(text) + "</td>";
}

// For the keys {"spr_center"}, this writes the glossary word, then " · name (spr_center):
// meaning". An empty list still writes the glossary word.
void Page::Legend(const std::vector<std::string>& keys) {
    html_ << "<p class=\"legend\"><b>" << Escaped(texts_.glossary) << "</b>";
    for (const std::string& key : keys)
        html_ << " · <b>" << Escaped(FigureName(key, lang_)) << "</b> (<code>" << Escaped(key)
              << "</code>): " << Escaped(FigureMeaning(key, lang_));
    html_ << "</p>\n";
}

std::string Page::Finish(const std::string& title) const {
    // The texts' html_lang becomes the page's lang attribute.
    return "<!DOCTYPE html>\n<html lang=\"" + std::string(texts_.html_lang) +
           "\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + Escaped(title) + "</title>\n<style>" + kStyle +
           "</style>\n</head>\n<body>\n" + html_.str() + "</body>\n</html>\n";
}

}  // namespace report
