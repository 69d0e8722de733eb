#include "engine/parallel/attenuation_table.h"

#include <bit>
#include <cmath>

#include "engine/materials.h"

namespace engine {
namespace {

// Every photon of a run lies at or below the highest bin's energy.
constexpr float highest_energy = 150.0f;

float point_energy(std::uint32_t point_bits, int fraction_bits) {
    return std::bit_cast<float>(point_bits << fraction_bits);
}

}  // namespace

MaterialAttenuation AttenuationTable::computed(int m, float e) {
    const materials::ProcessCoefficients c = materials::attenuation_at(m, e, std::log(e));
    const float total = c.photoelectric + c.incoherent + c.coherent;
    return {total, c.photoelectric / total, (c.photoelectric + c.coherent) / total};
}

bool AttenuationTable::straight_enough(int m, std::uint32_t cell) const {
    // Largest miss allowed at the middle of a cell: a little above the 2.3 x 10^-5 of E^-3.
    constexpr double allowed = 2.5e-5;
    const float middle = point_energy(((first_point_bits + cell) << 1) + 1, fraction_bits - 1);
    const MaterialAttenuation exact = computed(m, middle);
    const MaterialAttenuation line = at(m, middle);
    const double misses[3] = {line.total / exact.total, line.photo_fraction / exact.photo_fraction,
                              line.photo_coh_fraction / exact.photo_coh_fraction};
    for (double ratio : misses)
        if (!(std::abs(ratio - 1) <= allowed)) return false;
    return true;
}

void AttenuationTable::build() {
    cells_ = (std::bit_cast<std::uint32_t>(highest_energy) >> fraction_bits) - first_point_bits + 1;
    for (int m = 1; m <= materials::material_count; ++m) {
        points_[m].resize(cells_ + 1);
        exact_cell_[m].assign(cells_, 0);
        for (std::uint32_t p = 0; p <= cells_; ++p)
            points_[m][p] = computed(m, point_energy(first_point_bits + p, fraction_bits));
        // Where the data bend more than a power law E^-3 does (between close edges), the straight line
        // misses most in the middle of the cell.
        for (std::uint32_t cell = 0; cell < cells_; ++cell)
            if (!straight_enough(m, cell)) exact_cell_[m][cell] = 1;
        // A record inside a cell, or at its upper end (an edge there changes the values above it), breaks
        // the straight line between the cell's points.
        for (int r = 1; r <= materials::mix_points[m]; ++r) {
            const float e = materials::mix_energy[m][r];
            const std::uint32_t bits = std::bit_cast<std::uint32_t>(e);
            std::uint32_t cell = (bits >> fraction_bits) - first_point_bits;
            if ((bits & fraction_mask) == 0) --cell;  // on a grid point: the cell below ends there
            if (cell < cells_) exact_cell_[m][cell] = 1;
        }
    }
}

}  // namespace engine
