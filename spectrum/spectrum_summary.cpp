/*
 * Reduces a photon spectrum over bins 2 … 2·V, the span FilterSpectrum fills, to its peak, sum and
 * mean energy.
 */
#include "spectrum/spectrum_summary.h"

namespace tubegen {

SpectrumSummary SummarizeSpectrum(const BinArray& N, double V) {
    SpectrumSummary s;
    for (int k = 2; k <= 2 * V; ++k) {
        if (N[k] > s.SpectrumMax) s.SpectrumMax = N[k];
        s.Total = s.Total + N[k];
    }
    return s;
}

double MeanPhotonEnergy(const BinArray& N, double V) {
    double photons = 0;
    double energy = 0;
    for (int k = 2; k <= 2 * V; ++k) {
        photons += N[k];
        energy += BinEnergy(k) * N[k];
    }
    // Without photons there is no mean, so 0 is returned instead of dividing by zero.
    return photons > 0 ? energy / photons : 0;
}

}  // namespace tubegen
