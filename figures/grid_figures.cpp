/*
 * Turns two runs, without and with the grid, into the grid's figure list. RatesOf reduces each
 * run, and each of its leave-one-out batches, to energy per history in the grid region and the
 * edge bands. RegionRatesOf adds the run's CNR²/dose figures. GridFigures then applies each
 * transmission formula to the pair of rate sets. Its estimator is chosen by SharePhotons.
 */
#include "figures/grid_figures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "figures/result_regions.h"

namespace figures {
namespace {

using Transmission =
    std::function<std::optional<double>(const RegionRates& without, const RegionRates& with)>;

// A zero or negative denominator gives no value, so a region that receives nothing without the
// grid yields no figure instead of a division by zero.
std::optional<double> Over(double numerator, double denominator) {
    if (denominator <= 0) return std::nullopt;
    return numerator / denominator;
}

// Sums tally plane 1 over both five-pixel bands and over the grid region's rows.
double EdgePrimary(const frontend::ResultTallies& t, const EdgeColumns& edge) {
    double sum = 0;
    for (int first : {edge.left_first, edge.right_first})
        for (int i = first; i < first + EdgeColumns::kWidth; ++i)
            for (int j = kGridRegionFirst; j <= kGridRegionLast; ++j) sum += t.image[1][i][j];
    return sum;
}

// Dividing by the histories lets runs of different lengths be compared. The merit slots are left
// empty here; RegionRatesOf fills them from the run's figures.
RegionRates RatesOf(const Sample& s, const EdgeColumns& edge) {
    const CentreSums sums = SumOverSquare(*s.tallies, kGridRegionFirst, kGridRegionLast);
    return {sums.primary / s.histories,
            sums.scatter / s.histories,
            {},
            EdgePrimary(*s.tallies, edge) / s.histories};
}

// The order sets the merit index k and must match kGridMerits.
constexpr const char* kMeritKeys[kGridMerits] = {"bone", "bone_detail", "lung", "lung_detail"};

std::optional<double> Tp(const RegionRates& without, const RegionRates& with) {
    return Over(with.primary, without.primary);
}

std::optional<double> TpEdge(const RegionRates& without, const RegionRates& with) {
    return Over(with.primary_edge, without.primary_edge);
}

std::optional<double> Ts(const RegionRates& without, const RegionRates& with) {
    return Over(with.scatter, without.scatter);
}

std::optional<double> Tt(const RegionRates& without, const RegionRates& with) {
    return Over(with.primary + with.scatter, without.primary + without.scatter);
}

// CNR²/dose with the grid over without.
Transmission MeritGain(int k) {
    return [k](const RegionRates& without, const RegionRates& with) -> std::optional<double> {
        const std::optional<double> a = with.merit[static_cast<std::size_t>(k)];
        const std::optional<double> b = without.merit[static_cast<std::size_t>(k)];
        if (!a || !b) return std::nullopt;
        return Over(*a, *b);
    };
}

// The quotient of two transmissions.
Transmission Quotient(Transmission top, Transmission bottom) {
    return [top, bottom](const RegionRates& without, const RegionRates& with) -> std::optional<double> {
        const std::optional<double> a = top(without, with), b = bottom(without, with);
        if (!a || !b) return std::nullopt;
        return Over(*a, *b);
    };
}

}  // namespace

// Example: a 30 cm field has edges at x = 5 and 35 cm, i.e. pixels 25 and 175. The bands then
// start at 27 (pixels 27 to 31) and 170 (pixels 170 to 174). The clamp keeps each band within
// pixels 1 to 200 for very small or very large fields.
EdgeColumns EdgeColumnsOf(double field_size) {
    // Pixel i holds 0.2 (i - 1) <= x < 0.2 i; the bands start a pixel inside the edges.
    const int left_edge = static_cast<int>(std::lround((20 - field_size / 2) / 0.2));
    const int right_edge = static_cast<int>(std::lround((20 + field_size / 2) / 0.2));
    const int last_first = 201 - EdgeColumns::kWidth;
    return {std::clamp(left_edge + 2, 1, last_first),
            std::clamp(right_edge - EdgeColumns::kWidth, 1, last_first)};
}

// A merit whose figure is missing stays empty, with merit_applies left false. Leave-one-out merits
// are copied only when the replica count matches the batch count.
RegionRun RegionRatesOf(const Run& run, const FigureList& figures, double field_size) {
    const EdgeColumns edge = EdgeColumnsOf(field_size);
    RegionRun r{RatesOf(run.whole, edge), {}, std::nullopt, run.whole.histories, {}};
    for (const Sample& s : run.without_batch) r.without_batch.push_back(RatesOf(s, edge));
    if (run.side) r.seed = run.side->seed;
    for (std::size_t k = 0; k < kGridMerits; ++k) {
        const Figure* f = Find(figures, std::string("cnr2_per_dose_") + kMeritKeys[k]);
        if (!f) continue;
        r.merit_applies[k] = f->applies;
        r.whole.merit[k] = f->value;
        if (f->replicas.size() == r.without_batch.size())
            for (std::size_t b = 0; b < r.without_batch.size(); ++b)
                r.without_batch[b].merit[k] = f->replicas[b];
    }
    return r;
}

// Both runs must carry a seed; two runs without side tallies are never treated as sharing photons.
bool SharePhotons(const RegionRun& a, const RegionRun& b) {
    return a.seed && a.seed == b.seed && a.histories == b.histories &&
           a.without_batch.size() == b.without_batch.size();
}

// Mirrors GridFigures' choice of estimator. The check for missing batches comes first.
const char* ErrorPairing(const RegionRun& a, const RegionRun& b) {
    if (a.without_batch.empty() || b.without_batch.empty()) return "none";
    return SharePhotons(a, b) ? "paired" : "independent";
}

FigureList GridFigures(const RegionRun& without_grid, const RegionRun& with_grid) {
    // A constant 1, so that Quotient(one, Tt) forms the bucky factor 1/Tt.
    const Transmission one = [](const RegionRates&, const RegionRates&) {
        return std::optional<double>(1.0);
    };
    struct GridFigure {
        std::string key;
        Transmission figure;
        int merit = -1;  // the CNR²/dose it compares, which the phantom may not have
    };
    // Example: primary 2.0 → 1.4 and scatter 3.0 → 0.3 give Tp 0.7, Ts 0.1, selectivity 7, and Tt
    // 1.7/5.0 = 0.34. That makes the contrast improvement about 2.06 and the bucky factor about
    // 2.94.
    std::vector<GridFigure> figures = {
        {"grid_tp", Tp},
        {"grid_ts", Ts},
        {"grid_tt", Tt},
        {"grid_selectivity", Quotient(Tp, Ts)},
        {"grid_contrast_improvement", Quotient(Tp, Tt)},
        {"grid_bucky_factor", Quotient(one, Tt)},
    };
    for (int k = 0; k < kGridMerits; ++k)
        figures.push_back({std::string("grid_cnr2_per_dose_gain_") + kMeritKeys[k], MeritGain(k), k});
    // Last, so that the tables written before it keep their columns in place.
    figures.push_back({"grid_tp_edge", TpEdge});
    const RegionRun &a = without_grid, &b = with_grid;
    const bool paired = SharePhotons(a, b);
    FigureList list;
    for (const GridFigure& g : figures) {
        const Estimate e = paired
                               ? JackknifePaired(a.whole, a.without_batch, b.whole, b.without_batch, g.figure)
                               : Jackknife2(a.whole, a.without_batch, b.whole, b.without_batch, g.figure);
        // For merit −1 this index wraps to a huge value. The short-circuit on the next line keeps
        // it unused.
        const std::size_t m = static_cast<std::size_t>(g.merit);
        const bool applies = g.merit < 0 || (a.merit_applies[m] && b.merit_applies[m]);
        // The remaining members stay at their defaults: no unit, not exact, no reason and no
        // replicas.
        list.push_back({g.key, e.value, e.error, true, applies, "", "0.0000"});
    }
    return list;
}

// Example: dir/a_sweep.csv gives dir/a_grid.csv. A stem that is exactly "_sweep" is kept whole,
// and the input's extension is always replaced by .csv.
std::filesystem::path GridTableBeside(const std::filesystem::path& sweep_table) {
    std::string stem = sweep_table.stem().string();
    const std::string suffix = "_sweep";
    if (stem.size() > suffix.size() && stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) == 0)
        stem.resize(stem.size() - suffix.size());
    return sweep_table.parent_path() / (stem + "_grid.csv");
}

}  // namespace figures
