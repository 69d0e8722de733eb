#include "scratch.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace frontend_test {
namespace fs = std::filesystem;

void write_script(const fs::path& path, const std::string& body) {
    // Opened in binary mode so the script keeps LF line ends. Its own PATH lets it find sh tools
    // even when the test has narrowed the launcher's PATH.
    std::ofstream(path, std::ios::binary) << "#!/bin/sh\nPATH=/usr/local/bin:/usr/bin:/bin\n" << body << "\n";
    // Replaces all permission bits: rwx for the owner, r-x for the group, none for others. The
    // execute bit is what lets the launcher run the file.
    fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec,
                    fs::perm_options::replace);
}

void write_recording_program(const fs::path& path) {
    // Appends, so each start adds one line and repeated starts can be counted.
    write_script(path, "echo \"$(basename \"$0\") $(pwd)\" >> started.txt");
}

void write_answering_terminal(const fs::path& path) {
    // Exits with 2 unless the arguments start "-T TITLE -e". The empty for loop leaves $program
    // set to the last argument, and the two piped newlines answer two prompts.
    write_script(path,
                 "[ \"$1\" = -T ] && [ \"$3\" = -e ] || exit 2\n"
                 "echo \"$2\" >> title.txt\n"
                 "shift 3\n"
                 "for program; do :; done\n"
                 "echo \"$program\" >> terminal.txt\n"
                 "printf '\\n\\n' | \"$@\" > console.txt 2>&1");
}

void WriteHalfAndHalfSpectrum(const fs::path& file) {
    std::ostringstream text;
    for (int n = 1; n <= 9; ++n) text << " header line " << n << "\r\n";
    for (int n = 1; n <= 300; ++n) {
        char record[32];
        // %06.1f pads the energy, so n = 1 gives 0000.5 and n = 300 gives 0150.0. A weight of 0.5
        // appears only at n = 100 (50 keV) and n = 200 (100 keV).
        std::snprintf(record, sizeof record, "%06.1f%9.5f\r\n", 0.5 * n, n == 100 || n == 200 ? 0.5 : 0.0);
        text << record;
    }
    text << "500\r\n";
    std::ofstream(file, std::ios::binary) << text.str();
}

std::vector<std::string> wait_for_lines(const fs::path& file, std::size_t lines, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::vector<std::string> found;
    for (;;) {
        found.clear();
        std::ifstream in(file, std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            // Drops a CR so CR LF and LF files give the same lines.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            found.push_back(line);
        }
        // A missing file reads as no lines, so the loop keeps waiting until the deadline.
        if (found.size() >= lines || std::chrono::steady_clock::now() > deadline) return found;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool wait_for_text(const fs::path& file, const std::string& text, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        if (read_bytes(file).find(text) != std::string::npos) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

PathVariable::PathVariable(const std::string& value) {
    // Records whether PATH existed at all, so the destructor can unset it instead of leaving it
    // set to an empty value.
    if (const char* old = std::getenv("PATH")) {
        old_ = old;
        had_ = true;
    }
    setenv("PATH", value.c_str(), 1);
}

PathVariable::~PathVariable() {
    if (had_)
        setenv("PATH", old_.c_str(), 1);
    else
        unsetenv("PATH");
}

CurrentDir::CurrentDir(const fs::path& dir) : old_(fs::current_path()) {
    fs::current_path(dir);
}

CurrentDir::~CurrentDir() {
    std::error_code ec;
    // Uses the error_code overload, so a vanished old directory cannot make the destructor throw.
    fs::current_path(old_, ec);
}

}  // namespace frontend_test
