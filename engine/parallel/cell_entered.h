#pragma once

#include <algorithm>

namespace engine {

// The cell a line enters at coordinate t going in direction d, searched from cell `guess`, among cells 1 to
// n bounded by bound[0] ... bound[n]: on a boundary, the cell on d's side. Inline: every trace searches on
// three axes.
[[gnu::always_inline]] inline int cell_entered(double t, const float* bound, int n, double d, int guess) {
    int i = std::clamp(guess, 1, n);
    // Mostly the guess (the photon's own cell) holds t strictly inside, where d does not matter.
    if (t > bound[i - 1] && t < bound[i]) return i;
    while (i > 1 && (d >= 0 ? t < bound[i - 1] : t <= bound[i - 1])) --i;
    while (i < n && (d >= 0 ? t >= bound[i] : t > bound[i])) ++i;
    return i;
}

}  // namespace engine
