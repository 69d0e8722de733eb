/*
 * Holds the console texts of the reference engine in two fixed tables, Japanese and English, with
 * the same slots in the same order. console_text returns one of them by reference, and the caller
 * converts each UTF-8 line to the console's encoding when it writes it.
 */
#include "engine/console_text.h"

namespace engine {
namespace {

// The strings are UTF-8 literals. The driver's record function converts each one to CP932 before
// writing.
const ConsoleText japanese{
    {
        "",
        "      ******    モンテカルロシミュレーション    ******",
        "",
        "         ３種類のファントムにＸ線束が入射した時",
        "      ファントムの反対側に射出する被写体コントラスト",
        "           および，射出Ｘ線スペクトルを求める",
        "              （ボクセル分割処理法による）",
        "",
        "            シミュレーションが終了するまで",
        "      このウィンドウ上での操作は行なわないで下さい",
        "",
        "        ---  Enter キーを押すとスタートします ---",
    },
    " 開始時刻 =",
    " 終了時刻 =",
    "  を処理中",
    {
        "  ---   シミュレーションが終了しました  ---",
        "  ---      Enter キーを押して下さい     ---",
    },
    "入力エラー: ",
    "実行は始まる前に止まりました。結果ファイルは書き込まれていません。",
    "出力エラー: ",
};

// Each of the 12 banner lines keeps the position and indentation of the Japanese line it renders.
const ConsoleText english{
    {
        "",
        "      ******    Monte Carlo Simulation    ******",
        "",
        "         An X-ray beam enters one of three phantoms:",
        "      the subject contrast it leaves on the far side",
        "           and the spectrum of the X-rays that exit",
        "              (by the voxel method)",
        "",
        "            Until the simulation has finished,",
        "      please leave this window alone",
        "",
        "        ---  Press Enter to start ---",
    },
    " Start time =",
    " End time   =",
    "  in progress",
    {
        "  ---   The simulation has finished  ---",
        "  ---       Press Enter to close     ---",
    },
    "Input error: ",
    "The run has stopped before it began; no result file was written.",
    "Output error: ",
};

}  // namespace

const ConsoleText& console_text(platform::Language language) {
    // Only Language::English selects the English table; every other value gives the Japanese one.
    return language == platform::Language::English ? english : japanese;
}

}  // namespace engine
