#pragma once

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "results/result_data.h"
#include "results/tally_sidecar.h"

// A run's tallies as the figures take them, and the standard error of a figure from the run's history
// batches.
//
// The error is the jackknife's: every figure is formed once from the whole run and once from each run
// with one batch left out; (n − 1)/n times the sum of the squared spreads of the n leave-one-out figures is
// its variance. For a figure that is a mean over histories this is exactly s²/n of the n batch figures;
// for the ratios most figures are (scatter over primary, energy imparted over histories, a contrast) it is
// the ratio estimator's error, and unlike a figure formed from each batch alone it neither takes up the
// bias of a ratio of small numbers nor fails where one batch holds no primary photon at the centre.
namespace figures {

// The tallies of the whole run, or of the run without one batch.
struct Sample {
    std::shared_ptr<const frontend::ResultTallies>
        tallies;                                            // images 1 and 2 in keV (spectra: whole run only)
    double histories = 0;                                   // the histories these tallies hold
    double share = 1;                                       // histories / the whole run's histories
    std::array<double, frontend::kTissues> imparted_kev{};  // energy imparted, per tissue
    // Σ E² (keV²) per pixel scaled to the whole run: these tallies' own over their share, or the whole
    // run's where the side tallies do not keep it per batch; null without side tallies.
    std::shared_ptr<const frontend::PixelImage> energy_squared;
};

struct Run {
    Sample whole;
    std::vector<Sample> without_batch;           // one per batch; none without side tallies
    std::optional<frontend::TallySidecar> side;  // scatter by origin, Σ E², for the whole run
    bool has_side() const { return side.has_value(); }
};

// The run of a result file and its side tallies (nothing for a result of the reference engine). The whole
// run's images are the result file's; the leave-one-out images are the side tallies' sums less one batch.
// Its histories are the side tallies' count (the photons the engine emitted, each bin's count a whole
// number), or the sum of the emitted spectrum without them; a leave-one-out sample holds the share of
// them that its emitted energy has.
Run MakeRun(std::unique_ptr<frontend::ResultTallies> tallies, std::optional<frontend::TallySidecar> side);

// A figure and its standard error; the error is nothing without batches or where a leave-one-out figure
// cannot be formed.
struct Estimate {
    std::optional<double> value, error;
    std::vector<double> replicas{};  // the figure with each batch left out; empty without an error
};

// The jackknife of a figure over a whole sample and its leave-one-out samples.
template <class S, class F>
Estimate Jackknife(const S& whole, const std::vector<S>& without_batch, F figure) {
    Estimate e{figure(whole), std::nullopt};
    if (!e.value || without_batch.size() < 2) return e;
    std::vector<double> values;
    for (const S& s : without_batch) {
        const std::optional<double> v = figure(s);
        if (!v) return e;
        values.push_back(*v);
    }
    double mean = 0, squares = 0;
    for (double v : values) mean += v / static_cast<double>(values.size());
    for (double v : values) squares += (v - mean) * (v - mean);
    const double n = static_cast<double>(values.size());
    e.error = std::sqrt((n - 1) / n * squares);
    e.replicas = std::move(values);
    return e;
}

// A figure of two independent runs: their variances add, each found with the other run held whole.
template <class S, class F>
Estimate Jackknife2(const S& whole_a, const std::vector<S>& without_a, const S& whole_b,
                    const std::vector<S>& without_b, F figure) {
    const Estimate a = Jackknife(whole_a, without_a, [&](const S& s) { return figure(s, whole_b); });
    const Estimate b = Jackknife(whole_b, without_b, [&](const S& s) { return figure(whole_a, s); });
    Estimate e{a.value, std::nullopt};
    if (a.error && b.error) e.error = std::hypot(*a.error, *b.error);
    return e;
}

// A figure of two runs that share their seed, and so the same photons wherever they are alike (a run
// without and with the grid): batch k of both is left out together, which counts their correlation.
template <class S, class F>
Estimate JackknifePaired(const S& whole_a, const std::vector<S>& without_a, const S& whole_b,
                         const std::vector<S>& without_b, F figure) {
    using Pair = std::pair<const S*, const S*>;
    std::vector<Pair> pairs;
    if (without_a.size() == without_b.size())
        for (std::size_t k = 0; k < without_a.size(); ++k) pairs.emplace_back(&without_a[k], &without_b[k]);
    return Jackknife(Pair{&whole_a, &whole_b}, pairs,
                     [&](const Pair& p) { return figure(*p.first, *p.second); });
}

using SampleFigure = std::function<std::optional<double>(const Sample&)>;
inline Estimate Estimated(const Run& run, const SampleFigure& figure) {
    return Jackknife(run.whole, run.without_batch, figure);
}

}  // namespace figures
