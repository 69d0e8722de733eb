#include "results/result_read_error.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "platform/text/input_error.h"
#include "results/result_data.h"

namespace frontend {
namespace {

// The lines of the file's layout: the description, then each image in lines of 20 values, then one line
// per energy bin.
constexpr int kImageLines = kPixels * kPixels / 20;
constexpr int kLastPrimaryLine = kDescriptionLines + kImageLines;
constexpr int kLastScatteredLine = kLastPrimaryLine + kImageLines;

// The report's phrases in one language. In the sentences, %f stands for the file, %l for the line's number,
// %c for what the line holds and %w for what stood there; in `found`, %w for the text found.
struct Phrases {
    const char* description;  // %l here: the description's number of lines
    const char* primary;
    const char* scattered;
    const char* spectrum;
    const char* ended;
    const char* found;
    const char* cannot_open;
    const char* cannot_read;
};

const Phrases kJapanese{
    "計算条件の説明（%l 行）",
    "一次線の画像の値（0 以上の数が 20 個）",
    "散乱線の画像の値（0 以上の数が 20 個）",
    "スペクトルの値（エネルギーと入射・一次線・散乱線の光子数、0 以上の数が 4 個）",
    "ファイルがその前で終わっています",
    "「%w」があります",
    "結果ファイル %f を開けません。\nファイルがあり、読み込めることを確かめて下さい",
    "結果ファイル %f の %l 行目を読み込めません。\n%l 行目には%cが必要ですが、%w",
};

const Phrases kEnglish{
    "the description of the run conditions (%l lines)",
    "values of the primary image (20 numbers, 0 or more)",
    "values of the scattered image (20 numbers, 0 or more)",
    "values of the spectrum (the energy and the incident, primary and scattered photon counts: 4 numbers, 0 "
    "or "
    "more)",
    "the file ends before it",
    "it holds \"%w\"",
    "The result file %f cannot be opened.\nCheck that the file exists and can be read",
    "Line %l of the result file %f cannot be read.\nLine %l must hold %c, but %w",
};

// `text` with every %x of `fills` replaced by its value; the values are not searched again.
std::string Fill(const char* text, std::initializer_list<std::pair<char, std::string>> fills) {
    std::string out;
    for (const char* c = text; *c; ++c) {
        const auto fill = c[0] == '%' ? std::find_if(fills.begin(), fills.end(),
                                                     [&](const auto& f) { return f.first == c[1]; })
                                      : fills.end();
        if (fill == fills.end()) {
            out += *c;
            continue;
        }
        out += fill->second;
        ++c;
    }
    return out;
}

// What a line of a result file holds. The reader takes the values one after another, so a line past the
// last spectrum line is reached only by a file whose values are spread over more lines.
std::string LineContent(const Phrases& p, int line) {
    if (line <= kDescriptionLines) return Fill(p.description, {{'l', std::to_string(kDescriptionLines)}});
    if (line <= kLastPrimaryLine) return p.primary;
    if (line <= kLastScatteredLine) return p.scattered;
    return p.spectrum;
}

std::string WhatStoodThere(const Phrases& p, const platform::InputError& error) {
    if (error.found() == platform::kEndOfFile) return p.ended;
    return Fill(p.found, {{'w', error.found()}});
}

}  // namespace

std::string ResultReadErrorText(const platform::InputError& error, platform::Language language) {
    const Phrases& p = language == platform::Language::English ? kEnglish : kJapanese;
    if (error.line() <= 0) return Fill(p.cannot_open, {{'f', error.file()}});
    return Fill(p.cannot_read, {{'f', error.file()},
                                {'l', std::to_string(error.line())},
                                {'c', LineContent(p, error.line())},
                                {'w', WhatStoodThere(p, error)}});
}

}  // namespace frontend
