#include "engine/tracking.h"

#include "engine/exact_history.h"
#include "engine/table_search.h"
#include "engine/tracking_impl.h"

namespace engine::tracking {

void run_history() { walk::run_history(exact_history); }

FlightLine flight_line(float xe, float ye, float ze) { return walk::flight_line(exact_history, xe, ye, ze); }

int carry_photon(const FlightLine& line) { return walk::carry_photon(exact_history, line); }

void set_flight_attenuation() { walk::set_flight_attenuation(exact_history); }

void use_phantom_tables() { walk::use_phantom_tables(exact_history); }

int cell_search(float t, const float* bound, int n) {
    if (t <= 0) return 0;
    // Boundaries never decrease, so the first one at or beyond t is found by bisection.
    return 1 + first_not_below(bound + 1, n, t);
}

}  // namespace engine::tracking
