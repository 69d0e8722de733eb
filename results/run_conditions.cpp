/*
 * Checks a result name as typed, turns the run conditions into the six lines the engine reads,
 * writes them, and picks the engine program for a grid setting and engine. CheckResultName returns
 * the first problem it finds. WriteRunConditions builds all its lines through RunConditionsLines
 * before it opens the output file.
 */
#include "results/run_conditions.h"

#include <stdexcept>

#include "platform/text/atomic_text_file.h"
#include "platform/text/cp932.h"
#include "platform/text/number_pattern.h"

namespace frontend {

NameProblem CheckResultName(std::string_view name) {
    if (name.empty()) return NameProblem::Empty;
    // The name is UTF-8, so every byte of a multi-byte character is 0x80 or above; the unsigned
    // cast keeps those bytes out of the test, so only ASCII controls, DEL and the two separators
    // match here.
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == '/' || c == '\\')
            return NameProblem::BadCharacter;
    std::string bytes;
    try {
        bytes = platform::to_cp932(name);
    } catch (const std::invalid_argument&) {
        return NameProblem::BadCharacter;
    }
    // The length counts code page 932 bytes, not characters. For example, 13 two-byte characters
    // make 26 bytes, and with the 5 of ".data" that is 31 > 30, so TooLong; 12 such characters
    // give 29 and pass.
    if (bytes.size() + kResultExtension.size() > kResultNameBytes) return NameProblem::TooLong;
    return NameProblem::None;
}

std::vector<std::string> RunConditionsLines(const RunConditions& c) {
    using platform::format_number;
    return {
        format_number(c.phantom_type, "00"),
        format_number(c.phantom_thickness, "00.0"),
        format_number(c.field_size, "00.0"),
        format_number(c.grid_flag, "00"),
        format_number(c.histories, "0.00E+00"),
        platform::to_cp932(c.result_name) + std::string(kResultExtension),
    };
}

void WriteRunConditions(const std::filesystem::path& file, const RunConditions& conditions) {
    // The lines are formed before the file is opened, so an unencodable name or a non-finite value
    // throws before anything is written.
    const std::vector<std::string> lines = RunConditionsLines(conditions);
    platform::AtomicTextFile out(file);
    for (const std::string& line : lines) out.write_line(line);
    out.commit();
}

std::string_view EngineProgram(int grid_flag, Engine engine) {
    // Any grid_flag other than 0 selects a grid build, for either engine.
    if (engine == Engine::Parallel)
        return grid_flag == 0 ? kParallelEngineWithoutGrid : kParallelEngineWithGrid;
    return grid_flag == 0 ? kEngineWithoutGrid : kEngineWithGrid;
}

}  // namespace frontend
