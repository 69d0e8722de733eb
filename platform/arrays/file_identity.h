#pragma once

#include <cstdint>
#include <filesystem>

namespace platform {

// The 64-bit FNV-1a hash of a file's bytes: enough to tell whether a file beside it was written for this
// very file or for one that has since replaced it. Throws InputError when the file cannot be read.
std::uint64_t file_fnv1a64(const std::filesystem::path& path);

}  // namespace platform
