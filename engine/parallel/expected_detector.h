#pragma once

#include <limits>

#include "engine/photon.h"

// The expected-value detector of the parallel engine: instead of waiting for a photon to reach a pixel, the
// probability that a photon at a given point, flying in a given direction, reaches the detector plane
// without interacting (exp(-tau) through the phantom's cells and the grid's strips), and the pixel it
// would reach there.
namespace engine {

class HistoryStream;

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
    int i = 0, j = 0;  // the pixel; 0 when the line misses the image or the photon cannot arrive
    // exp(-tau) along the line, from the point to the detector plane, over the probability that a line the
    // grid all but stops was kept by its roulette (1 for any other)
    double transmission = 0;
};

// The linear attenuation coefficients (1/cm) of every cell code at one energy, formed again only when the
// energy changes (every photon of a bin starts at the bin's energy, coherent scattering keeps it).
class CodeAttenuation {
  public:
    // Inline: a trace asks at every line, and the energy has changed for few of them.
    const double* at(float e) {
        if (e != energy_) form(e);
        return mu_;
    }

  private:
    void form(float e);

    float energy_ = -1;
    double mu_[7] = {};
};

// A line's way into the grid's strips, as its trace to the detector found it.
struct GridWay {
    double before = std::numeric_limits<double>::infinity();  // optical depth to the strips; infinite: never
    double reach = 0;                                         // exp(-before)
    double x = 0, y = 0, z = 0;                               // cm, where it enters them
};

// The line of ray `l` of a photon of `energy` keV to the plane at depth `detector_plane`. A photon below the
// cut-off, heading back, or leaving the phantom by a side or the grid sideways never arrives. In the grid
// build, `way` (when given) receives the line's way into the strips. A line from above the strips that
// they let through with a probability below a tenth is kept by Russian roulette on `roulette` (when given),
// sparing most such lines the trace through the phantom. Walks the phantom by its runs of equal codes, and
// the strips by their running widths: the run's layer_runs (layer_runs.h) and, in the grid build,
// strip_cover (strip_cover.h) must be built.
ExpectedHit trace_to_detector(const Ray& l, float energy, float detector_plane, CodeAttenuation& attenuation,
                              GridWay* way = nullptr, HistoryStream* roulette = nullptr);

// Where the photon of ray `l` with `energy` keV, on its way `way` (from its trace), first interacts in the
// grid's strips, given that it reaches them and interacts there before anything else: the point drawn with
// density mu(s) exp(-tau(s)) along the line's way through the strips, by the deviate 0 <= u < 1.
struct GridCollision {
    double probability = 0;  // that the photon interacts in the strips before anywhere else; 0: it never does
    double x = 0, y = 0, z = 0;  // cm, the point
    int code = 0;                // the strip's cell code there
};

GridCollision grid_collision(const Ray& l, const GridWay& way, float energy, double u,
                             CodeAttenuation& attenuation);

}  // namespace engine
