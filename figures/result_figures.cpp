/*
 * Turns one result file into its figures. It reads the description lines and tallies, and joins
 * the optional side tallies into a Run. It gathers the phantom map and the air absorption table
 * into a RunContext. It then forms the teaching figures, the per-pixel path kinds and the
 * grid-region rates. Only the result file itself must be readable; any other input that fails is
 * reported on `warnings` and stays empty, so the figures needing it come out without values.
 */
#include "figures/result_figures.h"

#include <ostream>

#include "figures/air_kerma.h"
#include "figures/teaching_figures.h"
#include "platform/text/input_error.h"
#include "results/tally_sidecar.h"
#include "spectrum/attenuation_table.h"

namespace figures {
namespace {

// Where a shipped data file is read from: beside the result, else the current directory.
std::filesystem::path DataDir(const std::filesystem::path& result, const std::string& name) {
    const std::filesystem::path dir = result.parent_path();
    // "." is returned even when the file is absent there too, so a file found in neither place
    // fails in the reader.
    return std::filesystem::exists(dir / name) ? dir : std::filesystem::path(".");
}

RunContext ContextOf(const std::filesystem::path& result, const std::vector<std::string>& lines,
                     std::ostream& warnings, const std::string& program) {
    RunContext c;
    c.description = DescribeRun(lines);
    // Phantom type 0, a description naming none of the known phantoms, loads no map, which leaves
    // contrasts, path kinds and doses without values.
    if (const int type = c.description.phantom_type; type != 0) {
        try {
            c.map = frontend::ReadPhantomMap(type, DataDir(result, frontend::PhantomMapFile(type)),
                                             c.description.thickness);
        } catch (const platform::InputError& e) {
            warnings << program << ": no contrasts, no doses: " << e.what() << "\n";
        }
    }
    try {
        const std::string name = tubegen::kAttenuationFileName;
        c.air_mu_en = ReadAirAbsorption(DataDir(result, name) / name);
    } catch (const platform::InputError& e) {
        warnings << program << ": no air kerma: " << e.what() << "\n";
    }
    return c;
}

// The side tallies of the result; nothing, and said so, when they cannot be read, so that the figures a
// result file gives alone are still formed.
std::optional<frontend::TallySidecar> SideTallies(const std::filesystem::path& result, std::ostream& warnings,
                                                  const std::string& program) {
    try {
        return frontend::ReadTallySidecar(result);
    } catch (const platform::InputError& e) {
        warnings << program << ": no side tallies: " << e.what() << "\n";
        return std::nullopt;
    }
}

}  // namespace

ResultFigures ReadResultFigures(const std::filesystem::path& result, std::ostream& warnings,
                                const std::string& program) {
    ResultFigures r;
    r.description = frontend::ReadDescription(result);
    r.run = MakeRun(frontend::ReadResultFile(result), SideTallies(result, warnings, program));
    RunContext context = ContextOf(result, r.description, warnings, program);
    // The side tallies' geometry replaces the context's default before any figure is formed.
    // RaysOf, the kerma and the magnification all read it.
    if (r.run.side) context.geometry = r.run.side->geometry;
    r.figures = TeachingFigures(r.run, context);
    // Path kinds need the voxel map; without one `kinds` stays empty.
    if (context.map) r.kinds = PathKinds(*context.map, context.description.field_size, RaysOf(context));
    r.grid_region = RegionRatesOf(r.run, r.figures, context.description.field_size);
    return r;
}

}  // namespace figures
