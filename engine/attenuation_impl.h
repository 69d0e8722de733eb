#pragma once

#include <algorithm>
#include <cmath>

#include "engine/build_switch.h"
#include "engine/materials.h"
#include "engine/photon.h"

// The attenuation data of a flight over a history context: formed per energy, reused while the energy
// stays, and kept for the emission energy of the bin.
namespace engine::tracking::walk {

constexpr int water = 1, bone = 2;  // base materials
constexpr int bone_code = 4;        // the one phantom code not made of water

// The total coefficient of base material m and its two cumulative fractions, at the photon's energy.
template <class History>
float form_material_attenuation(History& h, int m, float log_e) {
    materials::ProcessCoefficients c = materials::attenuation_at(m, h.photon_energy, log_e);
    float total = c.photoelectric + c.incoherent + c.coherent;
    h.photo_fraction[m] = c.photoelectric / total;
    h.photo_coh_fraction[m] = (c.photoelectric + c.coherent) / total;
    return total;
}

// Base materials first..last at the photon's energy: their totals into `total`, their fractions into h. A
// context that keeps a table of its own (the parallel engine's) looks them up there.
template <class History>
void form_materials(History& h, int first, int last, float* total) {
    if constexpr (requires { h.tabulated_attenuation(first, h.photon_energy).total; }) {
        for (int m = first; m <= last; ++m) {
            const auto c = h.tabulated_attenuation(m, h.photon_energy);
            total[m] = c.total;
            h.photo_fraction[m] = c.photo_fraction;
            h.photo_coh_fraction[m] = c.photo_coh_fraction;
        }
    } else {
        const float log_e = std::log(h.photon_energy);
        for (int m = first; m <= last; ++m) total[m] = form_material_attenuation(h, m, log_e);
    }
}

// Codes first..last from the totals of their base materials.
template <class History>
void form_code_attenuation(History& h, const float* total, int first, int last) {
    for (int q = first; q <= last; ++q)
        h.mu_by_code[q] = total[materials::base_material_of_code(q)] * materials::code_density[q];
}

// Base materials first_material..last_material and the codes first..last made of them, with their cm of
// water per cm: water's data must be formed for the energy already.
template <class History>
void form_attenuation_beside_water(History& h, int first_material, int last_material, int first, int last) {
    float total[5] = {};
    form_materials(h, first_material, last_material, total);
    form_code_attenuation(h, total, first, last);
    for (int q = first; q <= last; ++q) h.ratio_by_code[q] = h.mu_by_code[q] / h.mu_w;
}

// Bone's data at the photon's energy, for a flight that meets a bone cell.
template <class History>
void use_bone_attenuation(History& h) {
    if (h.photon_energy == h.bone_attenuation_energy) return;
    h.bone_attenuation_energy = h.photon_energy;
    form_attenuation_beside_water(h, bone, bone, bone_code, bone_code);
}

// The grid's lead and aluminium at the current energy; the phantom's data must be formed for it already.
template <class History>
void set_grid_attenuation(History& h) {
    if constexpr (grid_build) {
        if (h.photon_energy == h.grid_attenuation_energy) return;
        h.grid_attenuation_energy = h.photon_energy;
        form_attenuation_beside_water(h, 3, 4, 5, 6);
    }
}

template <class History>
bool in_grid_layer(const History& h) {
    if constexpr (grid_build) return h.in_grid == 1;
    return false;
}

// The per-flight attenuation data for the current photon energy (the grid's too while in the grid).
template <class History>
void set_flight_attenuation(History& h) {
    // The data depend on the energy alone: most flights start at the energy of the flight before (every
    // photon of a bin starts at the bin's energy, coherent scattering keeps it), so they are reused.
    if (h.photon_energy != h.attenuation_energy) {
        h.attenuation_energy = h.photon_energy;
        float total[5] = {};
        form_materials(h, water, water, total);
        form_code_attenuation(h, total, 1, bone_code - 1);
        h.mu_w = h.mu_by_code[2];
        for (int q = 1; q < bone_code; ++q) h.ratio_by_code[q] = h.mu_by_code[q] / h.mu_w;
    }
    if (in_grid_layer(h)) set_grid_attenuation(h);
}

inline void save_flight_attenuation(const photon::PhotonState& p, photon::FlightAttenuation& saved) {
    saved.energy = p.attenuation_energy;
    saved.bone_energy = p.bone_attenuation_energy;
    saved.grid_energy = p.grid_attenuation_energy;
    std::copy(p.photo_fraction, p.photo_fraction + 5, saved.photo_fraction);
    std::copy(p.photo_coh_fraction, p.photo_coh_fraction + 5, saved.photo_coh_fraction);
    std::copy(p.mu_by_code, p.mu_by_code + 7, saved.mu_by_code);
    std::copy(p.ratio_by_code, p.ratio_by_code + 7, saved.ratio_by_code);
}

inline void restore_flight_attenuation(photon::PhotonState& p, const photon::FlightAttenuation& saved) {
    p.attenuation_energy = saved.energy;
    p.bone_attenuation_energy = saved.bone_energy;
    p.grid_attenuation_energy = saved.grid_energy;
    std::copy(saved.photo_fraction, saved.photo_fraction + 5, p.photo_fraction);
    std::copy(saved.photo_coh_fraction, saved.photo_coh_fraction + 5, p.photo_coh_fraction);
    std::copy(saved.mu_by_code, saved.mu_by_code + 7, p.mu_by_code);
    std::copy(saved.ratio_by_code, saved.ratio_by_code + 7, p.ratio_by_code);
    p.mu_w = p.mu_by_code[2];
}

// The attenuation data of the emission energy: formed once per bin and restored for each history. Bone's
// and the grid's are formed with them, as most photons of a bin cross the phantom unscattered.
template <class History>
void use_emission_attenuation(History& h) {
    bool formed = h.photon_energy == h.attenuation_energy && h.photon_energy == h.bone_attenuation_energy;
    if constexpr (grid_build) formed = formed && h.photon_energy == h.grid_attenuation_energy;
    if (formed) return;
    if (h.photon_energy == h.emission_attenuation.energy) {
        restore_flight_attenuation(h, h.emission_attenuation);
        return;
    }
    set_flight_attenuation(h);
    use_bone_attenuation(h);
    set_grid_attenuation(h);
    save_flight_attenuation(h, h.emission_attenuation);
}

}  // namespace engine::tracking::walk
