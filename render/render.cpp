/*
 * Reads a result whole and scales its images and spectra. It then writes two CSV tables and the
 * session's pictures, prints the figures and each written file, and returns the figures with the
 * data behind them. The output directory is made first, so every file can be written.
 */
#include "render.h"

#include <memory>
#include <ostream>

#include "figures/result_figures.h"
#include "platform/text/input_error.h"
#include "results/image_scale.h"
#include "tables.h"

namespace render {

RenderedRun Render(const RenderRequest& request, drawing::PictureSession& pictures, std::ostream& out,
                   std::ostream& err) {
    // Read whole before anything is written, as the viewer does.
    const figures::ResultFigures result =
        figures::ReadResultFigures(request.result, err, "shadowbench-batch render");
    const frontend::ResultTallies& read = *result.run.whole.tallies;
    auto scaled = std::make_unique<drawing::ScaledResult>();
    scaled->grey = read.image;
    frontend::ScaleImages(scaled->grey);
    frontend::ComputeSpectrumPlots(read.spectrum, scaled->incident, scaled->exit);

    // An empty out_dir leaves the paths relative, so the files land in the current directory.
    if (!request.out_dir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(request.out_dir, ec);
        if (ec) throw platform::OutputError(request.out_dir.string(), ec.message());
    }
    const std::string stem = request.result.stem().string();
    // Result run1.dat with row 100 gives run1_profiles_row100.csv and run1_spectra.csv. The two
    // calls below reach these as files[0] and files[1].
    std::vector<drawing::WrittenFile> files = {
        {"profiles_csv", request.out_dir / (stem + "_profiles_row" + std::to_string(request.row) + ".csv")},
        {"spectra_csv", request.out_dir / (stem + "_spectra.csv")},
    };
    WriteProfilesCsv(files[0].path, read, *scaled, request.row);
    WriteSpectraCsv(files[1].path, read, *scaled);
    for (drawing::WrittenFile& f : pictures.Draw(*scaled, request.row, request.out_dir, stem))
        files.push_back(f);

    figures::PrintFigures(out, result.figures);
    // Tables are listed first, then the pictures in the order Draw returned them.
    for (const drawing::WrittenFile& f : files) out << f.key << ": " << f.path.string() << "\n";
    if (!drawing::PictureSession::Available())
        out << "pictures: none (built without the windowed programs)\n";
    // The fields follow RenderedRun's declared order, and the seed is left empty here.
    RenderedRun rendered{
        result.figures,           result.grid_region,         result.description, read.spectrum[0], {},
        result.run.whole.tallies, result.run.whole.histories, result.kinds};
    // Without side tallies the seed stays empty and the geometry keeps its default.
    if (result.run.side) rendered.seed = result.run.side->seed;
    if (result.run.side) rendered.geometry = result.run.side->geometry;
    return rendered;
}

}  // namespace render
