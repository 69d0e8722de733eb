#pragma once

#include "engine/photon.h"

// The expected-value detector of the parallel engine: instead of waiting for a photon to reach a pixel, the
// probability that a photon at a given point, flying in a given direction, reaches the detector plane
// without interacting (exp(-tau) through the phantom's cells and the grid's strips), and the pixel it
// would reach there.
namespace engine {

// A photon's position (cm) and unit direction, as the trace follows it, and the cell it stands in (where
// the trace begins its search for the cell, so any cell will do).
struct Ray {
    double x, y, z;
    double dx, dy, dz;
    int ix = 1, iz = 1, iy = 1;
};

// The ray of a photon's state.
Ray ray_of(const photon::PhotonState& p);

struct ExpectedHit {
    int i = 0, j = 0;         // the pixel; 0 when the line misses the image or the photon cannot arrive
    double transmission = 0;  // exp(-tau) along the line, from the point to the detector plane
};

// The linear attenuation coefficients (1/cm) of every cell code at one energy, formed again only when the
// energy changes (every photon of a bin starts at the bin's energy, coherent scattering keeps it).
class CodeAttenuation {
  public:
    const double* at(float e);

  private:
    float energy_ = -1;
    double mu_[7] = {};
};

// The line of ray `l` of a photon of `energy` keV to the plane at depth `detector_plane`. A photon below the
// cut-off, heading back, or leaving the phantom by a side or the grid sideways never arrives.
ExpectedHit trace_to_detector(const Ray& l, float energy, float detector_plane, CodeAttenuation& attenuation);

}  // namespace engine
