#pragma once

// What happens where a flight ends: photoelectric absorption (with lead fluorescence in the grid build),
// coherent or incoherent scattering. The physics is interactions_impl.h, over a history context:
//   interact(h, code, u)  the interaction in the cell of material `code`, chosen by u, the flight's second
//                         deviate; false when the history has ended, true when the photon flies on with a
//                         new energy and direction.
namespace engine::interactions {

inline constexpr float pi = 3.141592f;
inline constexpr float electron_rest_energy = 511.0f;  // keV
inline constexpr float hc = 12.4f;                      // keV Angstrom

// The polar scattering angle sampled, before the new direction is formed.
struct ScatteringAngle {
    float cos_angle;
    float sin_angle;
};

// The samplers on the reference engine's context, for their statistical tests.
ScatteringAngle sample_incoherent_angle(int m, float e);
ScatteringAngle sample_coherent_angle(int m, float e);

// A direction drawn uniformly over the sphere (azimuth, then cos theta), for fluorescence photons.
void emit_isotropically();

}  // namespace engine::interactions
