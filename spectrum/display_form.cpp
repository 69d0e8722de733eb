/*
 * Turns a photon spectrum into the curve for one of three display modes and finds its peak.
 */
#include "spectrum/display_form.h"

namespace tubegen {

DisplayedSpectrum DisplayForm(const BinArray& N, double V, int display_mode, const BinArray& MuenAir) {
    DisplayedSpectrum d;
    d.values = N;
    // At 80 kV this covers bins 2 … 160. Bin 1 and any mode other than 2 or 3 keep N unchanged.
    for (int k = 2; k <= kBins && k <= 2 * V; ++k) {
        if (display_mode == 2) d.values[k] = BinEnergy(k) * MuenAir[k] * N[k];
        if (display_mode == 3) d.values[k] = BinEnergy(k) * N[k];
        if (d.values[k] > d.max) d.max = d.values[k];
    }
    return d;
}

}  // namespace tubegen
