#include "texts.h"

#include <map>

namespace report {
namespace {

const Texts kJapanese = {
    "ja",
    "実習レポート: ",
    "実習レポート (条件の掃引): ",
    "照射条件",
    {"波形", "管電圧", "ターゲット角度", "固有ろ過", "付加フィルタ Al", "付加フィルタ Cu", "任意フィルタ(1)",
     "任意フィルタ(2)", "任意フィルタ(3)", "ファントム", "ファントム厚", "照射野サイズ", "グリッド"},
    "半価層 (Al)",
    "半価層 (Cu)",
    "半価層は結果ファイルの入射スペクトルから求めた値。",
    "ヒストリ数",
    "計算エンジン",
    "乱数の種",
    "記録なし",
    "有",
    "無",
    "入射スペクトル",
    "ファントムに入射した一次Ｘ線スペクトル (最大値で正規化した相対光子数)",
    "光子エネルギー (keV)",
    "相対光子数",
    "エネルギーフルエンスの２次元分布画像",
    "左から一次線、散乱線、一次線＋散乱線 (黒いほどフルエンスが大きい)",
    "プロファイル: 行 ",
    "射出スペクトル",
    "入射スペクトルと射出スペクトル (縦軸は入射スペクトルの最大値で正規化)",
    "射出スペクトルの一次線成分と散乱線成分 (縦軸は射出スペクトルの最大値で正規化)",
    "数値",
    "項目",
    "値",
    "標準誤差",
    "単位",
    "掃引した条件に対する数値",
    "グリッドの性能指標",
    "グリッドの性能指標の表はありません (grid=0,1 を掃引した結果の表が見つかりません)。",
    "用語",
};

const Texts kEnglish = {
    "en",
    "Lab report: ",
    "Lab report (sweep): ",
    "Exposure conditions",
    {"Waveform", "Tube voltage", "Target angle", "Inherent filtration", "Added filter Al", "Added filter Cu",
     "Filter (1)", "Filter (2)", "Filter (3)", "Phantom", "Phantom thickness", "Field size", "Grid"},
    "HVL (Al)",
    "HVL (Cu)",
    "The half-value layers are those of the incident spectrum in the result file.",
    "Histories",
    "Engine",
    "Seed",
    "not recorded",
    "yes",
    "no",
    "Incident spectrum",
    "The primary X-ray spectrum entering the phantom (photons relative to its maximum)",
    "Photon energy (keV)",
    "Relative photons",
    "Energy fluence images",
    "Left to right: primary, scattered, primary + scattered (darker is more fluence)",
    "Profiles of row ",
    "Spectra",
    "Entering and leaving spectra (relative to the maximum of the entering one)",
    "The leaving spectrum's primary and scattered parts (relative to its maximum)",
    "Figures",
    "Figure",
    "Value",
    "Standard error",
    "Unit",
    "Figures against the swept values",
    "The grid's figures of merit",
    "No grid figures of merit (no table of a sweep over grid=0,1 was found).",
    "Glossary",
};

struct Entry {
    const char* name_ja;
    const char* name_en;
    const char* meaning_ja;
    const char* meaning_en;
};

const std::map<std::string, Entry>& Entries() {
    static const std::map<std::string, Entry> entries = {
        {"primary_center_kev",
         {"中心の一次線エネルギー", "Primary energy at the centre",
          "照射野中心の 2 × 2 cm に、散乱せずに届いた光子のエネルギーの合計。",
          "The energy of the photons that reached the central 2 x 2 cm without scattering."}},
        {"scatter_center_kev",
         {"中心の散乱線エネルギー", "Scattered energy at the centre",
          "照射野中心の 2 × 2 cm に、散乱してから届いた光子のエネルギーの合計。",
          "The energy of the photons that reached the central 2 x 2 cm after scattering."}},
        {"spr_center",
         {"散乱線一次線比 (中心)", "Scatter-to-primary ratio (centre)",
          "中心で散乱線が一次線の何倍あるか。大きいほど画像のかぶりが強く、コントラストが下がる。",
          "How many times the primary energy the scatter brings at the centre. The larger, the more fog "
          "and the less contrast."}},
        {"mean_energy_incident_kev",
         {"入射光子の平均エネルギー", "Mean energy entering",
          "ファントムに入る光子の平均エネルギー。管電圧とろ過で決まる。",
          "The mean energy of the photons entering the phantom; the tube voltage and the filtration set "
          "it."}},
        {"mean_energy_exit_kev",
         {"検出器に届く光子の平均エネルギー", "Mean energy at the detector",
          "検出器に届く光子の平均エネルギー。入射より高いのは、柔らかい光子ほど吸収されるため (線質硬化)。",
          "The mean energy of the photons reaching the detector. It is higher than entering because soft "
          "photons are absorbed more (beam hardening)."}},
        {"contrast_bone",
         {"骨のコントラスト", "Bone contrast",
          "骨の陰の後ろのフルエンスが、横の水の後ろより何割少ないか (負の値)。散乱線を含む。",
          "How much less fluence reaches the detector behind the bone than beside it, as a fraction "
          "(negative); scatter included."}},
        {"contrast_bone_primary",
         {"骨のコントラスト (一次線のみ)", "Bone contrast, primary only",
          "同じ比を一次線だけで求めたもの。散乱線がなければ得られるコントラスト。",
          "The same fraction from the primary photons alone: the contrast without scatter."}},
        {"contrast_lung",
         {"肺のコントラスト", "Lung contrast",
          "肺の後ろのフルエンスが、横の水の後ろより何割多いか (正の値)。散乱線を含む。",
          "How much more fluence reaches the detector behind the lung than beside it, as a fraction "
          "(positive); scatter included."}},
        {"contrast_lung_primary",
         {"肺のコントラスト (一次線のみ)", "Lung contrast, primary only", "同じ比を一次線だけで求めたもの。",
          "The same fraction from the primary photons alone."}},
        {"hvl_al_mm",
         {"半価層 (Al)", "Half-value layer (Al)",
          "線量を半分にするアルミニウムの厚さ。大きいほど硬い (透過しやすい) X線。",
          "The aluminium thickness that halves the beam's exposure; the larger, the harder the beam."}},
    };
    return entries;
}

}  // namespace

const Texts& TextsFor(Lang lang) {
    return lang == Lang::English ? kEnglish : kJapanese;
}

std::string FigureName(const std::string& key, Lang lang) {
    const auto it = Entries().find(key);
    if (it == Entries().end()) return key;
    return lang == Lang::English ? it->second.name_en : it->second.name_ja;
}

std::string FigureMeaning(const std::string& key, Lang lang) {
    const auto it = Entries().find(key);
    if (it == Entries().end()) return {};
    return lang == Lang::English ? it->second.meaning_en : it->second.meaning_ja;
}

}  // namespace report
