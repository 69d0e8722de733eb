#include "axis_ticks.h"

#include <cmath>
#include <cstdio>

namespace report {
namespace {

// The round step nearest above a raw one, with the decimals its labels need.
struct Step {
    double size;
    int decimals;
};

Step RoundStep(double raw) {
    const int exponent = static_cast<int>(std::floor(std::log10(raw)));
    const double power = std::pow(10.0, exponent);
    for (const double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (m * power < raw * (1 - 1e-9)) continue;
        const int decimals = -exponent + (m == 2.5 ? 1 : 0) - (m == 10.0 ? 1 : 0);
        return {m * power, decimals < 0 ? 0 : decimals};
    }
    return {10 * power, exponent < -1 ? -exponent - 1 : 0};
}

std::string Label(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    const std::string label = text;
    if (label.find_first_not_of("-0.") == std::string::npos) return "0";
    return label;
}

}  // namespace

AxisTicks NiceTicks(double low, double high, int wanted) {
    if (!(high > low)) {
        const double half = low != 0 ? 0.1 * std::abs(low) : 1;
        low -= half;
        high += half;
    }
    const Step step = RoundStep((high - low) / wanted);
    // Whole multiples of the step, so that 0 is a tick whenever the range holds it.
    const long long first = static_cast<long long>(std::floor(low / step.size + 1e-9));
    const long long last = static_cast<long long>(std::ceil(high / step.size - 1e-9));
    AxisTicks axis{first * step.size, last * step.size, {}};
    for (long long k = first; k <= last; ++k)
        axis.ticks.push_back({k * step.size, Label(k * step.size, step.decimals)});
    return axis;
}

}  // namespace report
