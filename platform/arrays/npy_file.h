#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

// Arrays of 64-bit reals in NumPy's .npy format (version 1.0, '<f8', C order), which numpy.load and most
// array tools read: the side tallies of the parallel engine are kept in it.
namespace platform {

struct NpyArray {
    std::vector<std::size_t> shape;  // empty for a single number
    std::vector<double> values;      // the product of the shape's extents, last index fastest
};

// Writes `values` (the product of the shape's extents of them) to `path`. Throws OutputError.
void write_npy(const std::filesystem::path& path, const std::vector<std::size_t>& shape,
               const std::vector<double>& values);

// Reads an array written as above. Throws InputError naming the file and what was expected: the format's
// magic and header, '<f8' in C order, and as many values as the shape holds.
NpyArray read_npy(const std::filesystem::path& path);

}  // namespace platform
