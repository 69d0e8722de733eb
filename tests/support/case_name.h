#pragma once

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace testsupport {

// The name of a parameterised test's case: its place in the table and the letters and digits of a text that
// tells the case, each run of other characters written as one '_' ("  12 kV" as case 1 gives 1_12_kV). The
// same in every build, where gtest would otherwise print the parameter's bytes.
inline std::string case_name(std::size_t index, std::string_view text) {
    std::string name = std::to_string(index);
    bool gap = true;
    for (const char c : text) {
        const bool kept = std::isalnum(static_cast<unsigned char>(c));
        if (kept && gap) name += '_';
        if (kept) name += c;
        gap = !kept;
    }
    return name;
}

}  // namespace testsupport
