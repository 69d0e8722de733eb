/*
 * Runs the spectrum computation behind the main button. It reads the boxes, builds the unfiltered
 * spectrum and filters it, then summarises the result and derives both half-value layers. Only
 * after that does it write the file and show the results. ComputeOrMatchSpectrum chooses between
 * this plain run and the half-value-layer matching routines. Every check that can throw comes
 * before WriteSpectrumFile.
 */
#include "spectrum/compute_spectrum.h"

#include <cmath>

#include "spectrum/exposure_conditions.h"
#include "spectrum/filtration.h"
#include "spectrum/half_value_layer.h"
#include "spectrum/hvl_matching.h"
#include "spectrum/spectrum_error.h"
#include "spectrum/spectrum_file.h"
#include "spectrum/tucker_spectrum.h"

namespace tubegen {
namespace {

// The weights are N/Total: a spectrum without photons, or one that overflowed, has none.
void RequireWeights(const SpectrumSummary& summary) {
    // A non-finite Total is tested first so that it gets the overflow message.
    if (!std::isfinite(summary.Total))
        throw SpectrumError(SPECTRUM_TEXT("スペクトルが桁あふれしました。ろ過の厚さを確かめて下さい。"));
    // The test is negated so that zero and negative totals are refused, and a NaN has already been
    // caught above.
    if (!(summary.Total > 0))
        throw SpectrumError(SPECTRUM_TEXT("スペクトルの光子数がすべて 0 です。フィルタが厚すぎます。"));
}

// By the time this runs, ShowVoltageUsed has already rewritten Text1, so the header records the
// clamped voltage text and the angle as read.
SpectrumFileHeader HeaderOf(const SpectrumBoxes& boxes, const ExposureConditions& c) {
    SpectrumFileHeader h;
    h.RectType = boxes.RectType();
    h.tube_voltage_text = boxes.Text(Box::Text1);
    h.theta_deg = c.theta_deg;
    h.inherent_text = boxes.Text(Box::Text2);
    h.aluminium_text = boxes.Text(Box::Text3);
    h.copper_text = boxes.Text(Box::Text4);
    return h;
}

}  // namespace

SpectrumResult ComputeSpectrum(SpectrumBoxes& boxes, const AttenuationTable& table,
                               const ArbitraryFilters& filters, const std::filesystem::path& spectrum_file) {
    const ExposureConditions c = ReadExposureConditions(boxes);
    // Text1 is rewritten only after ReadExposureConditions has accepted every box, so a refused
    // filtration leaves the boxes as they were typed.
    ShowVoltageUsed(boxes, c);
    const BinArray U = UnfilteredSpectrum(c.V, c.theta_deg, boxes.RectType(), table.MuW);
    SpectrumResult r;
    r.V = c.V;
    r.N = FilterSpectrum(U, c.V, c.filtration, filters, table);
    r.summary = SummarizeSpectrum(r.N, c.V);
    // The half-value layers and the file come after this check, so an empty or overflowed spectrum
    // never reaches them.
    RequireWeights(r.summary);
    r.HvlAlCm = HvlAl(r.N, c.V, table);
    r.HvlCuMm = HvlCu(r.N, c.V, table);
    // The file is the last step that can fail, so on any earlier error the previous file stays as
    // it was.
    WriteSpectrumFile(spectrum_file, SpectrumFileLines(HeaderOf(boxes, c), filters, r.N, r.summary));
    boxes.ProcessPendingEvents();
    boxes.SetText(Box::Text9, HvlAlText(r.HvlAlCm));
    boxes.SetText(Box::Text8, HvlCuText(r.HvlCuMm));
    return r;
}

SpectrumResult ComputeOrMatchSpectrum(SpectrumBoxes& boxes, const AttenuationTable& table,
                                      const ArbitraryFilters& filters,
                                      const std::filesystem::path& spectrum_file) {
    // When matching is not ticked, the plain computation runs and Text13 is ignored.
    if (!boxes.MatchFlag()) return ComputeSpectrum(boxes, table, filters, spectrum_file);
    if (boxes.Text(Box::Text13).empty()) throw SpectrumError(SPECTRUM_TEXT("実測半価層を入力して下さい"));
    // Any measured material other than aluminium goes to copper matching.
    if (boxes.MeasuredHvlMaterial() == HvlMaterial::Aluminium)
        return MatchHvlAl(boxes, table, filters, spectrum_file);
    return MatchHvlCu(boxes, table, filters, spectrum_file);
}

}  // namespace tubegen
