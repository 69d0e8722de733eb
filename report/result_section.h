#pragma once

#include <QByteArray>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "drawing/pictures.h"
#include "figure_rows.h"
#include "report.h"
#include "texts.h"

// What the report shows of one result file: its conditions, its incident spectrum, the pictures `render`
// draws of it and its figures.
namespace report {

// A file the reader can take the numbers from.
struct DataFile {
    std::string name;  // "NAME_spectra.csv"
    QByteArray bytes;
};

struct ResultSection {
    std::string name;                                             // the result file's name
    std::string case_title;                                       // "80 kV, with grid" in a sweep
    std::vector<std::pair<std::string, std::string>> conditions;  // label, value
    std::vector<double> incident;   // photons entering the phantom in bin n = 1 … 300 (index 0 unused)
    QByteArray incident_chart_png;  // drawn by Qt Charts
    QByteArray images_png, profile_png, spectra_incident_png, spectra_exit_png;
    QByteArray sum_image_png;    // the primary + scatter image alone, for a sweep's page of images
    std::vector<DataFile> data;  // the profiles and spectra as `render` writes them
    int row = 100;               // the image row of the profiles
    std::vector<FigureRow> figures;
    CentrePhotons centre;
    bool kept_batches = false;  // the run kept the history batches its errors come from (side tallies)
};

// Reads a result file as `render` does (its files go into a temporary directory that is removed) and
// draws the report's pictures of it; `case_title` names it above its image on a sweep's page of images. The
// engine is as told, else as the result's side tallies tell, else not recorded. Throws platform::InputError
// naming a file that cannot be read.
ResultSection ReadResultSection(const std::filesystem::path& result, int row,
                                const std::optional<EngineFacts>& told, const std::string& case_title,
                                Lang lang, drawing::PictureSession& pictures, std::ostream& err);

}  // namespace report
