// The closed-form optical depth across the grid's strips against a strip-by-strip march in double precision
// along the same lines: the same geometry, so they differ only by rounding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "engine/build_switch.h"
#include "engine/driver.h"
#include "engine/grid.h"
#include "engine/parallel/attenuation_table.h"
#include "engine/parallel/expected_detector.h"
#include "engine/parallel/strip_cover.h"
#include "engine/phantom.h"
#include "engine_fixture.h"
#include "parallel_runs.h"

namespace {

using namespace engine;
constexpr double never = std::numeric_limits<double>::infinity();

// Strip after strip from x, each crossing at its distance (bound - x) / dx along the line; infinite when the
// line runs out of strips before `length`.
double march(double x, double dx, double length, const double* mu) {
    using namespace phantom;
    const float *first = strip_bound, *end = strip_bound + grid_strips + 1;
    // The strip holding x; on a bound, the one the line moves into.
    int i = static_cast<int>((dx >= 0 ? std::upper_bound(first, end, x) : std::lower_bound(first, end, x)) -
                             first);
    double s = 0, tau = 0;
    for (;;) {
        if (i < 1 || i > grid_strips) return never;
        const double wall = dx > 0   ? (strip_bound[i] - x) / dx
                            : dx < 0 ? (strip_bound[i - 1] - x) / dx
                                     : never;
        if (wall >= length) return tau + mu[grid_code[i]] * (length - s);
        tau += mu[grid_code[i]] * (wall - s);
        s = wall;
        i += dx > 0 ? 1 : -1;
    }
}

// Lines from random points and from bounds, vertical, steep, slanted and grazing, both ways, across the
// grid's height (the grazing ones run out of strips at a side) and over random lengths. A crossing's
// distance carries the rounding of x (some 40 cm) divided by |dx|, which a steep line magnifies; beyond
// that the two agree to the summation's rounding.
TEST(StripCover, OpticalDepthIsTheStripByStripMarch) {
    if (!grid_build) GTEST_SKIP() << "the grid build's";
    testsupport::EngineWorkDir dir;
    testsupport::set_up_grid_tables(dir);
    double mu[7] = {};
    mu[StripCover::lead_code] = 60.0, mu[StripCover::aluminium_code] = 1.5;
    const double mu_max = 60.0, height = phantom::grid_height;

    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    const double slopes[] = {0.0, 1e-9, 1e-5, 1e-2, 0.3, 0.9, 0.999999};
    int finite = 0, sideways = 0;
    for (int n = 0; n < 20000; ++n) {
        const double width = phantom::strip_bound[phantom::grid_strips];
        const int k = static_cast<int>(uniform(random) * (phantom::grid_strips + 1));
        const double x = n % 2 ? phantom::strip_bound[k] : uniform(random) * width;
        const double slope = n % 3 ? slopes[n % 7] : uniform(random);
        const double dx = (n % 5 < 2 ? -1 : 1) * slope, dy = std::sqrt(1 - dx * dx);
        const double length = n % 4 ? height / dy : uniform(random) * 3;
        const double marched = march(x, dx, length, mu);
        const double closed = strip_cover.optical_depth(x, dx, length, mu);
        if (marched == never) {
            EXPECT_EQ(closed, never) << "x " << x << " dx " << dx << " length " << length;
            ++sideways;
            continue;
        }
        ++finite;
        const double rounding =
            dx == 0 ? 0 : 8 * std::numeric_limits<double>::epsilon() * width / std::abs(dx);
        EXPECT_NEAR(closed, marched, 1e-11 * marched + mu_max * rounding)
            << "x " << x << " dx " << dx << " length " << length;
    }
    EXPECT_GT(sideways, 100);
    EXPECT_GT(finite, 10000);
}

// Lines from the grid's upper surface that leave it by the side at x = 0 before its lower surface: the
// forced collision's probability is that of interacting on the way to the side, however the rounding of the
// line's end there falls (some in twenty-five fall just outside the strips).
TEST(StripCover, ForcedCollisionOfALineLeavingBySideEndsThere) {
    if (!grid_build) GTEST_SKIP() << "the grid build's";
    testsupport::EngineWorkDir dir;
    testsupport::set_up_grid_tables(dir);
    constexpr float e = 60.0f;
    CodeAttenuation attenuation;
    const double* mu = attenuation.at(e);
    const double top = grid::grid_upper_surface();

    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    for (int n = 0; n < 2000; ++n) {
        const double dx = -0.3 - 0.6 * uniform(random), dy = std::sqrt(1 - dx * dx);
        const double x = uniform(random) * -dx / dy * phantom::grid_height;  // reaches x = 0 within the grid
        const Ray l{x, top, 20.0, dx, dy, 0};
        GridWay way;
        trace_to_detector(l, e, grid::grid_lower_surface(), attenuation, &way);
        const double interacts = -std::expm1(-march(x, dx, -x / dx, mu));
        const GridCollision c = grid_collision(l, way, e, 0.5, attenuation);
        EXPECT_NEAR(c.probability, interacts, 1e-9 * interacts) << "x " << x << " dx " << dx;
    }
}

}  // namespace
