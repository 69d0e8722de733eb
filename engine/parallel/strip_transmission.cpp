#include "engine/parallel/strip_transmission.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Lead in [0, x) of strips that begin at 0, lead first in each period, for 0 <= x < 3 periods.
double lead_below(const StripPeriod& s, double x) {
    const double period = s.lead + s.gap;
    const double whole = x < period ? 0 : x < 2 * period ? 1 : 2;
    return whole * s.lead + std::min(x - whole * period, s.lead);
}

// The phase 0 <= u < period of -a, for 0 <= a < 2 periods.
double phase_back(const StripPeriod& s, double a) {
    const double period = s.lead + s.gap;
    return a <= 0 ? -a : a <= period ? period - a : 2 * period - a;
}

// The integral over a piece du long of exp(-tau), tau linear between depths t0 and t1 where exp(-tau) is
// e0 and e1.
double piece_integral(double du, double t0, double t1, double e0, double e1) {
    const double rise = t1 - t0;
    // Flat (to rounding): the trapezium is exact to rise^2.
    if (std::abs(rise) < 1e-6) return du * 0.5 * (e0 + e1);
    return du * (e0 - e1) / rise;
}

}  // namespace

double mean_strip_transmission(const StripPeriod& s, double length, double across) {
    const double period = s.lead + s.gap;
    across = std::min(std::abs(across), 2 * period);
    // Straight down the strips (to a nanometre): the line stays in lead or in the gap all the way.
    if (across < 1e-7)
        return (s.lead * std::exp(-s.mu_lead * length) + s.gap * std::exp(-s.mu_gap * length)) / period;
    // tau(u) = length (mu_gap + (mu_lead - mu_gap) lead(u) / across) for entry phase u, where lead(u) is the
    // lead in [u, u + across]: linear in u between the phases where either end meets a strip's edge, and
    // periodic, so the depth at the period's end is the one at its start.
    const double per_lead = length * (s.mu_lead - s.mu_gap) / across;
    const double base = length * s.mu_gap;
    auto depth = [&](double u) { return base + per_lead * (lead_below(s, u + across) - lead_below(s, u)); };
    double cuts[] = {0, s.lead, phase_back(s, across), phase_back(s, across - s.lead)};
    // Four values: insertion sort, without the general sort's machinery.
    for (int c = 1; c < 4; ++c)
        for (int d = c; d > 0 && cuts[d] < cuts[d - 1]; --d) std::swap(cuts[d], cuts[d - 1]);
    // Between the cuts the lead in the window rises, stays, falls and stays: each plateau spans two
    // neighbouring cuts (the last and the first are neighbours across the period's end), whose depths then
    // recur, and a recurring depth reuses its neighbour's exponential.
    double t[5], e[5];
    for (int c = 0; c < 4; ++c) {
        t[c] = depth(cuts[c]);
        if (c > 0 && t[c] == t[c - 1])
            e[c] = e[c - 1];
        else if (c == 3 && t[3] == t[0])
            e[c] = e[0];
        else
            e[c] = std::exp(-t[c]);
    }
    t[4] = t[0], e[4] = e[0];
    double sum = 0;
    for (int c = 0; c < 4; ++c) {
        const double end = c == 3 ? period : cuts[c + 1];
        if (end > cuts[c]) sum += piece_integral(end - cuts[c], t[c], t[c + 1], e[c], e[c + 1]);
    }
    return sum / period;
}

}  // namespace engine
