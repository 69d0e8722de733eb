#include "figures/grid_figures.h"

#include <functional>
#include <optional>

#include "figures/result_regions.h"

namespace figures {
namespace {

using Transmission =
    std::function<std::optional<double>(const RegionRates& without, const RegionRates& with)>;

std::optional<double> Over(double numerator, double denominator) {
    if (denominator <= 0) return std::nullopt;
    return numerator / denominator;
}

RegionRates RatesOf(const Sample& s) {
    const CentreSums sums = SumOverSquare(*s.tallies, kGridRegionFirst, kGridRegionLast);
    return {sums.primary / s.histories, sums.scatter / s.histories};
}

std::optional<double> Tp(const RegionRates& without, const RegionRates& with) {
    return Over(with.primary, without.primary);
}

std::optional<double> Ts(const RegionRates& without, const RegionRates& with) {
    return Over(with.scatter, without.scatter);
}

std::optional<double> Tt(const RegionRates& without, const RegionRates& with) {
    return Over(with.primary + with.scatter, without.primary + without.scatter);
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

RegionRun RegionRatesOf(const Run& run) {
    RegionRun r{RatesOf(run.whole), {}};
    for (const Sample& s : run.without_batch) r.without_batch.push_back(RatesOf(s));
    return r;
}

FigureList GridFigures(const RegionRun& without_grid, const RegionRun& with_grid) {
    const Transmission one = [](const RegionRates&, const RegionRates&) {
        return std::optional<double>(1.0);
    };
    const std::pair<const char*, Transmission> figures[] = {
        {"grid_tp", Tp},
        {"grid_ts", Ts},
        {"grid_tt", Tt},
        {"grid_selectivity", Quotient(Tp, Ts)},
        {"grid_contrast_improvement", Quotient(Tp, Tt)},
        {"grid_bucky_factor", Quotient(one, Tt)},
    };
    FigureList list;
    for (const auto& [key, figure] : figures) {
        const Estimate e = Jackknife2(without_grid.whole, without_grid.without_batch, with_grid.whole,
                                      with_grid.without_batch, figure);
        list.push_back({key, e.value, e.error, true, true, "", "0.0000"});
    }
    return list;
}

std::filesystem::path GridTableBeside(const std::filesystem::path& sweep_table) {
    std::string stem = sweep_table.stem().string();
    const std::string suffix = "_sweep";
    if (stem.size() > suffix.size() && stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) == 0)
        stem.resize(stem.size() - suffix.size());
    return sweep_table.parent_path() / (stem + "_grid.csv");
}

}  // namespace figures
