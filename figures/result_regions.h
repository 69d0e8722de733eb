#pragma once

#include <optional>
#include <string>
#include <vector>

#include "results/phantom_map.h"
#include "results/result_data.h"

// The figures a teacher reads off a result file: the fluence behind the centre of the phantom, the
// scatter-to-primary ratio there, the mean photon energies entering and leaving the phantom, and the
// contrast of bone and lung against the water beside them. Computed from the tallies as read, before any
// scaling.
namespace figures {

// The 10 × 10 pixels (2 × 2 cm) around the centre of the field, x and z from 19 to 21 cm: pixel i covers
// 0.2·(i − 1) ≤ x < 0.2·i.
inline constexpr int kCentreFirst = 96;
inline constexpr int kCentreLast = 105;

// The 50 × 50 pixels (10 × 10 cm) around the centre, x and z from 15 to 25 cm, where the grid's
// transmissions are read: water alone behind the bone-lung phantom, and enough primary photons to read a
// transmission at a million histories.
inline constexpr int kGridRegionFirst = 76;
inline constexpr int kGridRegionLast = 125;

// Sums over a square of pixels, in keV.
struct CentreSums {
    double primary = 0;
    double scatter = 0;
    // scatter / primary; nothing when no primary photon reached the centre.
    std::optional<double> spr() const;
};
CentreSums SumOverSquare(const frontend::ResultTallies& tallies, int first, int last);
CentreSums SumOverCentre(const frontend::ResultTallies& tallies);

// The mean photon energy in keV of spectrum s (0 incident, 3 primary + scattered), bin n standing for
// 0.5·n keV; nothing for a spectrum without photons.
std::optional<double> MeanEnergy(const frontend::ResultTallies& tallies, int s);

// What the description lines tell of the run.
struct RunDescription {
    int phantom_type = 0;   // 1 water, 2 bone-lung, 3 chest; 0 when line 10 names none of them
    double thickness = 0;   // cm, line 11
    double field_size = 0;  // cm, line 12
    bool grid = false;      // line 13
};
RunDescription DescribeRun(const std::vector<std::string>& description_lines);

// What lies on the straight path of the beam to a detector pixel.
enum class PathKind { Outside, Water, Bone, Lung, Other };

// The rays of the beam to the detector: from a focal spot `sid` cm in front of the detector plane at depth
// `detector_depth` (cm), on the axis x = z = 20 cm; with sid 0 parallel, as the fixed geometry's 100 m is
// taken to be.
struct BeamRays {
    double sid = 0;
    double detector_depth = 0;
    // Where the ray to detector coordinate t (x or z) crosses depth y.
    double at_depth(double t, double y) const {
        return sid <= 0 ? t : 20 + (t - 20) * (sid - (detector_depth - y)) / sid;
    }
};

// The kind of every pixel (i, j = 1 … 200, index 0 unused) for a phantom map and a square field centred on
// the phantom (in the detector plane): Outside beyond the field or the phantom, Water when the ray to the
// pixel's centre crosses water only, Bone or Lung when it crosses that material (and not the other one)
// besides water, Other for anything else. Through a magnifying beam a material's shadow moves and grows.
std::vector<std::vector<PathKind>> PathKinds(const frontend::PhantomMap& map, double field_size,
                                             const BeamRays& rays = {});

// Pixels (i, j = 1 … 200, index 0 unused) chosen for a figure.
using PixelMask = std::vector<std::vector<bool>>;

// Where a material's contrast is read: the pixels behind the material at least 1 cm inside its edges, and
// the water-only pixels at least 1 cm inside theirs and at most 3 cm beyond the material's edges; so
// scatter that changes slowly across the field weighs alike on both.
struct ContrastRegions {
    PixelMask material, water;
};
ContrastRegions RegionsOf(const std::vector<std::vector<PathKind>>& kinds, PathKind material);

// The mean energy per pixel (keV) of an image component (1 primary, 2 scattered, 3 their sum) over a mask;
// nothing for an empty mask.
std::optional<double> MeanFluence(const frontend::ResultTallies& tallies, int component,
                                  const PixelMask& mask);

// The contrast of a material against water in one image component (1 primary, 3 primary + scattered):
// (F_material − F_water) / F_water, F the mean fluence per pixel over each region. Negative for bone,
// which lets fewer photons through than water; positive for lung. Nothing when either region is empty.
std::optional<double> Contrast(const frontend::ResultTallies& tallies, int component,
                               const ContrastRegions& regions);

}  // namespace figures
