#pragma once

#include <bit>
#include <cstdint>
#include <vector>

// The parallel engine's attenuation data: every base material's total coefficient and its two cumulative
// fractions, tabulated on a fine energy grid once per run, so that a change of energy costs a look-up and
// a linear interpolation instead of a logarithm, three exponentials and a search of the composition data.
//
// The grid points are the 32-bit reals whose lowest 15 bits are zero: 256 points per octave, each cell
// under 0.4 % wide, so the index and the position within the cell are the bits of the energy itself.
// Within a cell the coefficients follow their log-log interpolation to 3 x 10^-5 (a test). A cell that holds
// a record of the composition data (an absorption edge, or a kink of the log-log interpolation), one where
// the data bend too hard for a straight line, and an energy outside the table are computed as the reference
// engine computes them.
namespace engine {

struct MaterialAttenuation {
    float total;               // cm2/g
    float photo_fraction;      // photoelectric share of the total
    float photo_coh_fraction;  // photoelectric plus coherent share
};

class AttenuationTable {
  public:
    // Tabulates every base material of the build from the loaded composition data.
    void build();

    MaterialAttenuation at(int m, float e) const {
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(e);
        const std::uint32_t cell = (bits >> fraction_bits) - first_point_bits;
        if (cell >= cells_ || exact_cell_[m][cell]) return computed(m, e);
        const float f = static_cast<float>(bits & fraction_mask) * (1.0f / (fraction_mask + 1));
        const MaterialAttenuation& lo = points_[m][cell];
        const MaterialAttenuation& hi = points_[m][cell + 1];
        return {lo.total + f * (hi.total - lo.total),
                lo.photo_fraction + f * (hi.photo_fraction - lo.photo_fraction),
                lo.photo_coh_fraction + f * (hi.photo_coh_fraction - lo.photo_coh_fraction)};
    }

  private:
    // As the reference engine forms them: log-log interpolation of the composition data.
    static MaterialAttenuation computed(int m, float e);

    // Whether the straight line between the cell's points holds in its middle.
    bool straight_enough(int m, std::uint32_t cell) const;

    static constexpr int fraction_bits =
        15;  // of the 23 of a 32-bit real's mantissa: 8 remain, 256 per octave
    static constexpr std::uint32_t fraction_mask = (1u << fraction_bits) - 1;
    static constexpr std::uint32_t first_point_bits =
        0x3F000000u >> fraction_bits;  // 0.5 keV, the lowest bin

    std::uint32_t cells_ = 0;
    std::vector<MaterialAttenuation> points_[5];  // (m)(cell): its lower grid point; cells_ + 1 points
    std::vector<std::uint8_t> exact_cell_[5];     // (m)(cell): 1 where the table would not hold
};

// The table of the run, built before its workers start.
inline AttenuationTable attenuation_table;

}  // namespace engine
