#pragma once

#include <QByteArray>
#include <string>

#include "figures/result_regions.h"
#include "results/result_data.h"
#include "texts.h"

// The pictures a report draws of one result for a reader without the windows at hand: every plot with
// named axes and units, the images with a grey bar that says what their shades mean.
namespace report {

struct ResultPictures {
    QByteArray incident;          // the incident spectrum, its mean energy marked
    QByteArray images;            // primary, scatter, and their sum, with a grey bar
    QByteArray profile;           // the energy per pixel along one image row
    QByteArray spectra_incident;  // incident and transmitted spectra, relative to the incident maximum
    QByteArray spectra_exit;      // the transmitted spectrum and its parts, relative to its maximum
};

// What lies behind each pixel (i, j = 1 … 200); the images outline and name the bone and the lung where
// it is known (not empty).
using PixelKinds = std::vector<std::vector<figures::PathKind>>;

// `hvl` names the incident spectrum's half-value layer in the plot's title ("2.67 mm Al"); none when empty.
ResultPictures DrawResultPictures(const frontend::ResultTallies& tallies, const PixelKinds& kinds, int row,
                                  const std::string& hvl, Lang lang);

// The primary + scatter image alone with its grey bar, titled, for a page of a sweep's cases side by side.
QByteArray SumImage(const frontend::ResultTallies& tallies, const PixelKinds& kinds, const std::string& title,
                    Lang lang);

}  // namespace report
