#pragma once

#include <random>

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

}  // namespace testsupport
