/*
 * Derives the entrance field's side and the field plane's depth from the run geometry, reads air's
 * energy-absorption coefficients, and combines them with the emitted spectrum into a
 * spectrum-weighted kerma per history over the entrance area.
 */
#include "figures/air_kerma.h"

#include <algorithm>

#include "spectrum/attenuation_table.h"

namespace figures {

double EntranceFieldSide(double field_size, double depth, double sid) {
    // Example: a 30 cm field defined at depth 20 with sid 100 gives 30·80/100 = 24 cm; a larger
    // result is capped at 40.
    return std::min(field_size * (sid - depth) / sid, 40.0);
}

double FieldPlaneDepth(int phantom_type, double thickness, bool grid, double air_gap) {
    if (grid) return thickness + frontend::kGridHeightCm + air_gap;
    return (phantom_type == 1 ? thickness : 20.0) + air_gap;
}

tubegen::BinArray ReadAirAbsorption(const std::filesystem::path& attenuation_file) {
    return tubegen::LoadAttenuationTable(attenuation_file).MuenAir;
}

std::optional<double> AirKermaPerHistory(const frontend::SpectrumArray& spectrum,
                                         const tubegen::BinArray& mu_en, double entrance_side) {
    double photons = 0, kerma_photons = 0;
    for (int n = 1; n <= frontend::kBins; ++n) {
        photons += spectrum[0][n];
        // Bins are read from 1 to kBins, so index 0 of both arrays is never used.
        kerma_photons += spectrum[0][n] * tubegen::BinEnergy(n) * mu_en[static_cast<std::size_t>(n)];
    }
    if (photons <= 0 || entrance_side <= 0) return std::nullopt;
    return kerma_photons / photons / (entrance_side * entrance_side);
}

}  // namespace figures
