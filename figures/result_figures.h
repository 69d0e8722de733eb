#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "figures/figure_list.h"
#include "figures/grid_figures.h"
#include "figures/result_regions.h"
#include "figures/run_sample.h"

// One call from a result file to its figures, for the batch tool and a report alike.
namespace figures {

struct ResultFigures {
    std::vector<std::string> description;  // the result's 13 description lines
    Run run;                               // its tallies as read, with its side tallies
    FigureList figures;
    RegionRun grid_region;                     // for the grid's figures against a run without it
    std::vector<std::vector<PathKind>> kinds;  // what lies behind each pixel; empty without the voxel map
};

// Reads a result file, its side tallies, the voxel map of its phantom and the air absorption table (the
// data files beside the result, else in the current directory), and forms its figures. A result file
// that cannot be read is a platform::InputError; missing or unreadable side tallies, voxel map or table
// only leave out what needs them, said on `warnings` after `program`.
ResultFigures ReadResultFigures(const std::filesystem::path& result, std::ostream& warnings,
                                const std::string& program);

}  // namespace figures
