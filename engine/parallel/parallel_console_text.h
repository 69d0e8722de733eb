#pragma once

#include "platform/text/language.h"

// The texts of the parallel engine's own console lines in one language, UTF-8. Its error reports are the
// reference engine's (engine/console_text.h), so both engines refuse a file alike.
namespace engine::parallel {

struct ParallelConsoleText {
    const char* threads;  // the run header's labels, each before its value
    const char* seed;
    const char* estimator;
    const char* analogue;  // the estimators' names after that label
    const char* expected;
    const char* progress;           // before the figures on a plain progress line
    const char* figures;            // printf format of the percentage done, histories/s and seconds left
    const char* refused_tail;       // after a refused setting's description
    const char* interrupted;        // the line when Ctrl-C stopped the run
    const char* result_unreadable;  // after the output error's label when the new result cannot be read
};

const ParallelConsoleText& parallel_console_text(platform::Language language);

}  // namespace engine::parallel
