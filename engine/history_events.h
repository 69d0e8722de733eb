#pragma once

// What the physics tells a history context besides its scores, for the side tallies of the parallel
// engine: which interaction happened where, and by which face a photon left the phantom. The reference
// engine's context ignores both, and its code does not change.
namespace engine {

enum class Interaction { Photoelectric, Coherent, Incoherent };

// The faces of the phantom box: the entrance (y = 0), the exit (toward the detector, and the grid when
// there is one) and the four sides together.
enum class Face { Entrance, Exit, Sides };

}  // namespace engine
