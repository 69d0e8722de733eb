/*
 * Holds one static table of console texts per language and returns a reference to the one asked
 * for, so callers may keep its pointers for the whole run.
 */
#include "engine/parallel/parallel_console_text.h"

namespace engine::parallel {
namespace {

// Each entry matches the struct's fields in order; figures must keep its three conversions as
// percentage, rate, seconds.
const ParallelConsoleText japanese{
    "スレッド数: ",
    "乱数シード: ",
    "推定法: ",
    "アナログ",
    "期待値",
    "進行状況: ",
    "%3.0f%%  %.3g 光子/秒  残り %.0f 秒",
    "。結果ファイルは書き込まれていません。",
    "中断しました。結果ファイルは書き込まれていません。",
    "書き込んだ結果ファイルが読めません: ",
};

const ParallelConsoleText english{
    "threads: ",
    "seed: ",
    "estimator: ",
    "analogue",
    "expected",
    "progress: ",
    "%3.0f%%  %.3g histories/s  %.0f s left",
    "; no result file was written.",
    "Interrupted: no result file was written.",
    "the result file just written cannot be read: ",
};

}  // namespace

const ParallelConsoleText& parallel_console_text(platform::Language language) {
    // Any language other than English gets the Japanese texts.
    return language == platform::Language::English ? english : japanese;
}

}  // namespace engine::parallel
