#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace datatest {

inline std::filesystem::path data_file(const std::string& name) {
    return std::filesystem::path(SHADOWBENCH_DATA_DIR) / name;
}

// One energy record of a composition file: energy in keV, then coherent, incoherent, photoelectric,
// total and total without coherent scattering in cm2/g.
struct EnergyRecord {
    double energy_kev;
    double coherent, incoherent, photoelectric, total, total_without_coherent;
    double sum() const { return coherent + incoherent + photoelectric; }
};

struct CompositionFile {
    std::string name_line;
    double density = 0;
    int count = 0;
    std::vector<EnergyRecord> records;
    int lines = 0;  // lines in the file
};

// Read as the engine reads it: free-form density and count, then fixed columns.
CompositionFile read_by_columns(const std::string& file_name);
// Read as the filter picker reads it: the name line, then numbers one after another.
CompositionFile read_as_numbers(const std::string& file_name);

// Total mass attenuation coefficient at e_kev, interpolated log-log as both programs do: over the
// interval that starts at the last record at or below the energy.
double total_at(const CompositionFile& file, double e_kev);

// Voxel codes of the phantom maps.
namespace codes {
inline constexpr int kAir = 1, kWater = 2, kLung = 3, kBone = 4;
}

// A voxel map file as the engine reads it, with its row order.
struct VoxelMap {
    int planes = 0;
    float air = 0, lung = 0, bone = 0;  // densities, g/cm3
    std::vector<float> widths;
    std::vector<int> plane_numbers;
    int columns = 0, layers = 0;
    std::vector<std::int32_t> codes;  // [plane][layer][column], 0-based, layer 0 at the entrance
    int lines = 0;
    int row_length_mismatches = 0;

    int at(int ix, int iz, int iy) const {
        return codes[(static_cast<std::size_t>(iz) * layers + iy) * columns + ix];
    }
};

VoxelMap read_map(const std::string& name, int columns, int layers, bool exit_side_first);

}  // namespace datatest
