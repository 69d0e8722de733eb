#pragma once

#include <array>

#include "platform/text/language.h"

// The texts of the reference engine's console lines in one language, UTF-8, each as its record shows it
// after the carriage-control blank. The Japanese ones are the program's own; the English ones translate
// them line for line, so a class that reads no Japanese can follow a run.
namespace engine {

struct ConsoleText {
    std::array<const char*, 12> banner;   // shown before the first wait for Enter
    const char* start_time;               // the start-time line's text before the clock reading
    const char* end_time;                 // the end-time line's text before the clock reading
    const char* progress_tail;            // after " * bin / top" on the progress line
    std::array<const char*, 2> finished;  // the end message, before the second wait for Enter
};

const ConsoleText& console_text(platform::Language language);

}  // namespace engine
