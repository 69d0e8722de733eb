/*
 * Builds a Run from a result's tallies and optional side tallies. The whole sample takes the
 * result's images. Each leave-one-out sample sums the batch images except one. It scales its
 * histories and Σ E² by the remaining share of emitted energy and subtracts that batch's imparted
 * energy. Without side tallies, or when the batches emitted no energy, the run holds only its
 * whole sample.
 */
#include "figures/run_sample.h"

namespace figures {
namespace {

using frontend::kPixels;

double EmittedHistories(const frontend::ResultTallies& t) {
    double histories = 0;
    // Sums bins 1 to kBins of the incident spectrum, as every other loop here skips index 0.
    for (int n = 1; n <= frontend::kBins; ++n) histories += t.spectrum[0][n];
    return histories;
}

// The images of the side tallies' batches added up, less one batch.
std::shared_ptr<frontend::ResultTallies> ImagesWithout(const frontend::TallySidecar& side,
                                                       std::size_t left_out) {
    auto t = std::make_shared<frontend::ResultTallies>();
    for (std::size_t b = 0; b < side.batches.size(); ++b) {
        if (b == left_out) continue;
        const frontend::BatchTallies& batch = side.batches[b];
        for (int j = 1; j <= kPixels; ++j)
            for (int i = 1; i <= kPixels; ++i) {
                // Batch images are flat, with i varying fastest: pixel (i, j) lies at (j −
                // 1)·kPixels + i − 1, so (1, 2) is at kPixels.
                const std::size_t at = static_cast<std::size_t>((j - 1) * kPixels + i - 1);
                t->image[1][i][j] += batch.primary[at];
                t->image[2][i][j] += batch.scatter[at];
            }
    }
    return t;
}

// Σ E² of the run less one batch, scaled to the whole run; the whole run's where the batches' are not
// kept, so that older side tallies give the figures they gave (with the noise taken as exact).
std::shared_ptr<const frontend::PixelImage> SquaresWithout(
    const frontend::TallySidecar& side, std::size_t left_out, double share,
    const std::shared_ptr<const frontend::PixelImage>& whole) {
    const frontend::PixelImage& out = side.batches[left_out].energy_squared;
    // A batch image of another size than the whole run's, such as an empty one, counts as not
    // kept.
    if (out.size() != whole->size()) return whole;
    auto squares = std::make_shared<frontend::PixelImage>(*whole);
    // For example, a whole-run value of 100 with 20 in the left-out batch and share 0.8 gives (100
    // − 20) / 0.8 = 100.
    for (std::size_t p = 0; p < squares->size(); ++p) (*squares)[p] = ((*squares)[p] - out[p]) / share;
    return squares;
}

}  // namespace

Run MakeRun(std::unique_ptr<frontend::ResultTallies> tallies, std::optional<frontend::TallySidecar> side) {
    Run run;
    // Read before `tallies` is moved into the sample.
    run.whole.histories = side ? side->histories : EmittedHistories(*tallies);
    run.whole.tallies = std::move(tallies);
    run.side = std::move(side);
    if (!run.side) return run;
    run.whole.energy_squared = std::make_shared<const frontend::PixelImage>(run.side->energy_squared);

    double emitted = 0;
    for (const frontend::BatchTallies& b : run.side->batches) {
        emitted += b.emitted_kev;
        for (int m = 0; m < frontend::kTissues; ++m) run.whole.imparted_kev[m] += b.imparted_kev[m];
    }
    // Guards the division by `emitted` below.
    if (emitted <= 0) return run;
    for (std::size_t left_out = 0; left_out < run.side->batches.size(); ++left_out) {
        const frontend::BatchTallies& out = run.side->batches[left_out];
        Sample s;
        s.tallies = ImagesWithout(*run.side, left_out);
        // For example, ten batches of equal emitted energy give each sample the share 0.9.
        s.share = (emitted - out.emitted_kev) / emitted;
        s.histories = run.whole.histories * s.share;
        s.energy_squared = SquaresWithout(*run.side, left_out, s.share, run.whole.energy_squared);
        for (int m = 0; m < frontend::kTissues; ++m)
            s.imparted_kev[m] = run.whole.imparted_kev[m] - out.imparted_kev[m];
        run.without_batch.push_back(std::move(s));
    }
    return run;
}

}  // namespace figures
