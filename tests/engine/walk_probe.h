#pragma once

#include <algorithm>
#include <random>
#include <vector>

#include "engine/history_events.h"
#include "engine/phantom.h"
#include "engine/photon.h"
#include "engine/tracking.h"
#include "engine/tracking_impl.h"

// A history context for the parallel engine's flights through the phantom: it records where its photon
// first leaves the phantom and counts what it scores. Its deviates come from `random`; without one every
// tentative collision of delta tracking is a real one.
namespace testsupport {

struct WalkProbe : engine::photon::PhotonState {
    float depth = 0;
    bool has_left = false;
    engine::Face face = engine::Face::Entrance;
    float at_x = 0, at_y = 0, at_z = 0, left_then = 0;
    int scored = 0;
    std::mt19937_64* random = nullptr;

    float& detector_depth() { return depth; }
    void note_leaving(engine::Face f) {
        if (has_left) return;
        has_left = true, face = f;
        at_x = photon_x, at_y = photon_y, at_z = photon_z, left_then = path_left;
    }
    void score(int, int, int, float, int) { ++scored; }
    float draw_uniform() { return random ? std::uniform_real_distribution<float>(0, 1)(*random) : 0.0f; }
    float draw_path_optical_depth() { return std::exponential_distribution<float>(1.0f)(*random); }
};

// A probe at (x, y, z) in the phantom set up, flying along the direction given by its angles' cosines and
// sines with `left` cm of water to go, and ratios(code) cm of water per cm; its cells searched from the
// boundaries.
inline WalkProbe probe_at(float x, float y, float z, float cos_t, float sin_t, float cos_p, float sin_p,
                          float left, const float* ratios) {
    using namespace engine;
    WalkProbe p;
    tracking::walk::use_phantom_tables(p);
    p.photon_energy = p.attenuation_energy = p.bone_attenuation_energy = p.grid_attenuation_energy = 60.0f;
    for (int q = 0; q < 7; ++q) p.ratio_by_code[q] = ratios[q];
    p.scatter_class = 1;
    p.in_grid = 0;
    p.depth = phantom::layer_bound[phantom::layer_count];
    p.photon_x = x, p.photon_y = y, p.photon_z = z;
    p.cos_theta = cos_t, p.sin_theta = sin_t, p.cos_phi = cos_p, p.sin_phi = sin_p;
    p.cur_ix = tracking::cell_search_from(x, phantom::col_bound, phantom::col_count, 1);
    p.cur_iz = tracking::cell_search_from(z, phantom::plane_bound, phantom::plane_count, 1);
    p.cur_iy = tracking::cell_search_from(y, phantom::layer_bound, phantom::layer_count, 1);
    p.path_left = left;
    return p;
}

// Where a flight ends, or where it stands at `stop` cm along the line with the optical depth it has left,
// found independently of the walks: every cell boundary the line meets, in double precision and in order,
// and `per_cm(ix, iy, iz)` cm of water per cm in each cell between them.
struct MarchEnd {
    double x, y, z, left;
};

template <class PerCm>
MarchEnd march_in_double(const WalkProbe& p, double stop, PerCm per_cm) {
    using namespace engine;
    const double d[3] = {static_cast<double>(p.sin_theta) * p.cos_phi, p.cos_theta,
                         static_cast<double>(p.sin_theta) * p.sin_phi};
    const double o[3] = {p.photon_x, p.photon_y, p.photon_z};
    const float* bound[3] = {phantom::col_bound, phantom::layer_bound, phantom::plane_bound};
    const int n[3] = {phantom::col_count, phantom::layer_count, phantom::plane_count};
    std::vector<double> meets;
    for (int a = 0; a < 3; ++a)
        for (int i = 0; i <= n[a] && d[a] != 0; ++i)
            if ((bound[a][i] - o[a]) / d[a] > 0) meets.push_back((bound[a][i] - o[a]) / d[a]);
    meets.push_back(stop);
    std::sort(meets.begin(), meets.end());
    double t = 0, left = p.path_left;
    for (double next : meets) {
        if (t >= stop) break;
        const double mid = 0.5 * (t + next);
        int cell[3];
        for (int a = 0; a < 3; ++a)
            cell[a] = tracking::cell_search_from(static_cast<float>(o[a] + d[a] * mid), bound[a], n[a], 1);
        const double ratio = per_cm(cell[0], cell[1], cell[2]);
        if ((next - t) * ratio >= left) {
            t += left / ratio;
            left = 0;
            break;
        }
        left -= (next - t) * ratio;
        t = next;
    }
    return {o[0] + d[0] * t, o[1] + d[1] * t, o[2] + d[2] * t, left};
}

}  // namespace testsupport
