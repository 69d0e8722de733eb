/*
 * Clears the detector images and spectra, and scores the reference engine's photon through the
 * shared template on exact_history.
 */
#include <cstring>

#include "engine/exact_history.h"
#include "engine/scoring_impl.h"
#include "engine/tallies.h"

namespace engine::tallies {

void clear_tallies() {
    std::memset(detector_image, 0, sizeof detector_image);
    std::memset(spectrum_tally, 0, sizeof spectrum_tally);
}

void score_at_detector() { scoring::score_at_detector(exact_history); }

}  // namespace engine::tallies
