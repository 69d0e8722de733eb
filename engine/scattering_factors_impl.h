#pragma once

#include <cstdint>

#include "engine/materials.h"
#include "engine/table_search.h"

// Lookups in the scattering-factor tables, made at every scattering: defined here so that the compiler
// inlines them into each engine's interactions, whichever files call them.
namespace engine::materials {

// The first grid point from the second on that lies above x, the last one at most.
inline int xfs_interval_searched(float x) {
    return 2 + first_above(xfs_x + 2, xfs_points - 2, x);
}

// Every incoherent scattering asks for S(x) at x below 10: an index of the grid by steps of 1/64, built
// once the grid is read (load_materials), starts the search one or two points short of the answer.
inline constexpr float xfs_index_steps_per_unit = 64;
inline constexpr int xfs_index_steps = 640;
inline std::uint8_t xfs_interval_at_step[xfs_index_steps];

// The answer of xfs_interval_searched: it never decreases with x, and the step's lowest x lies at or below x.
inline int xfs_interval(float x) {
    if (!(x >= 0 && x < xfs_index_steps / xfs_index_steps_per_unit)) return xfs_interval_searched(x);
    int k = xfs_interval_at_step[static_cast<int>(x * xfs_index_steps_per_unit)];
    while (k < xfs_points && xfs_x[k] <= x) ++k;
    return k;
}

// S(m, x) by linear interpolation, for 0 <= x below the last grid point.
inline float incoherent_function(int m, float x) {
    const int k = xfs_interval(x);
    return xfs_incoh[m][k - 1] +
           (x - xfs_x[k - 1]) * (xfs_incoh[m][k] - xfs_incoh[m][k - 1]) / (xfs_x[k] - xfs_x[k - 1]);
}

// Material m's coherent cumulative table read both ways, linearly between its points: the momentum
// transfer where it reaches r (0 <= r <= coh_cdf_last), and its value at x (0 <= x; the last value beyond
// the last point).
inline float coherent_x_at(int m, float r) {
    const int k = 2 + first_above(coh_cdf[m] + 2, xfs_points - 2, r);
    return xfs_x[k - 1] +
           (xfs_x[k] - xfs_x[k - 1]) * (r - coh_cdf[m][k - 1]) / (coh_cdf[m][k] - coh_cdf[m][k - 1]);
}

inline float coherent_cdf_at(int m, float x) {
    if (x >= xfs_x[xfs_points]) return coh_cdf_last[m];
    const int k = xfs_interval(x);
    return coh_cdf[m][k - 1] +
           (x - xfs_x[k - 1]) * (coh_cdf[m][k] - coh_cdf[m][k - 1]) / (xfs_x[k] - xfs_x[k - 1]);
}

// The momentum transfer at which material m's coherent cumulative table reaches the fraction u.
inline float sample_coherent_x(int m, float u) {
    return coherent_x_at(m, coh_cdf_last[m] * u);
}

}  // namespace engine::materials
