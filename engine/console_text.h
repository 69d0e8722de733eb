#pragma once

#include <array>

#include "platform/text/language.h"

// The texts of the reference engine's console lines in one language, UTF-8, each as its record shows it
// after the carriage-control blank. The Japanese ones are the program's own; the English ones translate
// them line for line, so a class that reads no Japanese can follow a run. The error reports, which both
// engines write alike, follow the same language; the readers' own text after them stays as it is.
namespace engine {

struct ConsoleText {
    std::array<const char*, 12> banner;   // shown before the first wait for Enter
    const char* start_time;               // the start-time line's text before the clock reading
    const char* end_time;                 // the end-time line's text before the clock reading
    const char* progress_tail;            // after " * bin / top" on the progress line
    std::array<const char*, 2> finished;  // the end message, before the second wait for Enter
    const char* input_error;              // before the reader's report of a refused input file
    const char* not_started;              // the line after it: the run stopped before it began
    const char* output_error;             // before the report of a result file that could not be written
};

const ConsoleText& console_text(platform::Language language);

}  // namespace engine
