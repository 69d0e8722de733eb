/*
 * Builds the rows of figures the report lists from a rendered run, and estimates how many primary
 * photons reached the centre. CentrePhotonsOf divides the "primary_center_kev" figure by the mean
 * energy of the tallies' primary spectrum. FigureRows calls it once per run and marks each shown
 * figure that divides by that energy as too_few when the estimate is below kPhotonsNeeded.
 */
#include "figure_rows.h"

#include "figures/figure_list.h"
#include "number_text.h"

namespace report {
namespace {

// The centre's primary energy, and the scatter-to-primary ratio and its parts that divide by it.
bool RestsOnCentrePrimary(const std::string& key) {
    return key == "primary_center_kev" || key.rfind("spr_center", 0) == 0;
}

std::optional<double> MeanPrimaryEnergy(const frontend::ResultTallies& tallies) {
    double photons = 0, energy = 0;
    for (int n = 1; n <= frontend::kBins; ++n) {
        photons += tallies.spectrum[1][n];
        // Bin n of spectrum row 1 is weighted with the energy 0.5·n, so bin 100 counts as 50.
        energy += 0.5 * n * tallies.spectrum[1][n];
    }
    // With no photons there is no mean, and CentrePhotonsOf then leaves primary at 0.
    if (photons <= 0) return std::nullopt;
    return energy / photons;
}

}  // namespace

std::optional<double> CentrePhotons::histories_needed() const {
    if (primary <= 0) return std::nullopt;
    // Scales the run linearly: 1e6 histories with 25 primary photons gives 1e6 · 100 / 25 = 4e6.
    return histories * kPhotonsNeeded / primary;
}

CentrePhotons CentrePhotonsOf(const render::RenderedRun& rendered) {
    CentrePhotons c;
    c.histories = rendered.histories;
    const figures::Figure* primary = figures::Find(rendered.figures, "primary_center_kev");
    // A missing figure, value or tally set leaves primary at 0, which flags every row that rests
    // on the centre's primary energy.
    if (!primary || !primary->value || !rendered.tallies) return c;
    if (const std::optional<double> mean = MeanPrimaryEnergy(*rendered.tallies))
        c.primary = *primary->value / *mean;
    return c;
}

std::vector<FigureRow> FigureRows(const render::RenderedRun& rendered) {
    const bool few = !CentrePhotonsOf(rendered).enough();
    std::vector<FigureRow> rows;
    for (const figures::Figure& f : rendered.figures) {
        if (!f.applies) continue;
        const std::string value = figures::ValueText(f);
        // When a figure has no numeric value, shown falls back to its printed text; no_error holds
        // only for a figure that claims an error, is not exact and has none.
        rows.push_back(
            {f.key, value, f.has_error ? std::optional<std::string>(figures::ErrorText(f)) : std::nullopt,
             f.unit, f.value ? ValueWithError(*f.value, f.has_error ? f.error : std::nullopt) : value,
             few && RestsOnCentrePrimary(f.key), f.value && f.has_error && !f.exact && !f.error});
    }
    return rows;
}

}  // namespace report
