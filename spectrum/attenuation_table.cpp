/*
 * Reads the generator's attenuation data as one flat sequence of numbers, five for each of the
 * bins 1 … 300.
 */
#include "spectrum/attenuation_table.h"

#include <string>

#include "platform/text/number_input.h"

namespace tubegen {

AttenuationTable LoadAttenuationTable(const std::filesystem::path& file) {
    platform::NumberSequenceReader reader(file);
    AttenuationTable table;
    for (int i = 1; i <= kBins; ++i) {
        // Each label names the record and the field, so a file that ends early reports the number
        // it ran out at.
        std::string record = "record " + std::to_string(i) + " of 300";
        // The energy is read only to move past it, because the loop index i gives the bin.
        reader.next_number(record + ": the energy");
        table.MuW[i] = reader.next_number(record + ": tungsten mu");
        table.MuAl[i] = reader.next_number(record + ": aluminium mu");
        table.MuCu[i] = reader.next_number(record + ": copper mu");
        table.MuenAir[i] = reader.next_number(record + ": air mu_en");
    }
    return table;
}

}  // namespace tubegen
