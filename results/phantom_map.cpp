/*
 * Reads a phantom type's voxel map file into a PhantomMap. The column widths and layer thicknesses
 * come from the type, not the file. They must be set before reading, because their counts fix each
 * row's format and the number of rows per plane. The file gives the plane count, three densities,
 * the plane widths, and then, per plane, a number and one row of one-digit codes per layer. Codes
 * are stored flat, plane first, then layer, then column, the order PhantomMap::code indexes.
 */
#include "results/phantom_map.h"

#include "platform/text/fixed_format.h"
#include "platform/text/free_form.h"
#include "platform/text/line_reader.h"

namespace frontend {

// Any type other than 1 or 2 gets the chest file, matching the default geometry in ReadPhantomMap.
const char* PhantomMapFile(int type) {
    switch (type) {
        case 1:
            return "Phantom_Water.dat";
        case 2:
            return "Phantom_Bone-Lung.dat";
        default:
            return "Phantom_Chest.dat";
    }
}

PhantomMap ReadPhantomMap(int type, const std::filesystem::path& dir, double water_thickness) {
    PhantomMap map;
    map.type = type;
    // The engine's fixed geometry of each type; only the plane widths and the codes come from the file.
    bool exit_side_first = false;
    switch (type) {
        case 1:
            map.col_width = {3, 34, 3};
            // The four layers sum to the thickness; 20 cm gives 0.1, 19.8, 0.05 and 0.05.
            map.layer_thickness = {0.1, water_thickness - 0.2, 0.05, 0.05};
            break;
        case 2:
            map.col_width = {3, 6, 6, 10, 6, 6, 3};
            map.layer_thickness = {8, 4, 8, 0};
            break;
        default:
            // 34 columns of 1 cm between two 3 cm edges make 40 cm, the same as the other types'
            // widths.
            map.col_width.assign(36, 1.0);
            map.col_width.front() = map.col_width.back() = 3;
            map.layer_thickness.assign(21, 1.0);
            map.layer_thickness[19] = 0.95;
            map.layer_thickness[20] = 0.05;
            // The chest file lists layers from the exit side, so rows are stored reversed.
            exit_side_first = true;
            break;
    }
    const int columns = map.columns();
    const int layers = map.layers();

    platform::LineReader in(dir / PhantomMapFile(type));
    const int planes = platform::read_free_int(in, "the number of planes");
    if (planes < 1 || planes > 25) in.fail("a number of planes from 1 to 25", 0, std::to_string(planes));
    map.density_air = platform::read_free_real32(in, "the density of air");
    map.density_lung = platform::read_free_real32(in, "the density of lung");
    map.density_bone = platform::read_free_real32(in, "the density of bone");
    for (int iz = 1; iz <= planes; ++iz)
        map.plane_width.push_back(platform::read_free_real32(in, "the width of plane " + std::to_string(iz)));

    // The chest's 36 columns give "(36I1)": 36 one-digit integers on one line.
    const platform::RecordLayout row_layout("(" + std::to_string(columns) + "I1)");
    map.codes.assign(static_cast<std::size_t>(columns * planes * layers), 0);
    for (int iz = 1; iz <= planes; ++iz) {
        // The plane number is read past; planes are taken in file order.
        platform::read_free_int(in, "the number of plane " + std::to_string(iz));
        for (int row = 1; row <= layers; ++row) {
            const std::string line = in.next_line("row " + std::to_string(row) + " of plane " + std::to_string(iz));
            const std::vector<std::int32_t> digits = row_layout.read_ints(in, line);
            // With the chest's 21 layers, file row 1 becomes layer 21 and row 21 becomes layer 1.
            const int iy = exit_side_first ? layers + 1 - row : row;
            for (int ix = 1; ix <= columns; ++ix)
                map.codes[static_cast<std::size_t>(((iz - 1) * layers + (iy - 1)) * columns + (ix - 1))] =
                    static_cast<std::uint8_t>(digits[static_cast<std::size_t>(ix - 1)]);
        }
    }
    return map;
}

}  // namespace frontend
