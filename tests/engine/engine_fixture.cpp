/*
 * Gives each engine test a fresh temporary working directory holding copies of the data files,
 * writes the spectrum and run-condition inputs in the engine's formats, runs the engine driver
 * with string streams standing in for the keyboard and console, and blanks clock readings so
 * console text can be compared. The directory becomes the current one for the fixture's life, so
 * inputs must be written before `run_engine` reads them from there.
 */
#include "engine_fixture.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/driver.h"
#include "platform/text/console.h"
#include "platform/text/cp932.h"

namespace testsupport {

EngineWorkDir::EngineWorkDir() : previous_(fs::current_path()) {
    // Counts fixtures within this process; with the process id it keeps each fixture's directory
    // name distinct.
    static int counter = 0;
    path_ = fs::temp_directory_path() /
            ("sb_engine_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    // Clears anything left under the same name by an earlier process that had the same id.
    fs::remove_all(path_);
    fs::create_directories(path_);
    for (const fs::directory_entry& e : fs::directory_iterator(SHADOWBENCH_DATA_DIR))
        if (e.is_regular_file()) fs::copy_file(e.path(), path_ / e.path().filename());
    fs::current_path(path_);
}

EngineWorkDir::~EngineWorkDir() {
    // Returns to the previous directory before removing, so the tree being deleted is not the
    // current one.
    fs::current_path(previous_);
    // The error-code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

void EngineWorkDir::write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
}

std::string EngineWorkDir::read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void EngineWorkDir::write_spectrum(const std::array<float, 301>& weights) const {
    std::string text =
        platform::to_cp932("定電圧") + "\r\n" + platform::to_cp932(" 管電圧 = 100 kV") + "\r\n";
    for (int n = 3; n <= 9; ++n) text += " header line " + std::to_string(n) + "\r\n";
    char record[64];
    for (int i = 1; i <= 300; ++i) {
        // Bin i is 0.5 * i keV: i = 1 gives "0000.5  " then the weight to five decimals, and i =
        // 300 gives "0150.0".
        std::snprintf(record, sizeof record, "%06.1f  %7.5f\r\n", 0.5 * i, weights[i]);
        text += record;
    }
    text += "1000\r\n";
    write("B_tubegen.dat", text);
}

void EngineWorkDir::write_single_bin_spectrum(int bin) const {
    std::array<float, 301> weights{};
    // `bin` must lie in 1..300; index 0 is never written to the file.
    weights[bin] = 1.0f;
    write_spectrum(weights);
}

void EngineWorkDir::write_conditions(int type, double thickness, double field, int grid, double histories,
                                     const std::string& name) const {
    char text[256];
    // Type 1, 20 cm, 34 cm, grid 0 and 5e4 histories give "01", "20.0", "34.0", "00", "5.00E+04"
    // and the file name, each ending in CRLF.
    std::snprintf(text, sizeof text, "%02d\r\n%04.1f\r\n%04.1f\r\n%02d\r\n%.2E\r\n%s\r\n", type, thickness,
                  field, grid, histories, name.c_str());
    write("Phantom.dat", text);
}

EngineRun run_engine(const std::string& input, platform::Language language) {
    std::ostringstream out, errors;
    std::istringstream in(input);
    platform::Console console(out, in);
    int status = engine::driver::run_engine(console, errors, language);
    return {status, out.str(), errors.str()};
}

namespace {

// Whether `text` holds a clock reading at `at`: three fields of two characters (a blank or a digit, then a
// digit) joined by colons. A plain scan: GCC 12 warns falsely (-Wmaybe-uninitialized) inside std::regex.
bool clock_reading_at(const std::string& text, std::size_t at) {
    constexpr std::size_t kLength = 8;
    // The caller keeps `at` below the size, so this subtraction cannot wrap.
    if (text.size() - at < kLength) return false;
    for (std::size_t i = 0; i < kLength; ++i) {
        const char c = text[at + i];
        const bool digit = c >= '0' && c <= '9';
        // Positions 2 and 5 must be colons, positions 1, 4 and 7 digits, and positions 0, 3 and 6
        // a digit or a blank, so " 9:05:30" matches.
        const bool ok = i % 3 == 2 ? c == ':' : i % 3 == 1 ? digit : digit || c == ' ';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

std::string mask_times(const std::string& console) {
    std::string masked;
    for (std::size_t at = 0; at < console.size();) {
        if (clock_reading_at(console, at)) {
            masked += "hh:mm:ss";
            // Skips the whole reading so none of its characters are scanned again.
            at += 8;
        } else {
            masked += console[at++];
        }
    }
    return masked;
}

}  // namespace testsupport
