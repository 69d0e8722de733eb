#pragma once

#include <filesystem>
#include <optional>

#include "results/result_data.h"
#include "spectrum/energy_grid.h"

// The entrance air kerma: the energy the beam would give to a small mass of air at the phantom's entrance
// surface, with no phantom behind it (free in air), from the emitted spectrum and the field.
namespace figures {

// keV per gram in gray (J/kg).
inline constexpr double kGrayPerKevPerGram = 1.602176634e-16 * 1000;

// The engine's focus-to-field distance, cm: the field is defined in the plane it names as the phantom's
// depth (the detector plane), this far from the focus.
inline constexpr double kSourceDistance = 10000.0;

// The side of the square field where the beam enters the phantom (cm), smaller than the field by the
// divergence from the plane at `depth` back to the entrance, and never wider than the phantom's 40 cm.
double EntranceFieldSide(double field_size, double depth);

// The depth of the plane in which the engines define the field, cm: the phantom's (the water slab's
// thickness, 20 cm for the others), or with the grid the grid's lower surface, thickness + 0.16 cm.
double FieldPlaneDepth(int phantom_type, double thickness, bool grid);

// Mass energy-absorption coefficients of air, cm²/g, per 0.5 keV bin: the fifth field of the spectrum
// generator's "Mus-shadowbench.dat". A missing or malformed file is a platform::InputError.
tubegen::BinArray ReadAirAbsorption(const std::filesystem::path& attenuation_file);

// The entrance air kerma per history in keV/g: Σ wₙ·Eₙ·(µen/ρ)ₙ / A, wₙ the share of bin n in the emitted
// spectrum (the result's incident column), A the field's area at the entrance (cm²). Nothing for a run
// that emitted nothing.
std::optional<double> AirKermaPerHistory(const frontend::SpectrumArray& spectrum,
                                         const tubegen::BinArray& mu_en, double entrance_side);

}  // namespace figures
