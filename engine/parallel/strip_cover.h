#pragma once

#include "engine/phantom.h"

// The widths of the grid's lead and aluminium strips summed from the grid's side up to every strip bound,
// so that a straight line's optical depth across the strips takes a few look-ups, where a walk would take
// a division per strip (a slanted line from a scattering crosses tens of them).
namespace engine {

class StripCover {
  public:
    // From the strips set up: their 32-bit bounds, as the transport compares with them, summed as doubles.
    void build();

    // The optical depth along the line that enters the strips at x, moving dx along x per unit length, over
    // `length`, with `mu` the attenuation (1/cm) by cell code; infinite when it leaves the strips sideways.
    double optical_depth(double x, double dx, double length, const double* mu) const;

    // The same for a line that stays in the strips up to `end` = x + dx * length, taken as given: a line
    // cut at the grid's side ends there, wherever the rounding of x + dx * length puts it.
    double optical_depth_to(double x, double end, double dx, double length, const double* mu) const;

    // The strip holding coordinate t; on a bound, the one on the side of d (d >= 0: above).
    static int strip_at(double t, double d);

    static constexpr int lead_code = 5, aluminium_code = 6;

  private:
    // Widths (cm) of each code in strips 1 ... k.
    struct Widths {
        double lead = 0, aluminium = 0;
    };
    Widths below_[phantom::grid_strips + 1];

    // The optical depth across whole strips a + 1 ... b, per unit length across them.
    double across(int a, int b, const double* mu) const {
        return mu[lead_code] * (below_[b].lead - below_[a].lead) +
               mu[aluminium_code] * (below_[b].aluminium - below_[a].aluminium);
    }
};

// The cover of the run's grid, built with the attenuation table at the start of a run.
inline StripCover strip_cover;

}  // namespace engine
