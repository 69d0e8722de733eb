#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/history_events.h"
#include "results/tally_sidecar.h"

// The tallies of one worker of the parallel engine: per history batch the emitted energy, the energy
// imparted per tissue, the energy leaving by each face, the two detector images, the sum of squared photon
// energies per pixel and the photons' spectrum at the detector; the scattered image and spectrum by
// origin; and the primary photons' spectrum.
// The result file's images and spectra are the batches' sums (the scattered spectrum the batches' less the
// primary one), so nothing is scored twice. Integers (energies in units of 2^-21 keV, in which every 32-bit
// energy of 4 keV or more is a whole number; photons in units of 2^-21, so that the expected-value detector's
// fractions count while whole photons stay exact), so that the merged sums do not depend on how the histories
// were shared out. The energy balance of every history closes exactly in these units: an incoherent
// scattering imparts the difference of the two energies as rounded to the unit, so what a history emits
// equals what it imparts plus what leaves the phantom. Energy that enters the grid leaves the phantom by its
// exit face.
namespace engine {

class SideTallies {
  public:
    static constexpr int batches = frontend::kHistoryBatches;
    static constexpr double energy_unit = 0x1p-21;  // keV
    // keV²: a photon's square is rounded to it once, and 63 bits hold 1.5e9 photons of 150 keV on one
    // pixel, more than a run can send there.
    static constexpr double square_unit = 0x1p-16;
    static constexpr double count_unit = 0x1p-21;  // photons, so that fractions count

    SideTallies();

    // A history (0-based number in its bin) starts with a photon of `energy` keV entering the phantom.
    void start_history(std::uint64_t history, float energy);
    // An interaction in a cell of `code`, taking the photon from energy `before` to `after`.
    void interaction(Interaction kind, int code, bool in_grid, float before, float after);
    // The photon, of `energy` keV, leaves the phantom by `face`; later calls of the history change nothing.
    void leave(Face face, float energy);
    // The history has ended with the photon at `energy`: one still in the phantom below the cut-off
    // imparts it where it last scattered.
    void end_history(float energy);
    // A photon of component k (1 primary, 2 scattered) with `energy` keV on pixel (i, j), in bin n, of
    // `weight` photons (a fraction for the expected-value detector): its energy, square and count times it.
    void score(int k, int i, int j, float energy, int n, double weight);
    // A scattered photon of `energy` keV on pixel (i, j) as score gives it, whose last scattering was in the
    // grid whatever the history has done so far (a scattering forced there).
    void score_scattered_in_grid(int i, int j, float energy, int n, double weight);

    // Adds another worker's tallies.
    void add(const SideTallies& other);

    // Writes the detector's images and spectra into the reference engine's 32-bit tallies (components 1
    // and 2), for the result file.
    void store_in_result_tallies() const;

    // The tallies in keV (and keV², photons), for the sidecar of the result file.
    frontend::TallySidecar to_sidecar(std::uint32_t seed, double histories) const;

  private:
    static constexpr int pixels = 200 * 200;
    static constexpr int bins = 300;

    // What a pixel sums in one batch, side by side, so that a photon on the detector adds its energy and
    // its square in one cache line of the batch images: with the square in the middle, either pair
    // straddles two lines for only an eighth of the pixels.
    struct BatchPixel {
        std::int64_t primary;  // in energy_unit
        std::int64_t square;   // in square_unit
        std::int64_t scatter;  // in energy_unit

        BatchPixel& operator+=(const BatchPixel& more) {
            primary += more.primary, square += more.square, scatter += more.scatter;
            return *this;
        }
    };
    // The scattered image and spectrum are kept by origin, over the whole run, one image per origin, except
    // for multiple scattering, the commonest: its sums are the scattered totals less the others', exact in
    // integers, so its scores touch no origin image. An image the run never scores (lead fluorescence
    // without a grid) stays out of the cache.
    static constexpr int kept_origins = frontend::kScatterOrigins - 1;
    static int kept_slot(frontend::ScatterOrigin o);

