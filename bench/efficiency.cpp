// The efficiency 1/(sigma^2 T) of the parallel engine's two detectors on a benchmark case, sigma the relative
// standard error from the run's history batches and T the process's CPU time: for the scatter-to-primary
// ratio over the central 2 x 2 cm, and for the per-pixel scattered energy (the root mean square of the
// pixels' relative errors over the central 30 x 30 cm). Runs in a directory laid out as for engine_bench.
// The per-pixel figure comes in two forms: each pixel's error relative to its own run's mean, pixels the
// run left empty left out (which flatters a detector that leaves many empty and gives a pixel of one photon
// a relative error of 1 whatever its true mean); and each pixel's variance relative to one mean for all
// the case's runs (their pooled means), every pixel counted, the empty ones with their variance estimate of
// 0, which like every batch variance is unbiased: the root mean square of the true relative errors. The
// common means are the expected-value runs' (SPLIT at least one).
// One run's variance comes from 20 batches, so by itself it is known to 16 % and a gain (a ratio of two) to
// some 45 %: each detector runs with SEEDS seeds, and its variances and CPU times are their means.
// Usage: efficiency_{grid,nogrid} CASE [HISTORIES] [THREADS] [SEEDS] [SPLIT...]   (SPLIT: the
// expected-value detector's directions per event near the detector; default 1 and 16)
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "bench_cases.h"
#include "engine/build_switch.h"
#include "engine/driver.h"
#include "engine/parallel/parallel_run.h"
#include "engine/phantom.h"
#include "platform/text/input_error.h"
#include "results/tally_sidecar.h"

