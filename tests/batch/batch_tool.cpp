/*
 * Test helpers that run the batch program in a prepared directory and inspect what it leaves.
 * RunBatch builds one shell command that changes into the directory, sets PATH, runs the program
 * with every argument quoted and sends both streams to scratch files, returning the exit code and
 * both captured streams. Value picks a "key: value" line out of that output; the other helpers
 * fill and list the directory and build result contents fixed by hand.
 */
#include "batch_tool.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>

#include "platform/text/cp932.h"
#include "result_file_writer.h"
#include "scratch.h"

namespace batch_test {
namespace fs = std::filesystem;

namespace {

// Single quotes stop the shell expanding anything; an embedded quote closes, escapes and reopens
// the quoting: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

Outcome RunBatch(const fs::path& dir, const std::vector<std::string>& args, const std::string& path) {
    const frontend_test::ScratchDir streams;
    std::string command = "cd " + Quoted(dir.string()) +
                          " && PATH=" + Quoted(path.empty() ? "/usr/local/bin:/usr/bin:/bin" : path) + " " +
                          Quoted(SHADOWBENCH_BATCH);
    for (const std::string& arg : args) command += " " + Quoted(arg);
    command += " >" + Quoted((streams / "out").string()) + " 2>" + Quoted((streams / "err").string());
    // A run ended by a signal rather than by an exit gives -1 as its code.
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, frontend_test::read_bytes(streams / "out"),
            frontend_test::read_bytes(streams / "err")};
}

// The last line starting with "key: " wins; when no newline follows it, the value runs to the end
// of the output.
std::string Value(const std::string& out, const std::string& key) {
    const std::string start = key + ": ";
    std::size_t at = out.rfind("\n" + start);
    if (at != std::string::npos)
        ++at;
    else if (out.rfind(start, 0) == 0)
        at = 0;
    else
        return "(missing)";
    at += start.size();
    return out.substr(at, out.find('\n', at) - at);
}

void CopyRunData(const fs::path& dir, bool engines) {
    const fs::path run = SHADOWBENCH_RUN_DIR;
    for (const auto& entry : fs::directory_iterator(run)) {
        const std::string name = entry.path().filename().string();
        const std::string ext = entry.path().extension().string();
        // rfind(prefix, 0) == 0 is a prefix test; engine files are copied only when asked for.
        const bool engine = engines && name.rfind("voxtrace_", 0) == 0;
        if (ext == ".mix" || ext == ".ele" || ext == ".xfs" || name.rfind("Phantom_", 0) == 0 ||
            name == "Mus-shadowbench.dat" || engine)
            fs::copy_file(entry.path(), dir / name, fs::copy_options::overwrite_existing);
    }
}

std::vector<std::string> FileNames(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    // Sorted so that the list does not depend on directory iteration order.
    std::sort(names.begin(), names.end());
    return names;
}

frontend::ResultTallies KnownTallies() {
    frontend::ResultTallies t;
    for (int i = 1; i <= frontend::kPixels; ++i)
        for (int j = 1; j <= frontend::kPixels; ++j) {
            // Pixel i covers x from 0.2·(i − 1) to 0.2·i cm.
            double primary = 50;
            // Later ranges overwrite earlier ones, and the square below overwrites them all inside
            // i, j 95 … 106.
            if (i >= 46 && i <= 75) primary = (i >= 51 && i <= 70) ? 25 : 0;
            if (i >= 126 && i <= 155) primary = (i >= 131 && i <= 150) ? 100 : 500;
            if (i >= 91 && i <= 110) primary = 70;
            t.image[1][i][j] = primary;
            t.image[2][i][j] = 30;
        }
    for (int i = 95; i <= 106; ++i)
        for (int j = 95; j <= 106; ++j) {
            // The outer rows and columns of the 12 × 12 square form the ring.
            const bool ring = i == 95 || i == 106 || j == 95 || j == 106;
            t.image[1][i][j] = ring ? 1000 : 200;
            t.image[2][i][j] = ring ? 1000 : 30;
        }
    t.spectrum[0][100] = 3;
    t.spectrum[0][200] = 1;
    t.spectrum[1][60] = 2;
    t.spectrum[2][80] = 2;
    // Spectrum 3 is the bin-by-bin sum of spectra 1 and 2.
    for (int n = 1; n <= frontend::kBins; ++n) t.spectrum[3][n] = t.spectrum[1][n] + t.spectrum[2][n];
    return t;
}

std::string KnownResultFile() {
    std::vector<std::string> description = viewer_test::WaterRunDescription();
    description[9] = platform::from_cp932(platform::fit_bytes("Bone-Lung Phantom", 30));
    return viewer_test::ResultFileBytes(KnownTallies(), description);
}

}  // namespace batch_test
