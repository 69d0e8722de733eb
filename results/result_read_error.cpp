#include "results/result_read_error.h"

#include "results/result_data.h"
#include "platform/text/input_error.h"

namespace frontend {
namespace {

// The lines of the file's layout: the description, then each image in lines of 20 values, then one line
// per energy bin.
constexpr int kImageLines = kPixels * kPixels / 20;
constexpr int kLastPrimaryLine = kDescriptionLines + kImageLines;
constexpr int kLastScatteredLine = kLastPrimaryLine + kImageLines;

// What a line of a result file holds. The reader takes the values one after another, so a line past the
// last spectrum line is reached only by a file whose values are spread over more lines.
std::string LineContent(int line) {
    if (line <= kDescriptionLines) return "計算条件の説明（" + std::to_string(kDescriptionLines) + " 行）";
    if (line <= kLastPrimaryLine) return "一次線の画像の値（0 以上の数が 20 個）";
    if (line <= kLastScatteredLine) return "散乱線の画像の値（0 以上の数が 20 個）";
    return "スペクトルの値（エネルギーと入射・一次線・散乱線の光子数、0 以上の数が 4 個）";
}

std::string WhatStoodThere(const platform::InputError& error) {
    if (error.found() == platform::kEndOfFile) return "ファイルがその前で終わっています";
    return "「" + error.found() + "」があります";
}

}  // namespace

std::string ResultReadErrorText(const platform::InputError& error) {
    const std::string file = "結果ファイル " + error.file();
    if (error.line() <= 0) return file + " を開けません。\nファイルがあり、読み込めることを確かめて下さい";
    const std::string line = std::to_string(error.line()) + " 行目";
    return file + " の " + line + "を読み込めません。\n" + line + "には" + LineContent(error.line()) +
           "が必要ですが、" + WhatStoodThere(error);
}

}  // namespace frontend
