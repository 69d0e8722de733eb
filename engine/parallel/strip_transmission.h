#pragma once

// The transmission through the grid's strips of a line that enters them from above, averaged over where
// across a strip period it enters. Lead strips 0.05 mm wide every 0.25 mm: a line's own transmission
// depends on whether it meets a strip, which 2 mm pixels average over eight whole periods; the photons
// that reach a pixel enter at every phase alike. The mean is that average at once, so the expected-value
// detector does not carry the noise of which phase each traced line happened to have (the grid's
// transmission as a function of the angle alone, as analytic grid models give it).
namespace engine {

// The strips of one period: lead first, then the gap, widths in cm and attenuation coefficients in 1/cm.
struct StripPeriod {
    double lead, gap;
    double mu_lead, mu_gap;
};

// exp(-tau) averaged over the entry phase, for a line `length` cm long through the strips that moves
// `across` cm across them (|dx| times the length) on its way, fewer than two periods.
double mean_strip_transmission(const StripPeriod& strips, double length, double across);

}  // namespace engine