    // Every pixel's sums over the batches.
    std::vector<BatchPixel> run_sums() const;
    // The scattered spectrum's sums over the batches, (bin - 1).
    std::vector<std::int64_t> scattered_spectrum() const;
    // One of batch b's images in keV (or keV²).
    std::vector<double> batch_image(int b, std::int64_t BatchPixel::*member, double unit) const;

    void impart(int code, std::int64_t energy);
    frontend::ScatterOrigin origin() const;
    void score_as(int k, int i, int j, float energy, int n, double weight, frontend::ScatterOrigin from);

    // The history being run.
    int batch_ = 0;
    bool live_ = false;  // its energy is not yet imparted or gone from the phantom
    int last_code_ = 0;  // the cell code of its last scattering in the phantom
    int phantom_scatterings_ = 0;
    Interaction first_scattering_ = Interaction::Coherent;
    bool scattered_in_grid_ = false;
    bool fluorescence_ = false;

    std::vector<std::int64_t> emitted_;             // (batch)
    std::vector<std::int64_t> imparted_;            // (batch, tissue)
    std::vector<std::int64_t> leaving_;             // (batch, face)
    std::vector<BatchPixel> batch_pixels_;          // (batch, pixel)
    std::vector<std::int64_t> by_origin_;           // (kept origin, pixel), in energy_unit
    std::vector<std::int64_t> spectrum_by_origin_;  // (kept origin, bin - 1), in count_unit
    std::vector<std::int64_t> primary_spectrum_;    // (bin - 1), in count_unit
    std::vector<std::int64_t> batch_spectrum_;      // (batch, bin - 1): primary and scattered, in count_unit
};

// The scores are inline: an expected-value history makes dozens of them.
inline frontend::ScatterOrigin SideTallies::origin() const {
    using frontend::ScatterOrigin;
    if (fluorescence_) return ScatterOrigin::LeadFluorescence;
    if (scattered_in_grid_) return ScatterOrigin::InGrid;
    if (phantom_scatterings_ > 1) return ScatterOrigin::Multiple;
    return first_scattering_ == Interaction::Coherent ? ScatterOrigin::SingleCoherent
                                                      : ScatterOrigin::SingleIncoherent;
}

inline int SideTallies::kept_slot(frontend::ScatterOrigin o) {
    const int v = static_cast<int>(o);
    return v < static_cast<int>(frontend::ScatterOrigin::Multiple) ? v : v - 1;
}

inline void SideTallies::score(int k, int i, int j, float energy, int n, double weight) {
    score_as(k, i, j, energy, n, weight, origin());
}

inline void SideTallies::score_scattered_in_grid(int i, int j, float energy, int n, double weight) {
    score_as(2, i, j, energy, n, weight, frontend::ScatterOrigin::InGrid);
}

inline void SideTallies::score_as(int k, int i, int j, float energy, int n, double weight,
                                  frontend::ScatterOrigin from) {
    const int pixel = (j - 1) * 200 + i - 1;
    // Exact for a whole photon: every energy above the cut-off is a whole number of units. A fraction of
    // a photon is rounded to the units.
    const std::int64_t e = std::llrint(static_cast<double>(energy) * weight / energy_unit);
    const std::int64_t count = std::llrint(weight / count_unit);
    BatchPixel& sums = batch_pixels_[batch_ * pixels + pixel];
    (k == 1 ? sums.primary : sums.scatter) += e;
    // The expected square of an analogue detector's photon: its square times the probability of arriving.
    const double square = static_cast<double>(energy) * static_cast<double>(energy) * weight;
    sums.square += std::llrint(square / square_unit);
    batch_spectrum_[batch_ * bins + n - 1] += count;
    if (k == 1) {
        primary_spectrum_[n - 1] += count;
        return;
    }
    if (from == frontend::ScatterOrigin::Multiple) return;
    const int slot = kept_slot(from);
    by_origin_[slot * pixels + pixel] += e;
    spectrum_by_origin_[slot * bins + n - 1] += count;
}

}  // namespace engine
