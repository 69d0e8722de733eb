#pragma once

#include <cstdint>

// The photon being followed, the tracker's view of the cells it walks, and the attenuation data of the
// current flight: everything a history changes besides the tallies. The physics takes it as part of a
// history context (see exact_history.h), so that each worker of the parallel engine follows its own photon.
namespace engine::photon {

// The attenuation data of one energy, kept for the emission energy of the bin being run, where every
// history starts again.
struct FlightAttenuation {
    float energy = -1.0f;
    float bone_energy = -1.0f;
    float grid_energy = -1.0f;
    float photo_fraction[5];
    float photo_coh_fraction[5];
    float mu_by_code[7];
    float ratio_by_code[7];
};

struct PhotonState {
    float photon_energy;                 // keV
    float photon_x, photon_y, photon_z;  // cm; y is the depth along the beam
    // Direction: polar angle to +y and azimuth in the x-z plane from +x toward +z; the unit vector is
    // (sin_theta cos_phi, cos_theta, sin_theta sin_phi), with sin_theta >= 0.
    float cos_theta, sin_theta, cos_phi, sin_phi;
    std::int32_t cur_ix, cur_iz, cur_iy;  // cell being crossed (column, plane, layer)
    float path_left;                      // remaining flight, cm of water
    std::int32_t scatter_class;           // 1 never scattered, 2 scattered or fluorescence
    std::int32_t in_grid;                 // grid build: 1 once in the grid layer

    // Tracker tables: the phantom's cells, or the grid's strips once the photon is in the grid.
    const float* track_col_bound;    // running sums of the column (or strip) widths, index 0 = 0
    std::int32_t track_col_count;
    const float* track_plane_bound;  // running sums of the plane widths
    std::int32_t track_plane_count;
    std::int32_t track_layer_count;  // how far the depth boundaries are used

    // Per-flight attenuation data at photon_energy. Water's (codes 1 to 3) are formed for every flight;
    // bone's only once the photon meets a bone cell, and the grid's lead and aluminium only once it is in
    // the grid.
    float attenuation_energy = -1.0f;       // the energy water's data were formed for
    float bone_attenuation_energy = -1.0f;  // the energy bone's data were formed for
    float grid_attenuation_energy = -1.0f;  // the energy the grid's data were formed for
    float photo_fraction[5];      // (m): photoelectric share of the total
    float photo_coh_fraction[5];  // (m): photoelectric plus coherent share
    float mu_by_code[7];          // (code): linear attenuation coefficient, 1/cm
    float mu_w;                   // mu_by_code(2), water
    float ratio_by_code[7];       // (code): mu_by_code(code) / mu_w, the cm of water per cm

    FlightAttenuation emission_attenuation;

    // Loading new data makes every kept attenuation stale.
    void forget_flight_attenuation() {
        attenuation_energy = bone_attenuation_energy = grid_attenuation_energy = -1.0f;
        emission_attenuation.energy = emission_attenuation.bone_energy = emission_attenuation.grid_energy = -1.0f;
    }
};

}  // namespace engine::photon
