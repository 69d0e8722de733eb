#pragma once

#include <cmath>

#include "engine/interactions.h"
#include "engine/materials.h"
#include "engine/scattering_factors_impl.h"

// The scattering samplers of a context that need not keep the reference engine's order of deviates (the
// parallel engine's): the same distributions, drawn without trigonometric calls and without the redraws a
// better inverse avoids. A context chooses them with `static constexpr bool samples_directly = true`, and
// gives, besides draw_uniform(), std::pair<float, float> draw_uniform_pair(): two independent deviates as
// draw_uniform gives them, for the price of one where its generator allows.
namespace engine::interactions {

template <class History>
concept SamplesDirectly = requires {
    requires History::samples_directly;
};

// The cosine and sine of an azimuth uniform over a full turn, from a point uniform in the unit disc
// (4/pi pairs of deviates on average): no cosine or sine is called.
struct Azimuth {
    float cos_psi;
    float sin_psi;
};

template <class History>
Azimuth draw_azimuth_directly(History& h) {
    for (;;) {
        auto [u, v] = h.draw_uniform_pair();
        u = 2 * u - 1;
        v = 2 * v - 1;
        const float r2 = u * u + v * v;
        // Near the centre the direction of the point is too coarse for a direction; it is drawn again.
        if (r2 > 1 || r2 < 0x1p-20f) continue;
        return {(u * u - v * v) / r2, 2 * u * v / r2};
    }
}

// One trial of Kahn's method for the Klein-Nishina distribution: from three deviates, eta = 1 + a (1 -
// cos theta) with a = mc^2 / E, b = (a + 2) / (9a + 2), and whether the trial is kept.
inline bool kahn_accepts(float a, float b, float u1, float u2, float u3, float& eta) {
    if (u1 <= b) {
        eta = 1 + (2 / a) * u2;
        return 4 * (1 / eta - 1 / (eta * eta)) > u3;
    }
    eta = (a + 2) / (a + 2 * (1 - u2));
    const float t = 1 + a - a * eta;
    return 0.5f * (t * t + 1 / eta) > u3;
}

// Kahn's method for the Klein-Nishina distribution and the rejection on S(x)/S_max, as the reference
// engine samples them, with the angle kept as its cosine: sin(theta/2) and sin(theta) are roots.
template <class History>
ScatteringAngle sample_incoherent_directly(History& h, int m, float e) {
    const float a = electron_rest_energy / e;
    const float b = (a + 2) / (9 * a + 2);
    for (;;) {
        const auto [u1, u2] = h.draw_uniform_pair();
        // The second of this pair is drawn whether or not the S test asks for it.
        const auto [u3, u4] = h.draw_uniform_pair();
        float eta;
        if (!kahn_accepts(a, b, u1, u2, u3, eta)) continue;
        float c = 1 - a * (eta - 1);
        c = c > 1 ? 1 : c < -1 ? -1 : c;  // rounding can carry it past +-1
        const float x = std::sqrt(0.5f * (1 - c)) * e / hc;
        if (x < 10.0f && materials::incoherent_function(m, x) < u4 * materials::incoh_max[m]) continue;
        return {c, std::sqrt(1 - c * c)};
    }
}

// The momentum transfer from the form-factor table cut at the energy's largest one, x = E / hc
// (sin(theta/2) = 1), so that no draw lands beyond it; then the Thomson factor (1 + cos^2)/2 as a rejection,
// which accepts at least every second draw.
template <class History>
ScatteringAngle sample_coherent_directly(History& h, int m, float e) {
    const float cut = materials::coherent_cdf_at(m, e / hc);
    for (;;) {
        const auto [u1, u2] = h.draw_uniform_pair();
        float s = materials::coherent_x_at(m, cut * u1) * hc / e;
        if (s > 1) s = 1;  // the cut by rounding
        const float c = 1 - 2 * (s * s);
        if (2 * u2 > 1 + c * c) continue;
        return {c, std::sqrt(1 - c * c)};
    }
}

}  // namespace engine::interactions
