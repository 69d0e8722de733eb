#include "engine/parallel/forced_grid_scattering.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/interactions_impl.h"
#include "engine/parallel/attenuation_table.h"

namespace engine {
namespace {

// The part of a photon the scattering samplers read and change, drawing from a stream of its own.
struct ScatteredCopy {
    HistoryStream& stream;
    float photon_energy;
    float cos_theta, sin_theta, cos_phi, sin_phi;
    int scatter_class = 2;

    static constexpr bool samples_directly = true;
    float draw_uniform() { return stream.draw_uniform(); }
    std::pair<float, float> draw_uniform_pair() { return stream.draw_uniform_pair(); }
};

// A line that reaches the strips with a smaller probability than this (from deep in the phantom, or at the
// emission behind 20 cm of water) is forced by Russian roulette: with probability reach / sure_reach,
// and then with its weight divided by that. What it brings is small, and the forcing's cost is not.
constexpr double sure_reach = 0.3;

}  // namespace

ForcedScattering force_grid_scattering(const photon::PhotonState& p, const GridWay& way,
                                       HistoryStream& stream, CodeAttenuation& attenuation) {
    if (!(way.before < std::numeric_limits<double>::infinity())) return {};
    const double kept = std::min(1.0, way.reach / sure_reach);
    // A 53-bit deviate, so that even the least probable line is kept with its probability.
    if (kept < 1 && !(stream.draw_open_uniform() < kept)) return {};
    const GridCollision at =
        grid_collision(ray_of(p), way, p.photon_energy, stream.draw_open_uniform(), attenuation);
    if (!(at.probability > 0)) return {};
    const int m = materials::base_material_of_code(at.code);
    const MaterialAttenuation shares = attenuation_table.at(m, p.photon_energy);
    const float scatters = 1 - shares.photo_fraction;
    if (!(scatters > 0)) return {};

    ScatteredCopy copy{stream, p.photon_energy, p.cos_theta, p.sin_theta, p.cos_phi, p.sin_phi};
    // Coherent or incoherent by their shares of the scattering.
    if (stream.draw_uniform() * scatters < shares.photo_coh_fraction - shares.photo_fraction)
        interactions::scatter_coherent(copy, m);
    else
        interactions::scatter_incoherent(copy, m);

    const Ray line{at.x,           at.y,
                   at.z,           static_cast<double>(copy.sin_theta) * copy.cos_phi,
                   copy.cos_theta, static_cast<double>(copy.sin_theta) * copy.sin_phi};
    return {line, copy.photon_energy, at.probability * scatters / kept};
}

}  // namespace engine
