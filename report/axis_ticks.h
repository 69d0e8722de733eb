#pragma once

#include <string>
#include <vector>

// The ticks of a plot's axis as a reader expects them: at round values (1, 2, 2.5 or 5 times a power of
// ten), labelled with as many decimals as the step needs, zero written "0", never "-0" or "-2.8e-17".
namespace report {

struct Tick {
    double value;
    std::string label;
};

struct AxisTicks {
    double low, high;  // the axis's range: the first and the last tick
    std::vector<Tick> ticks;
};

// About `wanted` ticks (at most two more) covering `low` to `high`; a range of one value is widened
// around it.
AxisTicks NiceTicks(double low, double high, int wanted = 5);

}  // namespace report
