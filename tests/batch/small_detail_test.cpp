// The small-detail figure against a small detail itself. Two phantoms of 20 cm of water with a bone bar,
// one of them with a 2 × 2 cm bone block of the bar's thickness beside it, run with the same seed without
// and with the grid: every history that never meets the block is the same in both, so their difference
// is the block's own signal. Its CNR²/dose with the grid over without, formed here from the result files'
// side tallies alone, must agree with the grid's gain that the figures give for the bar's small detail.
//
// The block's signal is taken from its primary photons. Its scattered part is not a vanishing detail's:
// the block takes primary away from the water beneath it, which then sends less scatter to the pixels
// right behind it. Without the grid a 2 × 2 cm block loses 0.30 ± 0.06 times as much scatter there as
// primary, a 1 × 1 cm block 0.08 ± 0.07 (1.2·10^7 histories each, the same with the block at the
// entrance, where no scatter passes through it): a property of a detail this large, printed here, not a
// fault of the figure, which is the limit of a detail well under a centimetre.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "batch_tool.h"
#include "figures/result_figures.h"
#include "results/run_conditions.h"
#include "results/tally_sidecar.h"
#include "scratch.h"

namespace batch_test {
namespace {

namespace fs = std::filesystem;
using frontend::kPixels;

// The chest phantom's layout (columns x: 3 cm, 34 of 1 cm, 3 cm; 21 layers, 20 cm deep; 25 planes across
// z), all water, with a bone bar at x 12–16 cm across every plane and, with `block`, a bone block at x
// 21–23, z 19–21 cm (plane 13), both at depths 8–12 cm.
std::string BarPhantom(bool block) {
    std::string text = "25\r\n0.001293\r\n0.25\r\n1.3\r\n";
    for (int plane = 1; plane <= 25; ++plane) {
        const double width = plane == 1 || plane == 25    ? 3
                             : plane == 13                ? 2
                             : plane == 12 || plane == 14 ? 1
                                                          : 1.5;
        text += std::to_string(width).substr(0, 3) + "\r\n";
    }
    for (int plane = 1; plane <= 25; ++plane) {
        text += std::to_string(plane) + "\r\n";
        for (int row = 1; row <= 21; ++row) {
            const int layer = 22 - row;  // the exit side first
            std::string codes(36, '2');
            if (layer >= 9 && layer <= 12) {
                for (int col = 11; col <= 14; ++col) codes[col - 1] = '4';  // column c covers x c + 1 … c + 2
                if (block && plane == 13)
                    for (int col = 20; col <= 21; ++col) codes[col - 1] = '4';
            }
            text += codes + "\r\n";
        }
    }
    return text;
}

// The pixels behind the block: x and z 21–23 cm and 19–21 cm.
bool BehindBlock(int i, int j) {
    return i >= 106 && i <= 115 && j >= 96 && j <= 105;
}

frontend::TallySidecar SideOf(const fs::path& result) {
    const std::optional<frontend::TallySidecar> side = frontend::ReadTallySidecar(result);
    if (!side) throw std::runtime_error("no side tallies beside " + result.string());
    return *side;
}

// What the block's CNR²/dose needs of one grid setting, with batch `left_out` left out (none: -1): the
// primary and the scattered energy behind the block with it less without it, Σ E² there without it, and
// the energy the phantom took up (its mass is the same with the grid and without, so it stands for the
// dose).
struct BlockSums {
    double primary = 0, scatter = 0, energy_squared = 0, imparted = 0;
};

BlockSums Sums(const frontend::TallySidecar& with_block, const frontend::TallySidecar& without_block,
               int left_out) {
    BlockSums s;
    for (std::size_t b = 0; b < with_block.batches.size(); ++b) {
        if (static_cast<int>(b) == left_out) continue;
        const frontend::BatchTallies &a = with_block.batches[b], &w = without_block.batches[b];
        for (int j = 1; j <= kPixels; ++j)
            for (int i = 1; i <= kPixels; ++i)
                if (BehindBlock(i, j)) {
                    const std::size_t at = static_cast<std::size_t>((j - 1) * kPixels + i - 1);
                    s.primary += a.primary[at] - w.primary[at];
                    s.scatter += a.scatter[at] - w.scatter[at];
                    s.energy_squared += w.energy_squared[at];
                }
        for (int m = 1; m < frontend::kTissues; ++m) s.imparted += w.imparted_kev[m];
    }
    return s;
}

// CNR² ∝ difference² / Σ E², over the dose: with the grid over without. The difference is the primary
// one, or with `scatter` the summed one.
double Gain(const BlockSums& without_grid, const BlockSums& with_grid, bool scatter) {
    const auto merit = [scatter](const BlockSums& s) {
        const double difference = s.primary + (scatter ? s.scatter : 0);
        return difference * difference / s.energy_squared / s.imparted;
    };
    return merit(with_grid) / merit(without_grid);
}

struct Estimate {
    double value, error;
};

// A gain of the block and its error, the jackknife over the four runs' batches left out together (they
// share their seed).
Estimate BlockGain(const std::array<frontend::TallySidecar, 2>& with_block,
                   const std::array<frontend::TallySidecar, 2>& without_block, bool scatter) {
    const auto gain = [&](int left_out) {
        return Gain(Sums(with_block[0], without_block[0], left_out),
                    Sums(with_block[1], without_block[1], left_out), scatter);
    };
    std::vector<double> replicas;
    double mean = 0;
    const double n = frontend::kHistoryBatches;
    for (int k = 0; k < frontend::kHistoryBatches; ++k) {
        replicas.push_back(gain(k));
        mean += replicas.back() / n;
    }
    double squares = 0;
    for (double r : replicas) squares += (r - mean) * (r - mean);
    return {gain(-1), std::sqrt((n - 1) / n * squares)};
}

// Runs the parallel engine of a grid setting in `dir` on its Phantom.dat, as `run` would, with a field
// of 20 cm: the chest phantom's layout takes any field, though `run` gives it 36 cm. A smaller field puts
// more of the histories through the block.
void RunEngine(const fs::path& dir, int grid) {
    frontend::RunConditions c{3, 20.0, 20.0, grid, 3e6, "exercise_grid" + std::to_string(grid)};
    frontend::WriteRunConditions(dir / frontend::kRunConditionsFile, c);
    const std::string engine = grid ? "./voxtrace_parallel_grid" : "./voxtrace_parallel_nogrid";
    const std::string command = "cd '" + dir.string() + "' && " + engine + " --seed 5 > engine.log 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << frontend_test::read_bytes(dir / "engine.log");
}

TEST(SmallDetail, GridGainAgreesWithABlockOfBoneRunAgainstTheSameWater) {
    const frontend_test::ScratchDir bar, block_dir;
    for (const fs::path& dir : {bar.path(), block_dir.path()}) {
        CopyRunData(dir, true);
        std::ofstream(dir / "Phantom_Chest.dat", std::ios::binary) << BarPhantom(dir == block_dir.path());
        const Outcome o = RunBatch(dir, {"spectrum", "--kv", "80"});
        ASSERT_EQ(o.status, 0) << o.err;
        for (int grid = 0; grid < 2; ++grid) RunEngine(dir, grid);
    }
    std::ostringstream warnings;
    std::array<figures::RegionRun, 2> regions;
    for (int grid = 0; grid < 2; ++grid)
        regions[grid] = figures::ReadResultFigures(
                            bar.path() / ("exercise_grid" + std::to_string(grid) + ".data"), warnings, "test")
                            .grid_region;
    ASSERT_TRUE(figures::SharePhotons(regions[0], regions[1]));
    const figures::FigureList gains = figures::GridFigures(regions[0], regions[1]);
    const figures::Figure* detail = figures::Find(gains, "grid_cnr2_per_dose_gain_bone_detail");
    ASSERT_TRUE(detail && detail->value && detail->error) << warnings.str();
    const double figure = *detail->value, figure_err = *detail->error;

    std::array<frontend::TallySidecar, 2> with_block, without_block;
    for (int grid = 0; grid < 2; ++grid) {
        const std::string name = "exercise_grid" + std::to_string(grid) + ".data";
        with_block[grid] = SideOf(block_dir.path() / name);
        without_block[grid] = SideOf(bar.path() / name);
    }
    const Estimate block = BlockGain(with_block, without_block, false);
    const Estimate with_scatter = BlockGain(with_block, without_block, true);
    EXPECT_NEAR(figure, block.value, 4 * std::hypot(figure_err, block.error))
        << "the figure " << figure << " ± " << figure_err << ", the block " << block.value << " ± "
        << block.error;
    std::cout << "grid gain of CNR²/dose: small-detail figure " << figure << " ± " << figure_err
              << "; 2 x 2 cm block, primary " << block.value << " ± " << block.error << ", with its scatter "
              << with_scatter.value << " ± " << with_scatter.error << "; the bar "
              << *figures::Find(gains, "grid_cnr2_per_dose_gain_bone")->value << "\n";
}

}  // namespace
}  // namespace batch_test