namespace {

using engine::parallel::Estimator;

struct Measured {
    double seconds;  // CPU time of the run, all threads
    double spr, spr_relative_error;
    double primary_relative_error, scatter_relative_error;  // of the centre's sums
    double pixel_relative_error;                            // root mean square over the central 30 x 30 cm
    int empty_pixels;
    // The central 30 x 30 cm's pixels, row by row: the scattered energy's mean and the variance of that mean.
    std::vector<double> pixel_mean, pixel_variance;
};

constexpr int first_pixel = 26, last_pixel = 175;  // the central 30 x 30 cm

double region_sum(const frontend::PixelImage& image, int first, int last) {
    double sum = 0;
    for (int j = first; j <= last; ++j)
        for (int i = first; i <= last; ++i) sum += image[(j - 1) * 200 + i - 1];
    return sum;
}

// The ratio of the batch sums and its relative standard error, by the ratio estimator's variance.
void centre_ratio(const frontend::TallySidecar& t, Measured& m) {
    std::vector<double> s, p;
    double sum_s = 0, sum_p = 0;
    for (const frontend::BatchTallies& b : t.batches) {
        s.push_back(region_sum(b.scatter, 96, 105));
        p.push_back(region_sum(b.primary, 96, 105));
        sum_s += s.back(), sum_p += p.back();
    }
    const double n = static_cast<double>(s.size()), r = sum_s / sum_p, mean_p = sum_p / n;
    double squares = 0;
    for (std::size_t b = 0; b < s.size(); ++b) squares += std::pow(s[b] - r * p[b], 2);
    auto relative_error = [n](const std::vector<double>& v, double sum) {
        double squares = 0;
        for (double x : v) squares += std::pow(x - sum / n, 2);
        return std::sqrt(squares / (n * (n - 1))) / (sum / n);
    };
    m.primary_relative_error = relative_error(p, sum_p);
    m.scatter_relative_error = relative_error(s, sum_s);
    m.spr = r;
    m.spr_relative_error = std::sqrt(squares / (n * (n - 1))) / mean_p / r;
}

// Pixels that received nothing in any batch have no relative error; they are counted apart.
void pixel_error(const frontend::TallySidecar& t, Measured& m) {
    const double n = static_cast<double>(t.batches.size());
    double sum_squares = 0;
    int pixels = 0;
    for (int j = first_pixel; j <= last_pixel; ++j)
        for (int i = first_pixel; i <= last_pixel; ++i) {
            const int q = (j - 1) * 200 + i - 1;
            double sum = 0, squares = 0;
            for (const frontend::BatchTallies& b : t.batches) sum += b.scatter[q];
            const double mean = sum / n;
            for (const frontend::BatchTallies& b : t.batches) squares += std::pow(b.scatter[q] - mean, 2);
            m.pixel_mean.push_back(mean);
            m.pixel_variance.push_back(squares / (n * (n - 1)));
            if (mean == 0) {
                ++m.empty_pixels;
                continue;
            }
            sum_squares += m.pixel_variance.back() / (mean * mean);
            ++pixels;
        }
    m.pixel_relative_error = std::sqrt(sum_squares / pixels);
}

// The root mean square over the central pixels of each pixel's standard error relative to `reference`.
double error_against(const Measured& m, const std::vector<double>& reference) {
    double sum = 0;
    for (std::size_t q = 0; q < reference.size(); ++q)
        if (reference[q] > 0) sum += m.pixel_variance[q] / (reference[q] * reference[q]);
    return std::sqrt(sum / static_cast<double>(reference.size()));
}

Measured measure_one(Estimator estimator, int threads, int split, std::uint32_t seed) {
    engine::driver::set_up();
    const std::clock_t start = std::clock();
    const auto outcome =
        engine::parallel::run_bins({threads, seed, nullptr, estimator, split}, [](long long, long long) {});
    Measured m{};
    m.seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    const frontend::TallySidecar t = outcome.side.to_sidecar(seed, engine::phantom::total_histories);
    centre_ratio(t, m);
    pixel_error(t, m);
    return m;
}

// The runs of seeds 1 to `seeds`: their mean time, ratio and pixel means, and the means of their variances
// (the relative errors' squares), the errors of one run.
Measured measure(Estimator estimator, int threads, int split, int seeds) {
    Measured mean{};
    auto add_square = [](double& to, double relative_error) { to += relative_error * relative_error; };
    for (int s = 1; s <= seeds; ++s) {
        const Measured m = measure_one(estimator, threads, split, static_cast<std::uint32_t>(s));
        mean.seconds += m.seconds;
        mean.spr += m.spr;
        add_square(mean.spr_relative_error, m.spr_relative_error);
        add_square(mean.primary_relative_error, m.primary_relative_error);
        add_square(mean.scatter_relative_error, m.scatter_relative_error);
        add_square(mean.pixel_relative_error, m.pixel_relative_error);
        mean.empty_pixels += m.empty_pixels;
        mean.pixel_mean.resize(m.pixel_mean.size()), mean.pixel_variance.resize(m.pixel_variance.size());
        for (std::size_t q = 0; q < m.pixel_mean.size(); ++q) {
            mean.pixel_mean[q] += m.pixel_mean[q];
            mean.pixel_variance[q] += m.pixel_variance[q];
        }
    }
    const double n = seeds;
    mean.seconds /= n, mean.spr /= n, mean.empty_pixels /= seeds;
    for (double* e : {&mean.spr_relative_error, &mean.primary_relative_error, &mean.scatter_relative_error,
                      &mean.pixel_relative_error})
        *e = std::sqrt(*e / n);
    for (std::size_t q = 0; q < mean.pixel_mean.size(); ++q)
        mean.pixel_mean[q] /= n, mean.pixel_variance[q] /= n;
    return mean;
}

double efficiency(double relative_error, double seconds) {
    return 1 / (relative_error * relative_error * seconds);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: " << argv[0] << " CASE [HISTORIES] [THREADS] [SEEDS] [SPLIT...]   (cases 1-4)\n";
        return 2;
    }
    const int number = std::atoi(argv[1]);
    const double histories = argc > 2 ? std::atof(argv[2]) : 2e6;
    const int threads = argc > 3 ? std::atoi(argv[3]) : 2;
    const int seeds = argc > 4 ? std::atoi(argv[4]) : 1;
    const bench::BenchCase* chosen = bench::find_case(number);
    if (!chosen || chosen->grid != engine::grid_build || threads < 1 || seeds < 1) {
        std::cerr << "case " << number << " does not belong to this build, or no threads or seeds\n";
        return 2;
    }
    std::vector<int> splits;
    for (int a = 5; a < argc; ++a) splits.push_back(std::max(1, std::atoi(argv[a])));
    if (splits.empty()) splits = {1, 16};
    bench::write_conditions(*chosen, histories);
    std::printf(
        "case %d (%s): %.3g histories per run, %d seeds per detector, mean CPU seconds of %d threads\n",
        number, chosen->description, histories, seeds, threads);
    std::printf("  %-12s %8s %9s %9s %9s %9s %10s %7s %10s %10s %10s %10s\n", "detector", "CPU s", "SPR",
                "SPR rel", "P rel", "S rel", "pixel rel", "empty", "gain SPR", "gain pixel", "pixel ref",
                "gain ref");
    try {
        std::vector<std::pair<std::string, Measured>> runs{
            {"analogue", measure(Estimator::Analogue, threads, 1, seeds)}};
        for (int split : splits)
            runs.emplace_back("expected M=" + std::to_string(split),
                              measure(Estimator::Expected, threads, split, seeds));
        // One mean per pixel for every run's errors: the expected-value runs' pooled mean, which leaves no
        // pixel empty and does not rise and fall with the analogue run's own counts.
        std::vector<double> reference(runs.front().second.pixel_mean.size());
        for (std::size_t r = 1; r < runs.size(); ++r)
            for (std::size_t q = 0; q < reference.size(); ++q)
                reference[q] += runs[r].second.pixel_mean[q] / static_cast<double>(runs.size() - 1);
        const Measured& analogue = runs.front().second;
        const double analogue_ref = error_against(analogue, reference);
        for (const auto& [name, m] : runs) {
            const double ref = error_against(m, reference);
            std::printf("  %-12s %8.2f %9.5f %9.3g %9.3g %9.3g %10.3g %7d %10.1f %10.1f %10.3g %10.1f\n",
                        name.c_str(), m.seconds, m.spr, m.spr_relative_error, m.primary_relative_error,
                        m.scatter_relative_error, m.pixel_relative_error, m.empty_pixels,
                        efficiency(m.spr_relative_error, m.seconds) /
                            efficiency(analogue.spr_relative_error, analogue.seconds),
                        efficiency(m.pixel_relative_error, m.seconds) /
                            efficiency(analogue.pixel_relative_error, analogue.seconds),
                        ref, efficiency(ref, m.seconds) / efficiency(analogue_ref, analogue.seconds));
        }
    } catch (const platform::InputError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
