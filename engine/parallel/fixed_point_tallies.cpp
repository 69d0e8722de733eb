#include "engine/parallel/fixed_point_tallies.h"

#include <cmath>

#include "engine/tallies.h"

namespace engine {
namespace {

constexpr int side = tallies::image_pixels + 1;
constexpr int bin_slots = tallies::bins + 1;

}  // namespace

FixedPointTallies::FixedPointTallies() : image_(2 * side * side), counts_(2 * bin_slots) {}

int FixedPointTallies::image_index(int k, int i, int j) {
    return ((k - 1) * side + i) * side + j;
}

int FixedPointTallies::count_index(int k, int n) {
    return (k - 1) * bin_slots + n;
}

void FixedPointTallies::score(int k, int i, int j, float energy, int n, double weight) {
    // Exact for a whole photon: every energy above the cut-off is a whole number of units (llrint is one
    // instruction). A fraction of a photon is rounded to the units.
    image_[image_index(k, i, j)] += std::llrint(static_cast<double>(energy) * weight / energy_unit);
    counts_[count_index(k, n)] += std::llrint(weight / count_unit);
}

void FixedPointTallies::add(const FixedPointTallies& other) {
    for (std::size_t p = 0; p < image_.size(); ++p) image_[p] += other.image_[p];
    for (std::size_t p = 0; p < counts_.size(); ++p) counts_[p] += other.counts_[p];
}

void FixedPointTallies::store_in_result_tallies() const {
    for (int k = 1; k <= 2; ++k) {
        for (int i = 1; i <= tallies::image_pixels; ++i)
            for (int j = 1; j <= tallies::image_pixels; ++j)
                tallies::detector_image[k][i][j] =
                    static_cast<float>(static_cast<double>(image_[image_index(k, i, j)]) * energy_unit);
        for (int n = 1; n <= tallies::bins; ++n)
            tallies::spectrum_tally[k][n] =
                static_cast<float>(static_cast<double>(counts_[count_index(k, n)]) * count_unit);
    }
}

}  // namespace engine
