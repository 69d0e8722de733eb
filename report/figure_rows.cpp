#include "figure_rows.h"

#include "platform/text/number_pattern.h"

namespace report {

std::vector<FigureRow> FigureRows(const batch::Figures& f) {
    const auto text = [](const std::optional<double>& value, const char* pattern) {
        return batch::FigureText(value, pattern, "n/a");
    };
    std::vector<FigureRow> rows = {
        {"primary_center_kev", platform::format_number(f.primary_center_kev, "0.0"), {}, "keV"},
        {"scatter_center_kev", platform::format_number(f.scatter_center_kev, "0.0"), {}, "keV"},
        {"spr_center", text(f.spr_center, "0.0000"), {}, ""},
        {"mean_energy_incident_kev", text(f.mean_energy_incident_kev, "0.00"), {}, "keV"},
        {"mean_energy_exit_kev", text(f.mean_energy_exit_kev, "0.00"), {}, "keV"},
    };
    const std::pair<const char*, const std::optional<double>*> contrasts[] = {
        {"contrast_bone", &f.contrast_bone},
        {"contrast_bone_primary", &f.contrast_bone_primary},
        {"contrast_lung", &f.contrast_lung},
        {"contrast_lung_primary", &f.contrast_lung_primary},
    };
    for (const auto& [key, value] : contrasts)
        if (*value) rows.push_back({key, text(*value, "0.0000"), {}, ""});
    return rows;
}

}  // namespace report
