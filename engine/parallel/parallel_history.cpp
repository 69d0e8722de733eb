#include "engine/parallel/parallel_history.h"

#include "engine/interactions_impl.h"
#include "engine/materials.h"
#include "engine/parallel/delta_tracking.h"

namespace engine {
namespace {

// A copy of the photon before a scattering, to draw another scattered direction (and energy) from the
// history's own stream.
struct SplitPhoton : photon::PhotonState {
    HistoryStream* stream;
    float draw_uniform() { return stream->draw_uniform(); }
    std::pair<float, float> draw_uniform_pair() { return stream->draw_uniform_pair(); }
    static constexpr bool samples_directly = ParallelHistory::samples_directly;
};

}  // namespace

void ParallelHistory::score_scattered_directions(Interaction kind, int code, float energy_before) {
    const double weight = 1.0 / split_directions;
    score_expected_value(*this, weight);
    SplitPhoton copy;
    copy.stream = &stream;
    const int m = materials::base_material_of_code(code);
    for (int r = 1; r < split_directions; ++r) {
        static_cast<photon::PhotonState&>(copy) = *this;
        copy.photon_energy = energy_before;
        copy.cos_theta = direction_before[0], copy.sin_theta = direction_before[1];
        copy.cos_phi = direction_before[2], copy.sin_phi = direction_before[3];
        if (kind == Interaction::Coherent)
            interactions::scatter_coherent(copy, m);
        else
            interactions::scatter_incoherent(copy, m);
        score_expected_value(copy, weight);
    }
}

void run_parallel_history(ParallelHistory& h, std::uint32_t seed, int bin, std::uint64_t history) {
    h.stream.start(seed, static_cast<std::uint32_t>(bin), history);
    h.photon_energy = 0.5f * static_cast<float>(bin);
    h.side.start_history(history, h.photon_energy);
    tracking::walk::run_history(h);
    h.side.end_history(h.photon_energy);
}

}  // namespace engine
