#pragma once

#include <optional>
#include <string>
#include <vector>

#include "render/render.h"

// The figures of one result as the report lists them: the key, value and standard error exactly as
// `render` prints them, and the unit. The one place that knows where the figures come from.
namespace report {

struct FigureRow {
    std::string key;                   // as printed, "spr_center"
    std::string value;                 // as printed, "0.1500"; "n/a" when it cannot be formed
    std::optional<std::string> error;  // the printed "key_err" value, where the figure has one
    std::string unit;                  // "keV"; empty for a pure number
};

// In the order `render` prints them, and only those it prints.
std::vector<FigureRow> FigureRows(const render::RenderedRun& rendered);

}  // namespace report
