#pragma once

#include <cstdint>

#include "engine/phantom.h"

// The runs of equal codes along the depth in each column of the phantom: for every cell of the walk's voxel
// map, the first and the last layer of the run that holds it. The chest's columns hold some three runs of
// their 21 layers, so a photon along the beam crosses a run where it would cross a layer.
namespace engine {

class LayerRuns {
  public:
    // From the walk's voxel map of the phantom set up.
    void build();

    int first(int cell) const { return first_[cell]; }
    int last(int cell) const { return last_[cell]; }

  private:
    std::uint8_t first_[sizeof phantom::walk_code];
    std::uint8_t last_[sizeof phantom::walk_code];
};

// The runs of the run's phantom, built with the attenuation table at the start of a run.
inline LayerRuns layer_runs;

}  // namespace engine
