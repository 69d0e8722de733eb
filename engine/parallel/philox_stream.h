#pragma once

#include <Random123/philox.h>

#include <cstdint>

// The random numbers of one history of the parallel engine: Philox4x64-10 (Random123), a counter-based
// generator, keyed by the run's seed and the energy bin and counted by the history's number and the draw.
// A history's numbers depend on nothing else, so no thread, schedule or earlier history changes them.
// Each block gives eight 32-bit words, twice what Philox4x32 gives for about the same work.
namespace engine {

class PhiloxStream {
public:
    // Starts the stream of history `history` (0-based, within the bin) of bin `bin`.
    void start(std::uint32_t seed, std::uint32_t bin, std::uint64_t history) {
        key_ = {{seed, bin}};
        counter_ = {{history, 0, 0, 0}};
        used_ = words_per_block;
    }

    // A deviate 0 <= u < 1 with the 24 bits a 32-bit real holds, in steps of 2^-24.
    float draw_uniform() { return static_cast<float>(next_word() >> 8) * 0x1p-24f; }

    // A deviate 0 < u < 1 with 53 bits, never 0, so that -ln(u) reaches 36 mean free paths.
    double draw_open_uniform() {
        const std::uint64_t high = next_word();
        const std::uint64_t bits = (high << 21) | (next_word() >> 11);
        return (static_cast<double>(bits) + 0.5) * 0x1p-53;
    }

private:
    static constexpr int words_per_block = 8;

    std::uint32_t next_word() {
        if (used_ == words_per_block) refill();
        return words_[used_++];
    }

    // The block's four 64-bit words as eight 32-bit ones, low half first.
    void refill() {
        const r123::Philox4x64::ctr_type block = r123::Philox4x64()(counter_, key_);
        ++counter_.v[1];
        for (int n = 0; n < 4; ++n) {
            words_[2 * n] = static_cast<std::uint32_t>(block.v[n]);
            words_[2 * n + 1] = static_cast<std::uint32_t>(block.v[n] >> 32);
        }
        used_ = 0;
    }

    r123::Philox4x64::key_type key_{};
    r123::Philox4x64::ctr_type counter_{};
    std::uint32_t words_[words_per_block] = {};
    int used_ = words_per_block;
};

}  // namespace engine
