#pragma once

#include "engine/parallel/expected_detector.h"
#include "engine/parallel/history_stream.h"
#include "engine/photon.h"

// The expected value of a photon's first scattering in the grid, scored at the event before it (its
// emission, or a scattering in the phantom) instead of when the photon happens to scatter there. A
// scattering a millimetre above the detector brings nearly the whole photon to the pixel below it, so
// scored only when it happens it would keep an analogue detector's noise. Forced along the photon's own
// line instead: the point where it interacts in the strips, drawn given that it does (weight: the
// probability that it does); the scattering's share of the interactions there (photoelectric absorption
// and its lead X-rays stay with the photon that flies on); the scattering drawn from the samplers the
// transport uses; and the scattered photon's transmission through the rest of the strips, along its own
// direction and its turns about the photon's (the context scores them). A line that
// seldom reaches the strips is forced by Russian roulette, so that the forcings pay for what they bring.
namespace engine {

// One forced scattering: the scattered photon's line from the point in the strips, its energy, and its
// weight (photons) before its way on to the detector; weight 0 when nothing.
struct ForcedScattering {
    Ray line{};
    float energy = 0;
    double weight = 0;
};

// The forced first grid scattering of photon `p` on its current line, whose way into the grid its trace to
// the detector gave, drawn from `stream`, which the photon itself never draws from, so that its path stays
// the analogue one.
ForcedScattering force_grid_scattering(const photon::PhotonState& p, const GridWay& way,
                                       HistoryStream& stream, CodeAttenuation& attenuation);

}  // namespace engine
