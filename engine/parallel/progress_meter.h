#pragma once

#include <chrono>
#include <iosfwd>

#include "engine/parallel/parallel_console_text.h"

// Progress of a long run: on a terminal a bar redrawn in place with the rate and the time left, otherwise
// a plain line at every tenth of the run, in the language of `text`.
namespace engine {

class ProgressMeter {
  public:
    ProgressMeter(std::ostream& out, bool terminal, const parallel::ParallelConsoleText& text);

    void show(long long done, long long total);

  private:
    std::ostream& out_;
    bool terminal_;
    const parallel::ParallelConsoleText& text_;
    std::chrono::steady_clock::time_point start_;
    int tenths_shown_ = 0;  // plain lines start at the first tenth done
    bool finished_ = false;
};

}  // namespace engine
