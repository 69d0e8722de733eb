#pragma once

#include <cmath>
#include <cstdint>

#include "engine/build_switch.h"
#include "engine/direct_sampling_impl.h"
#include "engine/history_events.h"
#include "engine/interactions.h"
#include "engine/materials.h"
#include "engine/scattering_factors_impl.h"

// The interactions over a history context (see exact_history.h): photoelectric absorption (with lead
// fluorescence in the grid build), coherent and incoherent scattering.
namespace engine::interactions {

// Lead's edges and fluorescence (keV) and the probabilities of the shells and their lines.
constexpr float lead_l3_edge = 13.035f;
constexpr float lead_k_edge = 88.005f;
constexpr float k_shell_share = 0.788f;
constexpr float k_fluorescence_yield = 0.96f;
constexpr float k_alpha_share = 0.797f;
constexpr float l_emission_share = 0.35f;
constexpr float k_alpha_energy = 74.159f;
constexpr float k_beta_energy = 85.37f;
constexpr float l_energy = 10.862f;
constexpr std::uint8_t lead_code = 5;

// An azimuth uniform over a full turn.
template <class History>
Azimuth draw_azimuth(History& h) {
    if constexpr (SamplesDirectly<History>) return draw_azimuth_directly(h);
    float psi = h.draw_uniform() * pi * 2;
    return {std::cos(psi), std::sin(psi)};
}

// Adds the scattering angle to the old direction with an azimuth drawn uniformly over a full turn.
template <class History>
void turn_direction(History& h, ScatteringAngle angle) {
    const auto [cos_psi, sin_psi] = draw_azimuth(h);
    float cos_new = h.cos_theta * angle.cos_angle + h.sin_theta * angle.sin_angle * cos_psi;
    // Rounding can carry the cosine just past +-1, where the sine would be the root of a negative number.
    if (cos_new > 1) cos_new = 1;
    if (cos_new < -1) cos_new = -1;
    float sin_new = std::sqrt(1 - cos_new * cos_new);
    if (sin_new == 0) {
        h.sin_phi = 0;
        h.cos_phi = 1;
    } else {
        // A and B are the sine and cosine of the change of azimuth.
        float a = angle.sin_angle * sin_psi / sin_new;
        if (h.sin_theta == 0) {
            h.sin_phi = sin_psi;
            h.cos_phi = -cos_psi;
        } else {
            float b = (angle.cos_angle - cos_new * h.cos_theta) / (sin_new * h.sin_theta);
            float new_sin_phi = b * h.sin_phi + a * h.cos_phi;
            float new_cos_phi = b * h.cos_phi - a * h.sin_phi;
            h.sin_phi = new_sin_phi;
            h.cos_phi = new_cos_phi;
        }
    }
    h.cos_theta = cos_new;
    h.sin_theta = sin_new;
}

// A direction drawn uniformly over the sphere, for fluorescence photons.
template <class History>
void emit_isotropically(History& h) {
    // Uniform in cos theta over [-1, 1] and in the azimuth: equal photons per solid angle. A polar angle
    // uniform in itself would crowd them toward the poles.
    float alpha = h.draw_uniform() * pi * 2;
    float c = 1 - 2 * h.draw_uniform();
    h.cos_phi = std::cos(alpha);
    h.sin_phi = std::sin(alpha);
    h.cos_theta = c;
    h.sin_theta = std::sqrt(1 - c * c);
}

// Lead fluorescence after a photoelectric absorption; returns false when nothing is emitted.
template <class History>
bool emit_lead_fluorescence(History& h) {
    float e = h.photon_energy;
    if (e < lead_l3_edge) return false;
    float u1 = h.draw_uniform();
    float u2 = h.draw_uniform();
    float emitted;
    if (e >= lead_k_edge && u1 <= k_shell_share) {
        if (u2 > k_fluorescence_yield) return false;
        emitted = h.draw_uniform() <= k_alpha_share ? k_alpha_energy : k_beta_energy;
    } else {
        // The same deviate chose the shell, so above the K edge no L photon is emitted.
        if (u1 > l_emission_share) return false;
        emitted = l_energy;
    }
    emit_isotropically(h);
    h.photon_energy = emitted;
    h.scatter_class = 2;
    h.note_fluorescence();
    return true;
}

template <class History>
bool absorb(History& h, int code) {
    if constexpr (grid_build) {
        if (code == lead_code) return emit_lead_fluorescence(h);
    }
    return false;
}

template <class History>
ScatteringAngle sample_incoherent_angle(History& h, int m, float e) {
    // Kahn's rejection method for the Klein-Nishina distribution, then a rejection on S(x)/S_max.
    float a = electron_rest_energy / e;
    float b = (a + 2) / (9 * a + 2);
    for (;;) {
        float u1 = h.draw_uniform();
        float u2 = h.draw_uniform();
        float u3 = h.draw_uniform();
        float eta;
        if (!kahn_accepts(a, b, u1, u2, u3, eta)) continue;

        float c = 1 - a * (eta - 1);
        float theta;
        if (c == 0) {
            theta = pi / 2;
        } else if (c <= -1) {
            // The arctangent would give -0 here and turn a backscatter into a forward one.
            theta = pi;
        } else {
            if (c > 1) c = 1;
            theta = std::atan(std::sqrt(1 - c * c) / c);
            if (theta < 0) theta = theta + pi;
        }
        float x = std::sin(theta / 2) * e / hc;
        if (x < 10.0f) {
            float s = materials::incoherent_function(m, x);
            if (s / materials::incoh_max[m] < h.draw_uniform()) continue;
        }
        return {std::cos(theta), std::sin(theta)};
    }
}

template <class History>
ScatteringAngle sample_coherent_angle(History& h, int m, float e) {
    // Momentum transfer from the form-factor table, then the Thomson factor (1 + cos^2)/2 as a rejection.
    for (;;) {
        float x = materials::sample_coherent_x(m, h.draw_uniform());
        float s = x * hc / e;  // sin(theta/2)
        if (s > 1) continue;
        float c = 1 - 2 * (s * s);
        if (2 * h.draw_uniform() > 1 + c * c) continue;
        if (c > 1) c = 1;
        return {c, std::sqrt(1 - c * c)};
    }
}

template <class History>
void scatter_incoherent(History& h, int m) {
    float e = h.photon_energy;
    ScatteringAngle angle;
    if constexpr (SamplesDirectly<History>)
        angle = sample_incoherent_directly(h, m, e);
    else
        angle = sample_incoherent_angle(h, m, e);
    turn_direction(h, angle);
    h.photon_energy = e / (1 + (e / electron_rest_energy) * (1 - angle.cos_angle));
    h.scatter_class = 2;
}

template <class History>
void scatter_coherent(History& h, int m) {
    ScatteringAngle angle;
    if constexpr (SamplesDirectly<History>)
        angle = sample_coherent_directly(h, m, h.photon_energy);
    else
        angle = sample_coherent_angle(h, m, h.photon_energy);
    turn_direction(h, angle);
    h.scatter_class = 2;
}

template <class History>
bool interact(History& h, int code, float u) {
    int m = materials::base_material_of_code(code);
    const float energy = h.photon_energy;
    if (u < h.photo_fraction[m]) {
        h.note_interaction(Interaction::Photoelectric, code, energy);
        return absorb(h, code);
    }
    if (u < h.photo_coh_fraction[m]) {
        scatter_coherent(h, m);
        h.note_interaction(Interaction::Coherent, code, energy);
    } else {
        scatter_incoherent(h, m);
        h.note_interaction(Interaction::Incoherent, code, energy);
    }
    return true;
}

}  // namespace engine::interactions
