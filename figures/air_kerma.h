#pragma once

#include <filesystem>
#include <optional>

#include "results/result_data.h"
#include "results/run_geometry.h"
#include "spectrum/energy_grid.h"

// The entrance air kerma: the energy the beam would give to a small mass of air at the phantom's entrance
// surface, with no phantom behind it (free in air), from the emitted spectrum and the field.
namespace figures {

// keV per gram in gray (J/kg).
inline constexpr double kGrayPerKevPerGram = 1.602176634e-16 * 1000;

// The side of the square field where the beam enters the phantom (cm), smaller than the field by the
// divergence from the plane at `depth` back to the entrance, `sid` cm from the focus (the fixed geometry's
// 10000 cm, or the run's own), and never wider than the phantom's 40 cm. The kerma over this area follows
// the inverse-square law: the same photons cross a square that grows with the distance from the focus.
double EntranceFieldSide(double field_size, double depth, double sid);

// The depth of the plane in which the engines define the field (the detector plane), cm: the phantom's
// (the water slab's thickness, 20 cm for the others), or with the grid the grid's lower surface,
// thickness + 0.16 cm; an air gap further.
double FieldPlaneDepth(int phantom_type, double thickness, bool grid, double air_gap);

// Mass energy-absorption coefficients of air, cm²/g, per 0.5 keV bin: the fifth field of the spectrum
// generator's "Mus-shadowbench.dat". A missing or malformed file is a platform::InputError.
tubegen::BinArray ReadAirAbsorption(const std::filesystem::path& attenuation_file);

// The entrance air kerma per history in keV/g: Σ wₙ·Eₙ·(µen/ρ)ₙ / A, wₙ the share of bin n in the emitted
// spectrum (the result's incident column), A the field's area at the entrance (cm²). Nothing for a run
// that emitted nothing.
std::optional<double> AirKermaPerHistory(const frontend::SpectrumArray& spectrum,
                                         const tubegen::BinArray& mu_en, double entrance_side);

}  // namespace figures
