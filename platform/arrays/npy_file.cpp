/*
 * Writes and reads NumPy .npy files, version 1.0, holding little-endian 64-bit doubles in C order.
 * write_npy builds the ten-byte preamble and a header dictionary padded so the data start on a
 * 64-byte boundary. It then writes the values whole or byte by byte, depending on the host's byte
 * order. read_npy loads the whole file and checks the magic, version and header length.
 * HeaderParser then checks the dtype and order entries and reads the shape, and the data must be
 * exactly eight bytes per element of that shape.
 */
#include "platform/arrays/npy_file.h"

#include <bit>
#include <cstdint>
#include <limits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/text/input_error.h"

namespace platform {
namespace {

constexpr std::string_view magic("\x93NUMPY", 6);
constexpr std::size_t preamble = 10;   // magic, version (2 bytes), header length (2 bytes)
constexpr std::size_t alignment = 64;  // the data start on this boundary, as NumPy writes it

// An empty shape gives 1, so a scalar array still holds one number.
std::size_t count_of(const std::vector<std::size_t>& shape) {
    std::size_t n = 1;
    for (std::size_t extent : shape) n *= extent;
    return n;
}

// Shapes come out as Python tuples: {3, 4} gives "(3, 4)", {20} gives "(20,)" and an empty shape
// gives "()".
std::string shape_text(const std::vector<std::size_t>& shape) {
    std::string text = "(";
    for (std::size_t extent : shape) text += std::to_string(extent) + ", ";
    if (shape.size() > 1) text.resize(text.size() - 2);
    if (shape.size() == 1) text.pop_back();  // "(20,)", a one-element tuple
    return text + ")";
}

// The header dictionary, padded with blanks and ended by a newline so that the data start aligned.
std::string header_for(const std::vector<std::size_t>& shape) {
    std::string header = "{'descr': '<f8', 'fortran_order': False, 'shape': " + shape_text(shape) + ", }";
    // For shape {20} the dictionary is 58 characters; with the preamble and the newline that makes
    // 69, and 69 % 64 = 5, so 59 blanks are added and the data begin at byte 128. The outer %
    // keeps an exact multiple from gaining 64 blanks.
    const std::size_t unpadded = preamble + header.size() + 1;
    header.append((alignment - unpadded % alignment) % alignment, ' ');
    return header + "\n";
}

double little_endian_at(std::string_view bytes) {
    std::uint64_t bits = 0;
    // Byte 0 ends up lowest, so the value is read little-endian whatever the host's byte order.
    for (int b = 7; b >= 0; --b) bits = bits << 8 | static_cast<unsigned char>(bytes[b]);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Reads a .npy header's entries in the order NumPy writes them.
class HeaderParser {
  public:
    HeaderParser(std::string file, std::string_view header) : file_(std::move(file)), header_(header) {}

    // Finds the key, skips blanks, and requires the value to follow character for character;
    // anything else, such as '>f8' or True, throws.
    void expect_entry(std::string_view key, std::string_view value) {
        seek_value(key);
        if (header_.substr(at_, value.size()) != value)
            fail("the entry " + std::string(key) + " " + std::string(value));
        at_ += value.size();
    }

    std::vector<std::size_t> shape() {
        seek_value("'shape':");
        if (header_[at_] != '(') fail("a shape tuple");
        std::vector<std::size_t> extents;
        // Blanks and commas between extents are skipped; any other non-digit leaves the digit run
        // empty and fails.
        for (++at_; at_ < header_.size() && header_[at_] != ')';) {
            if (header_[at_] == ' ' || header_[at_] == ',') {
                ++at_;
                continue;
            }
            std::size_t extent = 0;
            const std::size_t start = at_;
            for (; at_ < header_.size() && header_[at_] >= '0' && header_[at_] <= '9'; ++at_)
                extent = extent * 10 + static_cast<std::size_t>(header_[at_] - '0');
            // At most nine digits, so each extent stays below 10^9 and the running value cannot
            // overflow.
            if (at_ == start || at_ - start > 9) fail("a shape of whole numbers");
            extents.push_back(extent);
        }
        if (at_ >= header_.size()) fail("a shape tuple closed by ')'");
        return extents;
    }

  private:
    void seek_value(std::string_view key) {
        // Searches the whole header from its start each time, so the position left by an earlier
        // entry plays no part.
        at_ = header_.find(key);
        if (at_ == std::string_view::npos) fail("the header entry " + std::string(key));
        at_ = header_.find_first_not_of(' ', at_ + key.size());
        if (at_ == std::string_view::npos) fail("a value after " + std::string(key));
    }

    [[noreturn]] void fail(const std::string& expected) const {
        // Every failure names the file and shows at most the header's first 80 characters.
        throw InputError(file_, 0, expected + " in the .npy header", 0, std::string(header_.substr(0, 80)));
    }

    std::string file_;
    std::string_view header_;
    std::size_t at_ = 0;
};

}  // namespace

void write_npy(const std::filesystem::path& path, const std::vector<std::size_t>& shape,
               const std::vector<double>& values) {
    // Checked before the file is opened, so a mismatch leaves any existing file untouched.
    if (values.size() != count_of(shape))
        throw OutputError(path.string(), "the values do not fill the shape");
    const std::string header = header_for(shape);
    std::string bytes(magic);
    bytes += '\x01';
    bytes += '\x00';
    // The header length goes in as two bytes, low byte first.
    bytes += static_cast<char>(header.size() & 0xFF);
    bytes += static_cast<char>(header.size() >> 8);
    bytes += header;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw OutputError(path.string(), "it cannot be created");
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    static_assert(std::numeric_limits<double>::is_iec559 && sizeof(double) == 8, "'<f8' is an IEEE double");
    // The values are written whole where memory holds them in the file's byte order, which is nearly
    // everywhere: a side tally's images are millions of values.
    if constexpr (std::endian::native == std::endian::little) {
        out.write(reinterpret_cast<const char*>(values.data()), static_cast<std::streamsize>(8 * values.size()));
    } else {
        std::string data;
        data.reserve(8 * values.size());
        for (double v : values) {
            std::uint64_t bits;
            std::memcpy(&bits, &v, sizeof bits);
            for (int b = 0; b < 8; ++b) data += static_cast<char>((bits >> (8 * b)) & 0xFF);
        }
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
    }
    // Closing flushes the stream, so a write that fails only on flush is still caught by the check
    // that follows.
    out.close();
    if (!out) throw OutputError(path.string(), "writing failed (a full disk?)");
}

NpyArray read_npy(const std::filesystem::path& path) {
    const std::string file = path.string();
    std::ifstream in(path, std::ios::binary);
    if (!in) throw InputError(file, 0, "a readable .npy file");
    // The whole file is read into memory before anything in it is checked.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string_view view(bytes);
    if (view.size() < preamble || view.substr(0, magic.size()) != magic)
        throw InputError(file, 0, "the .npy magic \\x93NUMPY");
    if (view[6] != '\x01' || view[7] != '\x00') throw InputError(file, 0, ".npy format version 1.0");
    // A little-endian 16-bit length: bytes 0x76 and 0x00 give 118, so the header ends and the data
    // start at byte 128.
    const std::size_t header_size = static_cast<unsigned char>(view[8]) |
                                    static_cast<std::size_t>(static_cast<unsigned char>(view[9])) << 8;
    if (view.size() < preamble + header_size) throw InputError(file, 0, "a whole .npy header", 0, kEndOfFile);

    HeaderParser header(file, view.substr(preamble, header_size));
    header.expect_entry("'descr':", "'<f8'");
    header.expect_entry("'fortran_order':", "False");
    NpyArray array;
    array.shape = header.shape();
    const std::size_t count = count_of(array.shape);
    const std::string_view data = view.substr(preamble + header_size);
    // Exactly eight bytes per value: extra bytes at the end are rejected as well as missing ones.
    if (data.size() != 8 * count)
        throw InputError(
            file, 0,
            std::to_string(count) + " values (" + std::to_string(8 * count) + " bytes) after the header", 0,
            std::to_string(data.size()) + " bytes");
    array.values.resize(count);
    for (std::size_t v = 0; v < count; ++v) array.values[v] = little_endian_at(data.substr(8 * v, 8));
    return array;
}

}  // namespace platform
