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
    std::vector<SweepPlot> plots;
    std::optional<CsvTable> grid;  // the grid's figures of merit, where the sweep made them
};

struct ReportContent {
    std::string title;
    std::optional<SweepPart> sweep;
    std::vector<ResultSection> results;
};

// How a picture is referred to from the page: a data: URI for the browser, a resource name for the PDF.
using PictureSource = std::function<std::string(const QByteArray& png)>;

// The page; each result and the glossary start a new page in print.
std::string ReportHtml(const ReportContent& content, Lang lang, const PictureSource& source);

}  // namespace report
