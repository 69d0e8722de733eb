#pragma once

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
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
};

struct Run {
    Sample whole;
    std::vector<Sample> without_batch;           // one per batch; none without side tallies
    std::optional<frontend::TallySidecar> side;  // scatter by origin, Σ E², for the whole run
    bool has_side() const { return side.has_value(); }
};

// The run of a result file and its side tallies (nothing for a result of the reference engine). The whole
// run's images are the result file's; the leave-one-out images are the side tallies' sums less one batch.
// Its histories are the side tallies' count, or the sum of the emitted spectrum without them; a
// leave-one-out sample holds the share of them that its emitted energy has.
Run MakeRun(std::unique_ptr<frontend::ResultTallies> tallies, std::optional<frontend::TallySidecar> side);

// A figure and its standard error; the error is nothing without batches or where a leave-one-out figure
// cannot be formed.
struct Estimate {
    std::optional<double> value, error;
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
    return e;
}

// A figure of two runs with the same number of batches, such as the two settings of a sweep. Batch b is
// left out of both at once: runs of one seed follow the same histories in batch b (the same emissions and
// flights until their settings part), so their errors are correlated and do not simply add; for runs of
// different seeds the pairs are independent and leaving them out together is as good.
template <class S, class F>
Estimate Jackknife2(const S& whole_a, const std::vector<S>& without_a, const S& whole_b,
                    const std::vector<S>& without_b, F figure) {
    struct Pair {
        const S* a;
        const S* b;
    };
    std::vector<Pair> without;
    if (without_a.size() == without_b.size())
        for (std::size_t i = 0; i < without_a.size(); ++i) without.push_back({&without_a[i], &without_b[i]});
    return Jackknife(Pair{&whole_a, &whole_b}, without, [&](const Pair& p) { return figure(*p.a, *p.b); });
}

using SampleFigure = std::function<std::optional<double>(const Sample&)>;
inline Estimate Estimated(const Run& run, const SampleFigure& figure) {
    return Jackknife(run.whole, run.without_batch, figure);
}

}  // namespace figures
