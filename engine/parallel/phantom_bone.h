#pragma once

namespace engine::tracking::walk {

// Whether any cell of the phantom set up is bone, whose attenuation breaks delta tracking's bound.
bool phantom_has_bone();

}  // namespace engine::tracking::walk
