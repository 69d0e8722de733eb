#include "spectrum/hvl_matching.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/text/number_pattern.h"
#include "spectrum/exposure_conditions.h"
#include "spectrum/filtration.h"
#include "spectrum/half_value_layer.h"
#include "spectrum/spectrum_error.h"
#include "spectrum/tucker_spectrum.h"

namespace tubegen {
namespace {

constexpr double kStepCm = 0.01;
constexpr int kMaxSteps = 1000;

// How the half-value layer of one material is computed and shown. The aluminium layer is computed in cm,
// so the measured millimetres are scaled; the copper one is in mm already.
struct HvlMaterialRule {
    double (*hvl)(const BinArray&, double, const AttenuationTable&);
    double measured_scale;        // Text13's millimetres in the unit of `hvl`
    std::string (*text)(double);  // the window's text of a computed layer, mm
    const char* unit;             // as the window labels it
};

const HvlMaterialRule kAluminium = {HvlAl, 0.1, HvlAlText, "mm AL"};
const HvlMaterialRule kCopper = {HvlCu, 1.0, HvlCuText, "mm Cu"};

// A measured layer below that of the beam without inherent filtration would need a negative filtration,
// which the spectrum file cannot carry as a beam.
SpectrumError BelowUnfiltered(const HvlMaterialRule& rule, double hvl_without_inherent) {
    return SpectrumError(
        SPECTRUM_TEXT("実測半価層が、固有ろ過なしでこの管球が出す半価層（%1 %2）より小さいため、"
                      "合致させられません。実測値を確かめて下さい。"),
        {rule.text(hvl_without_inherent), rule.unit});
}

// The inherent filtration (cm) at which the half-value layer equals the measured one, or nothing when the
// starting filtration already gives it exactly. Going down, the last step stops at no inherent filtration.
std::optional<double> MatchedInherent(const BinArray& U, const ExposureConditions& c,
                                      const ArbitraryFilters& filters, const AttenuationTable& table,
                                      const HvlMaterialRule& rule, double measured) {
    auto hvl_with = [&](double inherent_cm) {
        Filtration f = c.filtration;
        f.inherent_cm = inherent_cm;
        return rule.hvl(FilterSpectrum(U, c.V, f, filters, table), c.V, table);
    };
    double H = hvl_with(c.filtration.inherent_cm);
    if (H == measured) return std::nullopt;
    const bool too_hard = H > measured;  // then less filtration
    double t = c.filtration.inherent_cm;
    double H_prev = H;
    double stride = kStepCm;
    for (int step = 1;; ++step) {
        if (step > kMaxSteps)
            throw SpectrumError(SPECTRUM_TEXT(
                "固有ろ過を 100 mm 変えても実測半価層に合致しません。実測値を確かめて下さい。"));
        if (too_hard) {
            if (t <= 0) throw BelowUnfiltered(rule, H);
            stride = std::min(kStepCm, t);
            t = t - stride;
        } else {
            t = t + kStepCm;
        }
        H_prev = H;
        H = hvl_with(t);
        if (too_hard ? H <= measured : H >= measured) break;
    }
    if (too_hard) return t + stride * (measured - H) / (H_prev - H);
    return (t - kStepCm) + kStepCm * (measured - H_prev) / (H - H_prev);
}

SpectrumResult MatchHvl(SpectrumBoxes& boxes, const AttenuationTable& table, const ArbitraryFilters& filters,
                        const std::filesystem::path& spectrum_file, const HvlMaterialRule& rule) {
    // Nothing is shown before the match is found: a refused value leaves every box as typed.
    const ExposureConditions c = ReadExposureConditions(boxes);
    const double measured = BoxValue(boxes, Box::Text13) * rule.measured_scale;
    const BinArray U = UnfilteredSpectrum(c.V, c.theta_deg, boxes.RectType(), table.MuW);
    std::optional<double> inherent_cm = MatchedInherent(U, c, filters, table, rule, measured);
    if (inherent_cm) boxes.SetText(Box::Text2, platform::format_number(10 * *inherent_cm, "0.000"));
    boxes.ProcessPendingEvents();
    return ComputeSpectrum(boxes, table, filters, spectrum_file);
}

}  // namespace

SpectrumResult MatchHvlAl(SpectrumBoxes& boxes, const AttenuationTable& table,
                          const ArbitraryFilters& filters, const std::filesystem::path& spectrum_file) {
    return MatchHvl(boxes, table, filters, spectrum_file, kAluminium);
}

SpectrumResult MatchHvlCu(SpectrumBoxes& boxes, const AttenuationTable& table,
                          const ArbitraryFilters& filters, const std::filesystem::path& spectrum_file) {
    return MatchHvl(boxes, table, filters, spectrum_file, kCopper);
}

}  // namespace tubegen
