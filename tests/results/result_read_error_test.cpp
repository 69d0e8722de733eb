// The viewer's report of a result file it cannot read, in both languages: each part of the file's layout
// named, what stood there, and a file that cannot be opened.
#include "results/result_read_error.h"

#include <gtest/gtest.h>

#include "platform/text/input_error.h"

namespace {

using platform::InputError;
using platform::Language;

TEST(ResultReadError, EachPartOfTheFileNamedInJapaneseAndInEnglish) {
    const struct Case {
        InputError error;
        const char* japanese;
        const char* english;
    } cases[] = {
        {InputError("gone.data", 0, "a file that can be opened"),
         "結果ファイル gone.data を開けません。\nファイルがあり、読み込めることを確かめて下さい",
         "The result file gone.data cannot be opened.\nCheck that the file exists and can be read"},
        {InputError("short.data", 7, "a line", 0, platform::kEndOfFile),
         "結果ファイル short.data の 7 行目を読み込めません。\n7 行目には計算条件の説明（13 "
         "行）が必要ですが、ファイルがその前で終わっています",
         "Line 7 of the result file short.data cannot be read.\nLine 7 must hold the description of the run "
         "conditions (13 lines), but the file ends before it"},
        {InputError("letter.data", 500, "a number", 7, ".5I00E+03"),
         "結果ファイル letter.data の 500 行目を読み込めません。\n500 行目には一次線の画像の値（0 "
         "以上の数が 20 個）が必要ですが、「.5I00E+03」があります",
         "Line 500 of the result file letter.data cannot be read.\nLine 500 must hold values of the primary "
         "image (20 numbers, 0 or more), but it holds \".5I00E+03\""},
        {InputError("half.data", 2501, "a number", 1, platform::kEndOfFile),
         "結果ファイル half.data の 2501 行目を読み込めません。\n2501 行目には散乱線の画像の値（0 "
         "以上の数が 20 個）が必要ですが、ファイルがその前で終わっています",
         "Line 2501 of the result file half.data cannot be read.\nLine 2501 must hold values of the "
         "scattered "
         "image (20 numbers, 0 or more), but the file ends before it"},
        // A found text that looks like a placeholder is shown as it stood.
        {InputError("%l.data", 4313, "a number", 4, "%w"),
         "結果ファイル %l.data の 4313 行目を読み込めません。\n4313 行目にはスペクトルの値（"
         "エネルギーと入射・一次線・散乱線の光子数、0 以上の数が 4 個）が必要ですが、「%w」があります",
         "Line 4313 of the result file %l.data cannot be read.\nLine 4313 must hold values of the spectrum "
         "(the energy and the incident, primary and scattered photon counts: 4 numbers, 0 or more), but it "
         "holds \"%w\""},
    };
    // Called without a language, the text is the Japanese one. Names and found texts containing %
    // sequences come out unchanged in both languages.
    for (const Case& c : cases) {
        EXPECT_EQ(frontend::ResultReadErrorText(c.error), c.japanese) << "the viewer's own language";
        EXPECT_EQ(frontend::ResultReadErrorText(c.error, Language::Japanese), c.japanese);
        EXPECT_EQ(frontend::ResultReadErrorText(c.error, Language::English), c.english);
    }
}

}  // namespace
