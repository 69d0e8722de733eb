#pragma once

#include "engine/tallies.h"

// Detector scoring over a history context (see exact_history.h).
namespace engine::scoring {

// Pixel index of a detector coordinate, or 0 when the point lies off the image. Pixel i holds
// 0.2 (i - 1) <= x < 0.2 i, so the 200 pixels cover the phantom's 0 to 40 cm and the beam axis at 20 cm
// falls between pixels 100 and 101. Anything not a number lies off the image.
inline int pixel_index(float coordinate) {
    float scaled = 5.0f * coordinate;
    if (!(scaled >= 0.0f && scaled < static_cast<float>(tallies::image_pixels))) return 0;
    return static_cast<int>(scaled) + 1;
}

// Carries the photon in a straight line to the detector plane and scores it in the history's tallies; the
// history then ends.
template <class History>
void score_at_detector(History& h) {
    // A photon heading back or along the plane can never reach it.
    if (!(h.cos_theta > 0)) return;
    float xd = h.photon_x;
    float zd = h.photon_z;
    if (h.cos_theta != 1.0f) {
        float t = (h.detector_depth() - h.photon_y) / h.cos_theta;
        xd = t * h.cos_phi * h.sin_theta + h.photon_x;
        zd = t * h.sin_phi * h.sin_theta + h.photon_z;
    }
    int i = pixel_index(xd);
    int j = pixel_index(zd);
    if (i == 0 || j == 0) return;
    h.score(h.scatter_class, i, j, h.photon_energy, static_cast<int>(2.0f * h.photon_energy));
}

}  // namespace engine::scoring
