#include "figures/air_kerma.h"

#include <algorithm>

#include "spectrum/attenuation_table.h"

namespace figures {

double EntranceFieldSide(double field_size, double depth) {
    return std::min(field_size * (kSourceDistance - depth) / kSourceDistance, 40.0);
}

double FieldPlaneDepth(int phantom_type, double thickness, bool grid) {
    if (grid) return thickness + 0.16;
    return phantom_type == 1 ? thickness : 20.0;
}

tubegen::BinArray ReadAirAbsorption(const std::filesystem::path& attenuation_file) {
    return tubegen::LoadAttenuationTable(attenuation_file).MuenAir;
}

std::optional<double> AirKermaPerHistory(const frontend::SpectrumArray& spectrum,
                                         const tubegen::BinArray& mu_en, double entrance_side) {
    double photons = 0, kerma_photons = 0;
    for (int n = 1; n <= frontend::kBins; ++n) {
        photons += spectrum[0][n];
        kerma_photons += spectrum[0][n] * tubegen::BinEnergy(n) * mu_en[static_cast<std::size_t>(n)];
    }
    if (photons <= 0 || entrance_side <= 0) return std::nullopt;
    return kerma_photons / photons / (entrance_side * entrance_side);
}

}  // namespace figures
