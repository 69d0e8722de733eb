/*
 * Turns a list of engine source files into the text of one build. The files are put in reading
 * order and each has the build switch resolved. Each result goes under a heading with its path,
 * and every line is converted to code page 932 with CR LF endings. The unresolved switch uses of
 * every file are collected with that file's name in front.
 */
#include "tools/source_text/engine_text.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tools/source_text/build_switch.h"
#include "platform/text/cp932.h"

namespace source_text {
namespace fs = std::filesystem;

namespace {

constexpr const char* kSwitchHeader = "build_switch.h";

// Reads the whole file as raw bytes, so CR LF endings and any encoding reach the resolver
// unchanged; a file that cannot be opened throws std::runtime_error.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Code page 932 for one line of UTF-8, a character at a time where the line as a whole has no such form.
std::string line_to_cp932(std::string_view utf8) {
    try {
        return platform::to_cp932(utf8);
    } catch (const std::invalid_argument&) {
    }
    std::string out;
    // The fallback walks UTF-8 by lead byte: below 0x80 one byte, 0xC0 to 0xDF two, 0xE0 to 0xEF
    // three, 0xF0 and above four, a stray continuation byte one; the length is clamped so a
    // sequence cut off at the line's end stays in range.
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        std::size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        n = std::min(n, utf8.size() - i);
        try {
            out += platform::to_cp932(utf8.substr(i, n));
        } catch (const std::invalid_argument&) {
            out += '?';
        }
        i += n;
    }
    return out;
}

// Splits on LF, drops a CR left at a line's end and ends every line with CR LF, so LF and CR LF
// sources come out alike; a final newline adds no empty line, and a last line without one still
// gets CR LF.
void append_lines(std::string& out, std::string_view text) {
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        out += line_to_cp932(line);
        out += "\r\n";
        start = end + 1;
    }
}

}  // namespace

std::vector<fs::path> reading_order(std::vector<fs::path> files) {
    std::erase_if(files, [](const fs::path& f) { return f.filename() == kSwitchHeader; });
    auto rank = [](const fs::path& f) {
        // main first; then by the part's name, its header before its source.
        return std::make_tuple(f.stem() != "main", f.stem().string(), f.extension() != ".h");
    };
    // false ranks before true, so main, then headers, come first: main.cpp, form2.cpp, form1.h,
    // form1.cpp sorts to main.cpp, form1.h, form1.cpp, form2.cpp.
    std::sort(files.begin(), files.end(), [&](const fs::path& a, const fs::path& b) { return rank(a) < rank(b); });
    return files;
}

BuildText engine_source_text(const std::vector<fs::path>& files, const fs::path& root, bool grid) {
    BuildText out;
    const std::string rule(78, '=');
    bool first = true;
    for (const fs::path& file : reading_order(files)) {
        const std::string name = file.lexically_relative(root).generic_string();
        Resolved resolved = resolve_build_switch(read_file(file), grid);
        for (const std::string& u : resolved.unresolved) out.unresolved.push_back(name + ": " + u);
        // A blank line separates files; none comes before the first.
        if (!first) out.bytes += "\r\n";
        first = false;
        append_lines(out.bytes, "// " + rule + "\n// " + name + "\n// " + rule + "\n");
        append_lines(out.bytes, resolved.text);
    }
    return out;
}

}  // namespace source_text
