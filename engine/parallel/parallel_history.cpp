#include "engine/parallel/parallel_history.h"

#include "engine/tracking_impl.h"

namespace engine {

void run_parallel_history(ParallelHistory& h, std::uint32_t seed, int bin, std::uint64_t history) {
    h.stream.start(seed, static_cast<std::uint32_t>(bin), history);
    h.photon_energy = 0.5f * static_cast<float>(bin);
    h.side.start_history(history, h.photon_energy);
    tracking::walk::run_history(h);
    h.side.end_history(h.photon_energy);
}

}  // namespace engine
