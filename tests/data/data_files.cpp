/*
 * Reads the test data files the way the engine and the filter picker do, and interpolates their
 * attenuation data. A composition file is read either as a free-form header followed by
 * fixed-column records, or as one stream of numbers after the name line. total_at interpolates
 * between the parsed records. read_map fills one flat code array, indexed as VoxelMap::at expects,
 * and can reverse the row order. The two column-based readers run to the end of the file, so
 * `lines` holds the file's full line count.
 */
#include "data_files.h"

#include <cmath>
#include <string>

#include "platform/text/fixed_format.h"
#include "platform/text/free_form.h"
#include "platform/text/line_reader.h"
#include "platform/text/number_input.h"

namespace datatest {

CompositionFile read_by_columns(const std::string& file_name) {
    platform::LineReader in(data_file(file_name));
    CompositionFile f;
    f.name_line = in.next_line("the material name");
    f.density = platform::read_free_real32(in, "the density");
    f.count = platform::read_free_int(in, "the number of records");
    // Built once and shared by every call: one E9.3 field and five E10.3 fields give the six reals
    // of each record.
    static const platform::RecordLayout layout("(E9.3,5E10.3)");
    for (int i = 0; i < f.count; ++i) {
        std::string line = in.next_line("an energy record");
        std::vector<double> v = layout.read_reals(in, line);
        // The file's energy is scaled by 1000 into energy_kev, so 0.06 becomes 60.
        f.records.push_back({v[0] * 1000.0, v[1], v[2], v[3], v[4], v[5]});
    }
    std::string rest;
    // Reading on to the end makes line_number count any lines after the last record too.
    while (in.try_next_line(rest)) {}
    f.lines = in.line_number();
    return f;
}

// Does not read past the last record, so `lines` stays 0.
CompositionFile read_as_numbers(const std::string& file_name) {
    platform::NumberSequenceReader in(data_file(file_name));
    CompositionFile f;
    f.name_line = in.next_line("the material name");
    f.density = in.next_number("the density");
    // The count is read as a real and truncated toward zero.
    f.count = static_cast<int>(in.next_number("the number of records"));
    for (int i = 0; i < f.count; ++i) {
        double v[6];
        for (double& x : v) x = in.next_number("a record value");
        f.records.push_back({v[0] * 1000.0, v[1], v[2], v[3], v[4], v[5]});
    }
    return f;
}

double total_at(const CompositionFile& file, double e_kev) {
    const std::vector<EnergyRecord>& r = file.records;
    // Needs at least two records. For records at 50, 60 and 80 keV, e = 55 stops at k = 1
    // (interval 50 to 60), and e = 60 moves on to k = 2 (interval 60 to 80). Energies outside the
    // table extrapolate from the first or last interval.
    std::size_t k = 1;
    while (k + 1 < r.size() && r[k].energy_kev <= e_kev) ++k;
    double f = std::log(e_kev / r[k - 1].energy_kev) / std::log(r[k].energy_kev / r[k - 1].energy_kev);
    // Power-law interpolation of sum(), the three partial coefficients, not of the stored total.
    return std::exp(std::log(r[k - 1].sum()) + f * std::log(r[k].sum() / r[k - 1].sum()));
}

VoxelMap read_map(const std::string& name, int columns, int layers, bool exit_side_first) {
    platform::LineReader in(data_file(name));
    VoxelMap m;
    m.columns = columns;
    m.layers = layers;
    m.planes = platform::read_free_int(in, "the number of planes");
    m.air = platform::read_free_real32(in, "the density of air");
    m.lung = platform::read_free_real32(in, "the density of lung");
    m.bone = platform::read_free_real32(in, "the density of bone");
    for (int i = 0; i < m.planes; ++i) m.widths.push_back(platform::read_free_real32(in, "a plane width"));
    // The layout is built per call, so 7 columns give "(7I1)", one single-digit code per column.
    const platform::RecordLayout row("(" + std::to_string(columns) + "I1)");
    // Sized planes × layers × columns and zero-filled before any row is stored.
    m.codes.assign(static_cast<std::size_t>(m.planes) * layers * columns, 0);
    for (int iz = 0; iz < m.planes; ++iz) {
        m.plane_numbers.push_back(platform::read_free_int(in, "the plane's number"));
        for (int r = 0; r < layers; ++r) {
            std::string line = in.next_line("a row of codes");
            // A row of the wrong length is counted, not rejected, and reading carries on.
            if (static_cast<int>(line.size()) != columns) ++m.row_length_mismatches;
            std::vector<std::int32_t> v = row.read_ints(in, line);
            // With exit_side_first, the first row of a plane goes to the last layer: for 21
            // layers, r = 0 lands at iy = 20.
            int iy = exit_side_first ? layers - 1 - r : r;
            for (int ix = 0; ix < columns; ++ix)
                m.codes[(static_cast<std::size_t>(iz) * layers + iy) * columns + ix] = v[ix];
        }
    }
    std::string rest;
    while (in.try_next_line(rest)) {}
    m.lines = in.line_number();
    return m;
}

}  // namespace datatest
