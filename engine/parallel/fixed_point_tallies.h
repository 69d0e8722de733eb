#pragma once

#include <cstdint>
#include <vector>

// The tallies of one worker of the parallel engine, as integers: energies in units of 2^-21 keV, in which
// every 32-bit energy of 4 keV or more is a whole number, and photon counts in units of 2^-21 photons, so
// that the expected-value detector's fractional photons count too while whole photons stay exact. Integer
// sums are exact, so the merged tallies do not depend on how the histories were shared among the workers.
namespace engine {

class FixedPointTallies {
  public:
    static constexpr double energy_unit = 0x1p-21;  // keV
    static constexpr double count_unit = 0x1p-21;   // photons

    FixedPointTallies();

    // A photon of component k (1 primary, 2 scattered) with `energy` keV on pixel (i, j), in bin n, of
    // `weight` photons (1 for an analogue photon, its probability of arriving for the expected value).
    void score(int k, int i, int j, float energy, int n, double weight);

    // Adds another worker's tallies.
    void add(const FixedPointTallies& other);

    // Writes the sums into the reference engine's 32-bit tallies (components 1 and 2), for the result file.
    void store_in_result_tallies() const;

  private:
    static int image_index(int k, int i, int j);
    static int count_index(int k, int n);

    std::vector<std::int64_t> image_;   // (k, i, j)
    std::vector<std::int64_t> counts_;  // (k, n)
};

}  // namespace engine
