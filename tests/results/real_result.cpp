/*
 * Produces a real result file for tests. The run directory's material files, phantom maps and
 * Mus-shadowbench.dat are copied into `work`, and the run conditions are written there. Then one
 * shell command runs the batch tool's spectrum step followed by the chosen engine build. If the
 * command fails or leaves no `name`.data, the engine's console output is attached to the
 * exception.
 */
#include "real_result.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "results/run_conditions.h"

namespace viewer_test {
namespace fs = std::filesystem;

namespace {

// Single-quotes a path for a POSIX shell, writing each embedded quote as '\'' (close, escaped
// quote, reopen). For example, a'b becomes 'a'\''b'.
std::string Quoted(const fs::path& path) {
    std::string out = "'";
    for (char c : path.string()) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

fs::path MakeRealResult(const fs::path& run_dir, const fs::path& work, const RealRun& run) {
    fs::create_directories(work);
    for (const auto& entry : fs::directory_iterator(run_dir)) {
        const std::string name = entry.path().filename().string();
        const std::string ext = entry.path().extension().string();
        // rfind with position 0 only matches at the start, so this is a prefix test for Phantom_
        // files.
        if (ext == ".mix" || ext == ".ele" || ext == ".xfs" || name.rfind("Phantom_", 0) == 0 ||
            name == "Mus-shadowbench.dat")
            fs::copy_file(entry.path(), work / name, fs::copy_options::overwrite_existing);
    }

    frontend::RunConditions conditions;
    conditions.phantom_type = run.phantom_type;
    conditions.phantom_thickness = run.thickness;
    conditions.field_size = run.field_size;
    conditions.grid_flag = run.grid_flag;
    conditions.histories = run.histories;
    conditions.result_name = run.name;
    frontend::WriteRunConditions(work / frontend::kRunConditionsFile, conditions);

    // The steps are joined by &&, so the engine runs only after the spectrum step succeeds. printf
    // supplies two blank lines as answers to the engine's prompts, and all output goes to
    // console.txt in `work`.
    const std::string command =
        "cd " + Quoted(work) + " && " + Quoted(run_dir / "shadowbench-batch") +
        " spectrum > spectrum.txt 2>&1 && printf '\\n\\n' | " +
        Quoted(run_dir /
               std::string(frontend::EngineProgram(
                   run.grid_flag, run.parallel ? frontend::Engine::Parallel : frontend::Engine::Reference))) +
        " > console.txt 2>&1";
    const int status = std::system(command.c_str());
    const fs::path result = work / (run.name + ".data");
    // Either a failing status or a missing result file throws, so a run that exits 0 without
    // writing a file is still reported.
    if (status != 0 || !fs::exists(result)) {
        std::ifstream console(work / "console.txt");
        std::ostringstream text;
        text << console.rdbuf();
        throw std::runtime_error("the engine run gave no result file:\n" + text.str());
    }
    return result;
}

}  // namespace viewer_test
