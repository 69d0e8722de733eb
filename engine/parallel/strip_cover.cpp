#include "engine/parallel/strip_cover.h"

#include <limits>
#include <stdexcept>

#include "engine/parallel/cell_entered.h"

namespace engine {

// Strips repeat every 0.025 cm, two to a period: the search starts near 80 t.
int StripCover::strip_at(double t, double d) {
    return cell_entered(t, phantom::strip_bound, phantom::grid_strips, d, static_cast<int>(t * 80.0) + 1);
}

void StripCover::build() {
    using namespace phantom;
    for (int k = 1; k <= grid_strips; ++k) {
        if (grid_code[k] != lead_code && grid_code[k] != aluminium_code)
            throw std::logic_error("a grid strip of neither lead nor aluminium");
        const double width = static_cast<double>(strip_bound[k]) - strip_bound[k - 1];
        below_[k] = below_[k - 1];
        (grid_code[k] == lead_code ? below_[k].lead : below_[k].aluminium) += width;
    }
}

// The pieces of the first and the last strip from the line's ends, the whole strips between from the sums;
// each lateral width w is w / |dx| along the line.
double StripCover::optical_depth(double x, double dx, double length, const double* mu) const {
    using namespace phantom;
    const double end = x + dx * length;
    if (end < strip_bound[0] || end > strip_bound[grid_strips])
        return std::numeric_limits<double>::infinity();
    return optical_depth_to(x, end, dx, length, mu);
}

double StripCover::optical_depth_to(double x, double end, double dx, double length, const double* mu) const {
    using namespace phantom;
    const int first = strip_at(x, dx), last = strip_at(end, -dx);
    // Within one strip, a vertical line too; or so steep that the end rounds to the start's bound.
    if (dx > 0 ? last <= first : last >= first) return mu[grid_code[first]] * length;
    if (dx > 0)
        return (mu[grid_code[first]] * (strip_bound[first] - x) + across(first, last - 1, mu) +
                mu[grid_code[last]] * (end - strip_bound[last - 1])) /
               dx;
    return (mu[grid_code[first]] * (x - strip_bound[first - 1]) + across(last, first - 1, mu) +
            mu[grid_code[last]] * (strip_bound[last] - end)) /
           -dx;
}

}  // namespace engine
