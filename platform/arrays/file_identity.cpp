/*
 * Hashes a file's bytes with 64-bit FNV-1a, reading 64 KiB blocks, and throws InputError when the
 * file cannot be opened.
 */
#include "platform/arrays/file_identity.h"

#include <fstream>

#include "platform/text/input_error.h"

namespace platform {

std::uint64_t file_fnv1a64(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw InputError(path.string(), 0, "a readable file");
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    char buffer[1 << 16];
    // A final partial block fails the read but leaves its bytes counted in gcount, so it is still
    // hashed; the loop ends when a read yields nothing.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        const std::streamsize n = in.gcount();
        for (std::streamsize b = 0; b < n; ++b) {
            hash ^= static_cast<unsigned char>(buffer[b]);
            hash *= 0x100000001b3ULL;
        }
    }
    return hash;
}

}  // namespace platform
