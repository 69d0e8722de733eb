/*
 * Loads a filter material's composition file and turns its mass attenuation data into linear
 * coefficients on the 0.5 keV bins. The file gives a name line, a density, a record count, and
 * then six numbers for each record. Only the energy and the first three coefficients of each
 * record are kept, and those three are summed into a total. ComputeFilterMu brackets each whole
 * keV between two rows, interpolates log-log and scales by the density, then fills the half-keV
 * bins in between.
 */
#include "spectrum/filter_material.h"

#include <cmath>
#include <string>

#include "platform/text/cp932.h"
#include "platform/text/number_input.h"
#include "platform/text/number_text.h"
#include "spectrum/spectrum_error.h"

namespace tubegen {
namespace {

int RecordCount(platform::NumberSequenceReader& reader) {
    double n = reader.next_number("the number of energy records");
    // The range test is negated so that a NaN count is refused, along with 0 and fractions such as
    // 3.5.
    if (!(n >= 1 && n <= kMaxMaterialRecords && n == std::floor(n)))
        throw SpectrumError(SPECTRUM_TEXT("組成ファイル %1 の記録数 %2 が 1〜110 の整数ではありません。"),
                            {reader.name(), platform::number_text(n)});
    return static_cast<int>(n);
}

std::array<double, 5> ReadRecord(platform::NumberSequenceReader& reader, int i, int n) {
    std::string record = "record " + std::to_string(i) + " of " + std::to_string(n);
    std::array<double, 5> row{};
    row[1] = reader.next_number(record + ": the energy in MeV");
    row[2] = reader.next_number(record + ": the coherent coefficient");
    row[3] = reader.next_number(record + ": the incoherent coefficient");
    row[4] = reader.next_number(record + ": the photoelectric coefficient");
    reader.next_number(record + ": the fifth coefficient");
    reader.next_number(record + ": the sixth coefficient");
    // Column 0 holds the total of the coherent, incoherent and photoelectric coefficients. The
    // last two numbers are read only to keep in step with the file.
    row[0] = row[2] + row[3] + row[4];
    return row;
}

// The first row whose energy is strictly above E; at a doubled edge energy that is the row after the pair.
int RowAbove(const FilterMaterial& m, double E, int e_kev) {
    // Row 0 is unused, so the size minus one is the record count.
    const int n = static_cast<int>(m.MaterialTable.size()) - 1;
    int j = 1;
    while (j <= n && E >= m.MaterialTable[j][1]) j = j + 1;
    // j == 1 means E lies below the first energy, and j > n means it is at or past the last one;
    // either way no pair of rows brackets it.
    if (j == 1 || j > n)
        throw SpectrumError(SPECTRUM_TEXT("フィルター材質 %1 のデータは %2 keV を含みません（1〜150 keV "
                                          "を覆う組成ファイルが必要です）。"),
                            {platform::from_cp932(m.name), std::to_string(e_kev)});
    return j;
}

void RequirePositive(const FilterMaterial& m, int row) {
    const std::array<double, 5>& r = m.MaterialTable[row];
    // The logarithms need a positive energy and a positive total, and the negated test also
    // refuses NaN.
    if (!(r[0] > 0 && r[1] > 0))
        throw SpectrumError(
            SPECTRUM_TEXT("フィルター材質 %1 の記録 %2 のエネルギーまたは減弱係数が正ではありません。"),
            {platform::from_cp932(m.name), std::to_string(row)});
}

// Total mass attenuation coefficient at E MeV, by log-log interpolation between rows j − 1 and j.
double InterpolatedTotal(const FilterMaterial& m, double E, int j) {
    RequirePositive(m, j - 1);
    RequirePositive(m, j);
    const std::array<double, 5>& lo = m.MaterialTable[j - 1];
    const std::array<double, 5>& hi = m.MaterialTable[j];
    // For example, rows at 0.010 and 0.020 MeV with E = 0.015 give f = ln 1.5 / ln 2 ≈ 0.585, so
    // the total is lo·(hi/lo)^f.
    double f = (std::log(E) - std::log(lo[1])) / (std::log(hi[1]) - std::log(lo[1]));
    return std::exp(std::log(lo[0]) + f * (std::log(hi[0]) - std::log(lo[0])));
}

}  // namespace

FilterMaterial LoadFilterMaterial(const std::filesystem::path& file) {
    platform::NumberSequenceReader reader(file);
    FilterMaterial m;
    m.name = reader.next_line("the material name");
    m.density = reader.next_number("the density in g/cm3");
    const int n = RecordCount(reader);
    m.MaterialTable.resize(static_cast<std::size_t>(n) + 1);
    for (int i = 1; i <= n; ++i) m.MaterialTable[i] = ReadRecord(reader, i, n);
    return m;
}

BinArray ComputeFilterMu(const FilterMaterial& material) {
    BinArray mu{};
    // e keV lands in bin 2e, so 1 keV fills bin 2 and 150 keV fills bin 300.
    for (int e = 1; e <= 150; ++e) {
        const double E = 0.001 * e;
        mu[2 * e] = material.density * InterpolatedTotal(material, E, RowAbove(material, E, e));
    }
    // Each odd bin is the mean of its even neighbours, so bin 3 (1.5 keV) averages bins 2 and 4.
    for (int k = 3; k <= 299; k += 2) mu[k] = (mu[k - 1] + mu[k + 1]) / 2;
    // Bin 1 (0.5 keV) has no neighbour below it and copies bin 2.
    mu[1] = mu[2];
    return mu;
}

}  // namespace tubegen
