#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "results/run_geometry.h"

// The tallies the parallel engine keeps beside a result file, for the figures a result file cannot give:
// where the scatter came from, the energy imparted in the phantom, the quantum noise, and the history
// batches that give every figure a standard error. The result file itself keeps its own layout; the
// reference engine writes no side tallies, so the figures that need them are unavailable for its results.
namespace frontend {

// Histories go to batch (history number mod kHistoryBatches) in every energy bin, so the batches are
// independent samples of the same run and do not depend on the number of threads.
inline constexpr int kHistoryBatches = 20;

// Where a scattered photon that reached the detector got its last change of class: scattered once in the
// phantom (incoherently, coherently), more than once, scattered in the grid (after the phantom, or only
// there, or as a fluorescence photon), or a lead fluorescence photon of the grid (not scattered since).
enum class ScatterOrigin { SingleIncoherent, SingleCoherent, Multiple, InGrid, LeadFluorescence };
inline constexpr int kScatterOrigins = 5;

// The materials of the phantom's cells that take up energy; air is kept too, so that the balance closes.
enum class Tissue { Air, Water, Lung, Bone };
inline constexpr int kTissues = 4;

// The faces of the phantom box: the entrance (y = 0), the exit (y = thickness, toward the detector and
// the grid) and the four sides (x = 0, x = 40, z = 0, z = 40 cm) together.
enum class Face { Entrance, Exit, Sides };
inline constexpr int kFaces = 3;

// A 200 × 200 image in keV, pixel (i, j) (i, j = 1 … 200 as in the result file) at [(j − 1)·200 + i − 1].
using PixelImage = std::vector<double>;

// One history batch.
struct BatchTallies {
    double emitted_kev = 0;                       // energy of the photons emitted
    std::array<double, kTissues> imparted_kev{};  // photoelectric absorption, the recoil electron's share of
                                                  // incoherent scattering, and photons below the cut-off
    std::array<double, kFaces> leaving_kev{};     // energy of the photons that left the phantom by each face
    PixelImage primary, scatter;                  // the result file's two images, for this batch alone
    PixelImage energy_squared;  // Σ E² (keV²) per pixel, for this batch alone; empty in side tallies
                                // written before it was kept per batch
    // Photons on the image (primary and scattered) of bin n (0.5 n keV) at [n − 1], for this batch alone;
    // empty in side tallies written before it was kept.
    std::vector<double> detector_spectrum;
};

struct TallySidecar {
    std::uint32_t seed = 0;
    RunGeometry geometry;  // the fixed one, unless the run chose its own
    double histories = 0;  // the photons the run emitted: each bin's count, a whole number, added up
    std::vector<BatchTallies> batches;                          // kHistoryBatches of them
    std::array<PixelImage, kScatterOrigins> scatter_by_origin;  // sums over the batches; they add up to
                                                                // the scattered image
    PixelImage energy_squared;  // Σ E² (keV²) of the photons scored on each pixel, primary and scattered,
                                // over the whole run
    // Scattered photons on the image by origin and energy: photons of bin n (0.5 n keV, n = 1 … 300) at
    // [n − 1]. Coherent scattering keeps a photon's energy, incoherent scattering moves it below.
    std::array<std::vector<double>, kScatterOrigins> scatter_spectrum_by_origin;
};

// Where the side tallies of a result file are kept.
std::filesystem::path TallySidecarPath(const std::filesystem::path& result_file);

// The side tallies of a result file; nothing when there are none (a result of the reference engine) or
// when those beside it were written for another result file than the one now in place (one that a later
// run of the reference engine, or a copy, has replaced): they must never give figures for this one.
// Throws platform::InputError naming the file and what was expected when they are there but unreadable.
std::optional<TallySidecar> ReadTallySidecar(const std::filesystem::path& result_file);

// Writes the side tallies of the result file now in place beside it, replacing any earlier ones only
// when all are written. Throws platform::OutputError.
void WriteTallySidecar(const TallySidecar& tallies, const std::filesystem::path& result_file);

// Removes the side tallies beside a result file that a run of the reference engine has replaced: a folder
// holding side tallies' index, and nothing else of that name (a file or a folder of the user's is kept).
void RemoveTallySidecar(const std::filesystem::path& result_file);

}  // namespace frontend
