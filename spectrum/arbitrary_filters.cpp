/*
 * Fills the next of the three 1-based arbitrary-filter slots from a composition file and a
 * thickness in millimetres.
 */
#include "spectrum/arbitrary_filters.h"

#include "spectrum/filter_material.h"
#include "spectrum/filter_thickness.h"
#include "spectrum/spectrum_error.h"

namespace tubegen {

void AddArbitraryFilter(ArbitraryFilters& filters, const std::filesystem::path& file, double thickness_mm) {
    if (filters.FilterCount >= ArbitraryFilters::kSlots)
        throw SpectrumError(SPECTRUM_TEXT("任意フィルタは 3 種類までです。"));
    NonNegativeThickness(thickness_mm, SPECTRUM_TEXT("フィルターの「厚さ」"));
    // Loading and computing come before any slot is written, so a bad file leaves every slot as it
    // was, and FilterCount rises only at the end.
    FilterMaterial material = LoadFilterMaterial(file);
    BinArray mu = ComputeFilterMu(material);
    const int s = filters.FilterCount + 1;
    filters.FilterName[s] = material.name;
    filters.FilterMu[s] = mu;
    // Stored in cm: 2 mm becomes 0.2 cm.
    filters.FilterThickness[s] = thickness_mm * 0.1;
    filters.FilterCount = s;
}

}  // namespace tubegen
