/*
 * Runs the templated samplers and isotropic emission on the reference engine's one history
 * context, so statistical tests can call them without passing a context.
 */
#include "engine/interactions.h"

#include "engine/exact_history.h"
#include "engine/interactions_impl.h"

namespace engine::interactions {

ScatteringAngle sample_incoherent_angle(int m, float e) { return sample_incoherent_angle(exact_history, m, e); }

ScatteringAngle sample_coherent_angle(int m, float e) { return sample_coherent_angle(exact_history, m, e); }

void emit_isotropically() { emit_isotropically(exact_history); }

}  // namespace engine::interactions
