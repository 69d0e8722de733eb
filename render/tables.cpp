/*
 * Writes a result's numbers as CSV tables. WriteCsv quotes fields where needed and writes the
 * header, then each row, through one AtomicTextFile, calling commit only after all of them. The
 * profile table gives each pixel column of one image row, with raw tallies and scaled heights. The
 * spectrum table gives each energy bin, with raw counts and relative values.
 */
#include "tables.h"

#include "platform/text/atomic_text_file.h"
#include "platform/text/number_pattern.h"
#include "platform/text/number_text.h"

namespace render {
namespace {

using frontend::kBins;
using frontend::kPixels;

std::string Field(const std::string& text) {
    // Only fields holding a comma, quote or line break are quoted, with inner quotes doubled:
    // a,"b" becomes "a,""b""".
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string Relative(double value) {
    // Six decimals, so 0.5 is written as 0.500000.
    return platform::format_number(value, "0.000000");
}

}  // namespace

void WriteCsv(const std::filesystem::path& file, const std::vector<std::string>& header,
              const std::vector<std::vector<std::string>>& rows) {
    platform::AtomicTextFile out(file);
    auto write = [&out](const std::vector<std::string>& fields) {
        std::string line;
        // Commas go only between fields, with none trailing.
        for (std::size_t n = 0; n < fields.size(); ++n) line += (n ? "," : "") + Field(fields[n]);
        out.write_line(line);
    };
    write(header);
    for (const auto& row : rows) write(row);
    out.commit();
}

void WriteProfilesCsv(const std::filesystem::path& file, const frontend::ResultTallies& t,
                      const drawing::ScaledResult& s, int row) {
    std::vector<std::vector<std::string>> rows;
    for (int i = 1; i <= kPixels; ++i) {
        // Columns start at 1: image[1] is the primary tally and image[2] the scatter tally at
        // column i of the requested row.
        const double primary = t.image[1][i][row], scatter = t.image[2][i][row];
        // Column centres are 0.2 cm apart, so column 1 is at 0.1 cm and column 2 at 0.3 cm.
        rows.push_back({std::to_string(i), platform::format_number(0.2 * i - 0.1, "0.0"),
                        platform::number_text(primary), platform::number_text(scatter),
                        platform::number_text(primary + scatter),
                        platform::format_number(frontend::ProfileHeight(s.grey[1][i][row]), "0.000"),
                        platform::format_number(frontend::ProfileHeight(s.grey[2][i][row]), "0.000"),
                        platform::format_number(frontend::ProfileHeight(s.grey[3][i][row]), "0.000")});
    }
    WriteCsv(file,
             {"column", "x_centre_cm", "primary_kev", "scatter_kev", "sum_kev", "primary_height",
              "scatter_height", "sum_height"},
             rows);
}

void WriteSpectraCsv(const std::filesystem::path& file, const frontend::ResultTallies& t,
                     const drawing::ScaledResult& s) {
    std::vector<std::vector<std::string>> rows;
    // Bins start at 1 and are 0.5 keV wide, so bin 1 is 0.5 keV and bin 40 is 20.0 keV.
    for (int n = 1; n <= kBins; ++n)
        rows.push_back({std::to_string(n), platform::format_number(0.5 * n, "0.0"),
                        platform::number_text(t.spectrum[0][n]), platform::number_text(t.spectrum[1][n]),
                        platform::number_text(t.spectrum[2][n]), Relative(s.incident[0][n]),
                        Relative(s.incident[1][n]), Relative(s.exit[0][n]), Relative(s.exit[1][n]),
                        Relative(s.exit[2][n])});
    WriteCsv(file,
             {"bin", "energy_kev", "incident", "primary", "scattered", "incident_rel_incident",
              "penetrated_rel_incident", "penetrated_rel_penetrated", "primary_rel_penetrated",
              "scatter_rel_penetrated"},
             rows);
}

}  // namespace render
