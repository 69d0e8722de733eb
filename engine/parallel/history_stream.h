#pragma once

#include <Random123/philox.h>

#include <cstdint>
#include <utility>

// The random numbers of one history of the parallel engine. One block of Philox4x64-10 (Random123), a
// counter-based generator keyed by the run's seed and the energy bin and counted by the history's number,
// gives the 256-bit state of a xoshiro256** generator, which then draws the history's deviates. A
// history's numbers depend on nothing else, so no thread, schedule or earlier history changes them.
// Philox's ten rounds are paid once per history, and each deviate then costs one xoshiro step, a dozen
// instructions (the README has the measured budget). Both generators pass TestU01's
// BigCrush (Salmon et al., SC11, 2011; Blackman and Vigna, ACM TOMS 47(4), 2021); the histories' states
// are independent Philox outputs, so their short sequences (tens of draws) out of a period of 2^256 - 1
// do not overlap in practice.
namespace engine {

class HistoryStream {
  public:
    // Starts the stream of history `history` (0-based, within the bin) of bin `bin`. A history may draw
    // from further streams of its own, numbered by `lane` (0 is the photon's), none of which changes another.
    void start(std::uint32_t seed, std::uint32_t bin, std::uint64_t history, std::uint64_t lane = 0) {
        const r123::Philox4x64::ctr_type block = r123::Philox4x64()(
            r123::Philox4x64::ctr_type{{history, lane, 0, 0}}, r123::Philox4x64::key_type{{seed, bin}});
        for (int n = 0; n < 4; ++n) state_[n] = block.v[n];
        // The one state xoshiro cannot leave (all zero) has probability 2^-256; it is excluded all the same.
        if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;
    }

    // A deviate 0 <= u < 1 with the 24 bits a 32-bit real holds, in steps of 2^-24.
    float draw_uniform() { return static_cast<float>(next() >> 40) * 0x1p-24f; }

    // Two deviates as draw_uniform gives them, from the two halves of one output: every bit of a
    // xoshiro256** output is of full quality, so the step need not be paid for each.
    [[gnu::always_inline]] std::pair<float, float> draw_uniform_pair() {
        const std::uint64_t bits = next();
        return {static_cast<float>(bits >> 40) * 0x1p-24f,
                static_cast<float>((bits >> 8) & 0xFFFFFF) * 0x1p-24f};
    }

    // A deviate 0 < u < 1 with 53 bits, never 0, so that -ln(u) reaches 36 mean free paths.
    double draw_open_uniform() { return (static_cast<double>(next() >> 11) + 0.5) * 0x1p-53; }

  private:
    static std::uint64_t rotate_left(std::uint64_t v, int k) { return (v << k) | (v >> (64 - k)); }

    // xoshiro256** (Blackman and Vigna): the upper bits of its output, which the deviates take, are its best.
    std::uint64_t next() {
        const std::uint64_t result = rotate_left(state_[1] * 5, 7) * 9;
        const std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = rotate_left(state_[3], 45);
        return result;
    }

    std::uint64_t state_[4] = {1, 0, 0, 0};
};

}  // namespace engine
