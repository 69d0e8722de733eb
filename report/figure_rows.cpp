#include "figure_rows.h"

#include "figures/figure_list.h"

namespace report {

std::vector<FigureRow> FigureRows(const render::RenderedRun& rendered) {
    std::vector<FigureRow> rows;
    for (const figures::Figure& f : rendered.figures) {
        if (!f.applies) continue;
        rows.push_back({f.key, figures::ValueText(f),
                        f.has_error ? std::optional<std::string>(figures::ErrorText(f)) : std::nullopt,
                        f.unit});
    }
    return rows;
}

}  // namespace report
