#include "engine/parallel/side_tallies.h"

#include <cmath>

#include "engine/tallies.h"
#include "engine/tracking.h"

namespace engine {
namespace {

static_assert(static_cast<int>(Face::Entrance) == static_cast<int>(frontend::Face::Entrance) &&
                  static_cast<int>(Face::Exit) == static_cast<int>(frontend::Face::Exit) &&
                  static_cast<int>(Face::Sides) == static_cast<int>(frontend::Face::Sides),
              "the engine's faces are the sidecar's");

constexpr int tissues = frontend::kTissues;
constexpr int faces = frontend::kFaces;
constexpr int origins = frontend::kScatterOrigins;
constexpr auto multiple = static_cast<int>(frontend::ScatterOrigin::Multiple);

// Any fixed rounding keeps the sums exact and independent of order; llrint is one instruction where
// llround is a library call.
std::int64_t fixed(float energy) {
    return std::llrint(static_cast<double>(energy) / SideTallies::energy_unit);
}

void add_to(std::vector<std::int64_t>& sum, const std::vector<std::int64_t>& other) {
    for (std::size_t p = 0; p < sum.size(); ++p) sum[p] += other[p];
}

std::vector<double> scaled(const std::int64_t* first, std::size_t count, double unit) {
    std::vector<double> values(count);
    for (std::size_t p = 0; p < count; ++p) values[p] = static_cast<double>(first[p]) * unit;
    return values;
}

}  // namespace

SideTallies::SideTallies()
    : emitted_(batches),
      imparted_(batches * tissues),
      leaving_(batches * faces),
      batch_pixels_(batches * pixels),
      by_origin_(kept_origins * pixels),
      spectrum_by_origin_(kept_origins * bins),
      primary_spectrum_(bins),
      batch_spectrum_(batches * bins) {}

void SideTallies::start_history(std::uint64_t history, float energy) {
    batch_ = static_cast<int>(history % batches);
    live_ = true;
    last_code_ = 0;
    phantom_scatterings_ = 0;
    scattered_in_grid_ = false;
    fluorescence_ = false;
    emitted_[batch_] += fixed(energy);
}

// Cell codes 1 to 4 are air, water, lung and bone, the tissues in their order.
void SideTallies::impart(int code, std::int64_t energy) {
    imparted_[batch_ * tissues + code - 1] += energy;
}

void SideTallies::interaction(Interaction kind, int code, bool in_grid, float before, float after) {
    if (in_grid) {
        // The last of these events names the origin. An absorption in the grid either ends the history
        // or starts a fluorescence photon.
        fluorescence_ = kind == Interaction::Photoelectric;
        scattered_in_grid_ = !fluorescence_;
        return;
    }
    if (kind == Interaction::Photoelectric) {
        impart(code, fixed(before));
        live_ = false;
        return;
    }
    impart(code, fixed(before) - fixed(after));
    last_code_ = code;
    if (++phantom_scatterings_ == 1) first_scattering_ = kind;
}

void SideTallies::leave(Face face, float energy) {
    if (!live_) return;
    leaving_[batch_ * faces + static_cast<int>(face)] += fixed(energy);
    live_ = false;
}

void SideTallies::end_history(float energy) {
    // Only an incoherent scattering in the phantom takes a live photon below the cut-off. Every other
    // end of a history in the phantom has been told already; one that was not (a walk dropped for
    // rounding) is missing from the balance, where the tests see it.
    if (live_ && energy < tracking::energy_cutoff) impart(last_code_, fixed(energy));
    live_ = false;
}

void SideTallies::add(const SideTallies& other) {
    for (auto member :
         {&SideTallies::emitted_, &SideTallies::imparted_, &SideTallies::leaving_, &SideTallies::by_origin_,
          &SideTallies::spectrum_by_origin_, &SideTallies::primary_spectrum_, &SideTallies::batch_spectrum_})
        add_to(this->*member, other.*member);
    for (std::size_t q = 0; q < batch_pixels_.size(); ++q) batch_pixels_[q] += other.batch_pixels_[q];
}

std::vector<SideTallies::BatchPixel> SideTallies::run_sums() const {
    // Batch by batch through memory: pixel by pixel, each of a pixel's 20 sums would lie a batch apart.
    std::vector<BatchPixel> sums(pixels);
    for (int b = 0; b < batches; ++b)
        for (int p = 0; p < pixels; ++p) sums[p] += batch_pixels_[b * pixels + p];
    return sums;
}

std::vector<std::int64_t> SideTallies::scattered_spectrum() const {
    std::vector<std::int64_t> sums(bins);
    for (int b = 0; b < batches; ++b)
        for (int n = 0; n < bins; ++n) sums[n] += batch_spectrum_[b * bins + n];
    for (int n = 0; n < bins; ++n) sums[n] -= primary_spectrum_[n];
    return sums;
}

void SideTallies::store_in_result_tallies() const {
    const std::vector<BatchPixel> sums = run_sums();
    for (int i = 1; i <= tallies::image_pixels; ++i)
        for (int j = 1; j <= tallies::image_pixels; ++j) {
            const BatchPixel& pixel = sums[(j - 1) * 200 + i - 1];
            tallies::detector_image[1][i][j] =
                static_cast<float>(static_cast<double>(pixel.primary) * energy_unit);
            tallies::detector_image[2][i][j] =
                static_cast<float>(static_cast<double>(pixel.scatter) * energy_unit);
        }
    const std::vector<std::int64_t> scattered = scattered_spectrum();
    for (int n = 1; n <= tallies::bins; ++n) {
        tallies::spectrum_tally[1][n] =
            static_cast<float>(static_cast<double>(primary_spectrum_[n - 1]) * count_unit);
        tallies::spectrum_tally[2][n] =
            static_cast<float>(static_cast<double>(scattered[n - 1]) * count_unit);
    }
}

std::vector<double> SideTallies::batch_image(int b, std::int64_t BatchPixel::*member, double unit) const {
    std::vector<double> image(pixels);
    for (int p = 0; p < pixels; ++p)
        image[p] = static_cast<double>(batch_pixels_[b * pixels + p].*member) * unit;
    return image;
}

frontend::TallySidecar SideTallies::to_sidecar(std::uint32_t seed, double histories) const {
    frontend::TallySidecar t;
    t.seed = seed;
    t.histories = histories;
    t.batches.resize(batches);
    for (int b = 0; b < batches; ++b) {
        frontend::BatchTallies& batch = t.batches[b];
        batch.emitted_kev = static_cast<double>(emitted_[b]) * energy_unit;
        for (int m = 0; m < tissues; ++m)
            batch.imparted_kev[m] = static_cast<double>(imparted_[b * tissues + m]) * energy_unit;
        for (int f = 0; f < faces; ++f)
            batch.leaving_kev[f] = static_cast<double>(leaving_[b * faces + f]) * energy_unit;
        batch.primary = batch_image(b, &BatchPixel::primary, energy_unit);
        batch.scatter = batch_image(b, &BatchPixel::scatter, energy_unit);
        batch.energy_squared = batch_image(b, &BatchPixel::square, square_unit);
        batch.detector_spectrum = scaled(&batch_spectrum_[b * bins], bins, count_unit);
    }
    // Multiple scattering's sums: the scattered totals less the kept origins'.
    const std::vector<BatchPixel> sums = run_sums();
    std::vector<std::int64_t> multiple_image(pixels), multiple_spectrum = scattered_spectrum();
    for (int p = 0; p < pixels; ++p) multiple_image[p] = sums[p].scatter;
    for (int slot = 0; slot < kept_origins; ++slot) {
        for (int p = 0; p < pixels; ++p) multiple_image[p] -= by_origin_[slot * pixels + p];
        for (int n = 0; n < bins; ++n) multiple_spectrum[n] -= spectrum_by_origin_[slot * bins + n];
    }
    for (int o = 0; o < origins; ++o) {
        const int slot = kept_slot(static_cast<frontend::ScatterOrigin>(o));
        t.scatter_by_origin[o] =
            scaled(o == multiple ? multiple_image.data() : &by_origin_[slot * pixels], pixels, energy_unit);
        t.scatter_spectrum_by_origin[o] = scaled(
            o == multiple ? multiple_spectrum.data() : &spectrum_by_origin_[slot * bins], bins, count_unit);
    }
    // The run's sum from the integers, so that it is the same whatever the batches' rounding to doubles.
    t.energy_squared.resize(pixels);
    for (int p = 0; p < pixels; ++p) t.energy_squared[p] = static_cast<double>(sums[p].square) * square_unit;
    return t;
}

}  // namespace engine
