#pragma once

#include <optional>
#include <string>
#include <vector>

#include "render/render.h"

// The figures of one result as the report lists them: the key, value and standard error exactly as
// `render` prints them, the unit, and the value as the report writes it. The one place that knows where the
// figures come from.
namespace report {

// The primary photons a figure over the centre's primary energy needs before it means anything: its
// relative error is then about 10 %.
inline constexpr double kPhotonsNeeded = 100;

struct FigureRow {
    std::string key;                   // as printed, "spr_center"
    std::string value;                 // as printed, "0.1500"; "n/a" when it cannot be formed
    std::optional<std::string> error;  // the printed "key_err" value, where the figure has one
    std::string unit;                  // "keV"; empty for a pure number
    std::string shown;                 // "0.150 ± 0.010", as the report writes it
    bool too_few = false;              // rests on fewer primary photons than kPhotonsNeeded
    bool no_error = false;             // has a value but no error, which the run could not form (not exact)
};

// What a run's centre received: about how many primary photons, from the primary energy there over the
// mean energy of the primary photons at the detector; 0 when none.
struct CentrePhotons {
    double primary = 0;
    double histories = 0;  // the run's
    bool enough() const { return primary >= kPhotonsNeeded; }
    // The histories that would bring kPhotonsNeeded; nothing when not one photon arrived.
    std::optional<double> histories_needed() const;
};
CentrePhotons CentrePhotonsOf(const render::RenderedRun& rendered);

// In the order `render` prints them, and only those it prints.
std::vector<FigureRow> FigureRows(const render::RenderedRun& rendered);

}  // namespace report
