// render: a result file as the result viewer shows it, its pictures, its numbers as CSV and its figures,
// for the batch tool's `render` and the lab report alike.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drawing/pictures.h"
#include "figures/figure_list.h"
#include "figures/grid_figures.h"
#include "figures/result_regions.h"
#include "results/result_data.h"

namespace render {

struct RenderRequest {
    std::filesystem::path result;
    std::filesystem::path out_dir;  // empty: the current directory
    int row = 100;
};

// What `render` found in one result: its figures, and the energies behind the grid's figures.
struct RenderedRun {
    figures::FigureList figures;
    figures::RegionRun grid_region;
    std::vector<std::string> description;                    // the result's 13 description lines
    std::array<double, frontend::kBins + 1> incident{};      // photons emitted per bin, index 0 unused
    std::optional<std::uint32_t> seed;                       // the parallel engine's, from its side tallies
    std::shared_ptr<const frontend::ResultTallies> tallies;  // the images and spectra as read
    double histories = 0;                                    // the run's
    std::vector<std::vector<figures::PathKind>> kinds;       // behind each pixel; empty without the voxel map
    frontend::RunGeometry geometry{};                        // the run's, from its side tallies
};

// Reads the result as the viewer's "OK" does, writes its pictures and CSV tables into the request's
// directory, and prints the figures and the written files as `key: value` lines. Throws
// platform::InputError for a result file that cannot be read and platform::OutputError or
// std::runtime_error for a file that cannot be written.
RenderedRun Render(const RenderRequest& request, drawing::PictureSession& pictures, std::ostream& out,
                   std::ostream& err);

}  // namespace render
