#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "figures/figure_list.h"
#include "figures/grid_figures.h"
#include "options.h"
#include "pictures.h"
#include "results/result_data.h"

namespace batch {

// `render NAME.data [--out DIR] [--row R]`: reads a result file as the result viewer's "OK" does, writes
// the viewer's and the spectra view's pictures (PNG) and their numbers (CSV) into DIR (default: the current
// directory), and prints the figures and the written files as `key: value` lines. Returns 0, 1 when the
// file cannot be read or a file not written, 2 for a malformed command line.
int RunRenderCommand(const std::vector<std::string>& args, PictureSession& pictures, std::ostream& out,
                     std::ostream& err);

extern const char* const kRenderUsage;
void PrintRenderHelp(std::ostream& out);

bool IsRenderOption(const std::string& name);

struct RenderRequest {
    std::filesystem::path result;
    std::filesystem::path out_dir;  // empty: the current directory
    int row = 100;
};
RenderRequest ParseRenderRequest(const std::vector<std::string>& positionals,
                                 const std::vector<Option>& options);

// What `render` found in one result: its figures, and the energies behind the grid's figures.
struct RenderedRun {
    figures::FigureList figures;
    figures::RegionRun grid_region;
    std::vector<std::string> description;                // the result's 13 description lines
    std::array<double, frontend::kBins + 1> incident{};  // photons emitted per bin, index 0 unused
    std::optional<std::uint32_t> seed;                   // the parallel engine's, from its side tallies
};

// Does the work of `render` for a parsed request; throws platform::InputError for a result file that cannot
// be read and platform::OutputError or std::runtime_error for a file that cannot be written.
RenderedRun Render(const RenderRequest& request, PictureSession& pictures, std::ostream& out,
                   std::ostream& err);

}  // namespace batch
