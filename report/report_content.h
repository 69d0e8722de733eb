#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "result_section.h"
#include "sweep_plots.h"
#include "sweep_table.h"
#include "texts.h"

// Everything a report shows, and the page that shows it: one HTML text for the browser and, with its
// pictures given as resources, for the PDF.
namespace report {

struct SweepPart {
    std::vector<std::pair<std::string, std::string>> fixed;  // conditions alike in every case: label, value
    std::vector<std::pair<std::string, std::string>> swept;  // swept key in words, its values
    std::vector<SweepPlot> plots;
    std::optional<CsvTable> grid;       // the grid's figures of merit, where the sweep made them
    std::vector<SweepPlot> grid_plots;  // those figures against the tube voltage
    std::vector<DataFile> data;         // the sweep's tables
};

struct ReportContent {
    std::string title;
    std::string author;  // empty when not given
    std::string date;    // the day the report was made, "2026-12-13"
    std::optional<SweepPart> sweep;
    std::vector<ResultSection> results;
};

// How a picture is referred to from the page: a data: URI for the browser, a resource name for the PDF.
using PictureSource = std::function<std::string(const QByteArray& png)>;

// The page: the whole story on its first page (title block, conditions, a note where the runs are too
// short, the main figures, for a sweep two plots), then the details; each part starts a new page in
// print. Data files are linked only where `browser` (a PDF cannot hand them out).
std::string ReportHtml(const ReportContent& content, Lang lang, const PictureSource& source, bool browser);

}  // namespace report
