/*
 * Turns the done and total counts into percent, rate and time left, then on a terminal redraws a
 * 30-character bar on each call, or otherwise prints a line only when a new tenth is reached; once
 * done reaches total, later calls print nothing.
 */
#include "engine/parallel/progress_meter.h"

#include <cstdio>
#include <ostream>
#include <string>

namespace engine {

ProgressMeter::ProgressMeter(std::ostream& out, bool terminal, const parallel::ParallelConsoleText& text)
    : out_(out), terminal_(terminal), text_(text), start_(std::chrono::steady_clock::now()) {}

void ProgressMeter::show(long long done, long long total) {
    if (finished_) return;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    // A run of no histories counts as complete.
    const double fraction = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 1.0;
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0.0;
    const double left = rate > 0 ? static_cast<double>(total - done) / rate : 0.0;
    char figures[96];
    std::snprintf(figures, sizeof figures, text_.figures, 100 * fraction, rate, left);
    finished_ = done >= total;
    if (terminal_) {
        constexpr int width = 30;
        const int filled = static_cast<int>(fraction * width);
        out_ << "\r[" << std::string(filled, '#') << std::string(width - filled, '.') << "] " << figures
             << "  " << (finished_ ? "\n" : "") << std::flush;
        return;
    }
    const int tenths = static_cast<int>(fraction * 10);
    // Fraction 0.37 gives tenth 3, so nothing prints until the next tenth.
    if (tenths == tenths_shown_) return;
    tenths_shown_ = tenths;
    out_ << text_.progress << figures << "\n" << std::flush;
}

}  // namespace engine
