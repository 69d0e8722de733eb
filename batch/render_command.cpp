/*
 * Implements the render subcommand and lends its option parsing to exercise. ParseRenderRequest
 * turns the result file and the --out and --row options into a render request. RunRenderCommand
 * parses the command line, hands that request to render::Render, and maps failures to statuses. A
 * usage error gives status 2 with the usage line, any exception from rendering gives status 1 with
 * its message, and help is printed before anything is parsed.
 */
#include "render_command.h"

#include <ostream>

namespace batch {

// Also printed after every usage error of this subcommand and in main's list of subcommands.
const char* const kRenderUsage = "render NAME.data [--out DIR] [--row R]";

void PrintRenderHelp(std::ostream& out) {
    out << "usage: shadowbench-batch " << kRenderUsage << "\n\n"
        << R"(Reads a result file as the result viewer's "OK" does, and writes into DIR (default: the current
directory; made when missing):
  NAME_images.png             the primary, scattered and summed images, as the viewer draws them
  NAME_profiles_rowR.png      the profiles of image row R (1 to 200, default 100, the middle one)
  NAME_spectra_incident.png   the spectra entering and leaving the phantom (the spectra view's left)
  NAME_spectra_exit.png       the leaving spectrum, its primary and scattered parts (its right plot)
  NAME_profiles_rowR.csv      the profile values
  NAME_spectra.csv            the spectra, bin by bin

Then prints these "key: value" lines:
  primary_center_kev, scatter_center_kev   the energy that reached the 10 x 10 pixels (2 x 2 cm)
                                           around the centre of the field
  spr_center                               their ratio, scatter to primary
  mean_energy_incident_kev                 the mean photon energy entering the phantom
  mean_energy_exit_kev                     the mean photon energy reaching the detector
  contrast_bone, contrast_lung             where the phantom holds bone or lung: (F - F_water) / F_water,
                                           F the mean fluence behind it (at least 1 cm inside its edges),
                                           F_water that of the water beside it (1 to 3 cm beyond its
                                           edges); the _primary forms take the primary image alone. The
                                           voxel map is read from the result's or the current directory.
  spr_center_single_incoherent, _single_coherent, _multiple, and with the grid _in_grid and
  _lead_fluorescence                       the parts of spr_center by where the scatter came from
  cnr_bone, cnr_lung                       contrast-to-noise ratio at the run's histories: the difference
                                           of the mean pixel energies behind the material and the water
                                           beside it, over the standard deviation of one water pixel's
                                           energy (its variance: the sum of the squared photon energies)
  cnr2_per_dose_bone, cnr2_per_dose_lung   CNR squared over the run's mean phantom dose, per microgray
  cnr_bone_detail, cnr2_per_dose_bone_detail, and _lung_detail
                                           the same for a small detail of that material and thickness,
                                           too small to cast a scatter shadow of its own: the signal is
                                           the primary difference alone, over the same noise and dose
  entrance_air_kerma_gy                    air kerma per history free in air at the entrance surface, Gy
  entrance_air_kerma_ugy_1e8               the same for 10^8 histories, in microgray
  dose_phantom_gy, dose_water_gy, dose_lung_gy, dose_bone_gy
                                           mean absorbed dose per history in the phantom (water, lung and
                                           bone) and in each of them, Gy; dose_phantom_ugy_1e8 for 10^8
  dose_to_kerma                            dose_phantom_gy over entrance_air_kerma_gy
and the names of the written files. Each figure has a KEY_err line: its standard error from the run's
20 history batches (the exit mean energy's from the spread of the photons' energies), or "exact" for
the incident mean energy and the kerma, which nothing drawn enters. Figures that need the parallel
engine's side tallies read "n/a" for results of the reference engine; the ratios over the centre's
primary energy read n/a, with the reason in brackets, when fewer than 100 primary photons reached it.
Air's energy-absorption coefficients come from Mus-shadowbench.dat.
)";
}

// exercise uses this to tell render options from those of the other steps. It must name every
// option ParseRenderRequest accepts, or exercise refuses that option as unknown.
bool IsRenderOption(const std::string& name) {
    return name == "--out" || name == "--row";
}

// Only the first positional is taken as the result. RunRenderCommand allows exactly one, and
// exercise passes one of its own. Options left out keep RenderRequest's own values.
render::RenderRequest ParseRenderRequest(const std::vector<std::string>& positionals,
                                         const std::vector<Option>& options) {
    render::RenderRequest r;
    if (positionals.empty()) throw UsageError("the result file NAME.data is needed");
    r.result = positionals.front();
    for (const Option& o : options) {
        if (o.name == "--out") {
            // An empty --out is refused; a later --out or --row replaces an earlier one.
            if (o.value.empty()) throw UsageError("--out needs a directory");
            r.out_dir = o.value;
        } else if (o.name == "--row") {
            // The row must be a whole number from 1 to frontend::kPixels.
            r.row = WholeValue(o, 1, frontend::kPixels);
        } else {
            throw UsageError("unknown option \"" + o.name + "\"");
        }
    }
    return r;
}

int RunRenderCommand(const std::vector<std::string>& args, drawing::PictureSession& pictures,
                     std::ostream& out, std::ostream& err) {
    if (AsksForHelp(args)) {
        PrintRenderHelp(out);
        return 0;
    }
    render::RenderRequest request;
    try {
        // One positional, the result file; a second one is a usage error.
        const ParsedArguments parsed = ParseOptions(args, 1);
        request = ParseRenderRequest(parsed.positionals, parsed.options);
    } catch (const UsageError& e) {
        err << "shadowbench-batch render: " << e.what() << "\nusage: shadowbench-batch " << kRenderUsage
            << "\n";
        return kUsageStatus;
    }
    try {
        // The rendered figures are dropped here; exercise keeps them for its tables.
        render::Render(request, pictures, out, err);
        return 0;
    } catch (const std::exception& e) {
        err << "shadowbench-batch render: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace batch
