/*
 * Holds the report's fixed wording in Japanese and English and turns column keys into names,
 * meanings, axis titles and value labels. Two Texts tables carry the page wording, and TextsFor
 * picks one by language. Entries maps figure keys to a name and a glossary meaning in each
 * language. SweptKeys maps swept keys to names and units. The lookups below fall back to the raw
 * key, or to an empty meaning, for any key these maps lack, so a new column still prints, only
 * untranslated.
 */
#include "texts.h"

#include <map>

#include "number_text.h"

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
    "光子エネルギー (keV)",
    "最大値を 1 とした光子数",
    "エネルギーフルエンスの２次元分布画像",
    "画像の行 %d–%d の平均プロファイル",
    "スペクトル",
    "入射スペクトルと透過スペクトル",
    "透過スペクトルの一次線と散乱線",
    "数値",
    "項目",
    "値",
    "標準誤差",
    "単位",
    "キー",
    "掃引した条件に対する数値",
    "グリッドの性能指標",
    "グリッドの性能指標の表はありません (grid=0,1 を掃引した結果の表が見つかりません)。",
    "用語",
    "氏名",
    "日付",
    "固定した条件",
    "掃引した条件",
    "主な数値",
    "条件",
    "光子が少なすぎる",
    "%s の中心に届いた一次線光子は約 %s 個。印の付いた数値には %s 個以上 (約 %s ヒストリ) が必要。",
    "%s の中心には一次線光子が届いていない。印の付いた数値には %s 個以上が必要。",
    "%2$s 件中 %1$s 件で、中心に届いた一次線光子は %3$s 個以下。印の付いた数値には %4$s 個以上 (約 %5$s "
    "ヒストリ) が必要。",
    "ヒストリ数が足りない",
    "データ (CSV)",
    "画素あたりのエネルギーフルエンス (keV)",
    "位置 x (cm)",
    "画素あたりのエネルギー (keV)",
    "入射",
    "透過 (一次線＋散乱線)",
    "一次線",
    "散乱線",
    "平均エネルギー ",
    "条件ごとの画像",
    "一次線＋散乱線の画像 (黒いほどフルエンスが大きい)。各画像の灰色の帯が濃淡の目盛り。",
    "グリッドの性能指標と管電圧",
    "骨",
    "肺",
    "すべての数値",
    "標準誤差なし: この値を求める領域に届いた光子が一部のヒストリのバッチで"
    "少なすぎたため、バッチ間のばらつきから求める誤差を計算できなかった。"
    "値は正確ではなく、大きくずれていることもある。ヒストリ数を増やすと誤差が求まる。",
    "標準誤差なし: この計算はヒストリのバッチを記録していない (基準エンジンは記録しない) ため、"
    "バッチ間のばらつきから求める誤差を計算できない。値は正確ではない。"
    "並列エンジンで計算すると誤差が求まる。",
    "白抜きの印: 標準誤差なし",
};

// Same members in the same order as kJapanese. The first too-few-photons line puts the photon
// count before the centre's name, so it takes the arguments with %2$s, %1$s and so on, while the
// caller passes them in the order the Japanese string uses.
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
    "Photon energy (keV)",
    "Photons relative to the maximum",
    "Energy fluence images",
    "Mean profiles of image rows %d–%d",
    "Spectra",
    "Incident and transmitted spectra",
    "Transmitted spectrum: primary and scatter",
    "Figures",
    "Figure",
    "Value",
    "Standard error",
    "Unit",
    "key",
    "Figures against the swept values",
    "The grid's figures of merit",
    "No grid figures of merit (no table of a sweep over grid=0,1 was found).",
    "Glossary",
    "Name",
    "Date",
    "Fixed conditions",
    "Swept conditions",
    "Main figures",
    "Case",
    "too few photons",
    "About %2$s primary photons reached the centre of %1$s; the figures marked need %3$s or more (about %4$s "
    "histories).",
    "No primary photon reached the centre of %s; the figures marked need %s or more.",
    "In %s of %s cases at most %s primary photons reached the centre; the figures marked need %s or more "
    "(about %s histories).",
    "Too few histories",
    "Data (CSV)",
    "Energy fluence per pixel (keV)",
    "Position x (cm)",
    "Energy per pixel (keV)",
    "incident",
    "transmitted (primary + scatter)",
    "primary",
    "scatter",
    "mean energy ",
    "Images across the cases",
    "Primary + scatter images (darker is more fluence); the grey bar beside each gives its scale.",
    "The grid's figures of merit against the tube voltage",
    "bone",
    "lung",
    "All figures",
    "No standard error: in some of the run's history batches too few photons reached the region this "
    "value is read from, so the error, found from the spread between the batches, could not be formed. The "
    "value is not exact and may be far off; more histories give it an error.",
    "No standard error: the run kept no history batches (the reference engine keeps none), and the error is "
    "found from the spread between them. The value is not exact; a run on the parallel engine gives it an "
    "error.",
    "open marker: no standard error",
};

// One glossary entry: a figure's short name and its explanation, each in both languages, as string
// literals with static storage.
struct Entry {
    const char* name_ja;
    const char* name_en;
    const char* meaning_ja;
    const char* meaning_en;
};

// Built once, on first call, and keyed by the figure's column name in a sweep table's header. Both
// the per-history "_gy" keys and the per-10⁸ "_ugy_1e8" keys are named. SweepPlots drops a "_gy"
// plot only where its "_ugy_1e8" twin exists, so dose_water_gy and the others without a twin are
// still plotted and titled. Keys starting "contrast_" are the ones SweepPlots lets fall below
// zero.
const std::map<std::string, Entry>& Entries() {
    static const std::map<std::string, Entry> entries = {
        {"primary_center_kev",
         {"中心の一次線エネルギー", "Primary energy at the centre",
          "照射野中心の 2 × 2 cm に、散乱せずに届いた光子のエネルギーの合計。",
          "The energy of the photons that reached the central 2 × 2 cm without scattering."}},
        {"scatter_center_kev",
         {"中心の散乱線エネルギー", "Scattered energy at the centre",
          "照射野中心の 2 × 2 cm に、散乱してから届いた光子のエネルギーの合計。",
          "The energy of the photons that reached the central 2 × 2 cm after scattering."}},
        {"spr_center",
         {"散乱線一次線比 (中心)", "Scatter-to-primary ratio at the centre",
          "中心で散乱線が一次線の何倍あるか。大きいほど画像のかぶりが強く、コントラストが下がる。",
          "How many times the primary energy the scatter brings at the centre. The larger, the more fog "
          "and the less contrast."}},
        {"mean_energy_incident_kev",
         {"入射光子の平均エネルギー", "Mean energy of the incident photons",
          "ファントムに入る光子の平均エネルギー。管電圧とろ過で決まる。",
          "The mean energy of the photons entering the phantom; the tube voltage and the filtration set "
          "it."}},
        {"mean_energy_exit_kev",
         {"透過光子の平均エネルギー", "Mean energy of the transmitted photons",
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
        {"spr_center_single_incoherent",
         {"SPR: 1回のコンプトン散乱", "SPR: single Compton scatter",
          "中心の散乱線のうち、ファントムで1回だけコンプトン (非干渉性) "
          "散乱した光子の分。下の部分を足すと散乱線一次線比になる。",
          "The part of the centre's scatter from photons scattered once, by Compton (incoherent) scattering, "
          "in the phantom. The parts add up to the scatter-to-primary ratio."}},
        {"spr_center_single_coherent",
         {"SPR: 1回の干渉性散乱", "SPR: single coherent scatter",
          "ファントムで1回だけ干渉性散乱した光子の分。エネルギーを保ったまま向きだけ変わる。",
          "The part from photons scattered once coherently in the phantom: they keep their energy and only "
          "change direction."}},
        {"spr_center_multiple",
         {"SPR: 多重散乱", "SPR: multiple scatter",
          "ファントムで2回以上散乱した光子の分。厚い被写体ほど大きい。",
          "The part from photons scattered more than once in the phantom; it grows with the thickness."}},
        {"spr_center_in_grid",
         {"SPR: グリッド内の散乱", "SPR: scattered in the grid", "グリッドの中で散乱した光子の分。",
          "The part from photons scattered in the grid."}},
        {"spr_center_lead_fluorescence",
         {"SPR: 鉛の特性X線", "SPR: lead fluorescence", "グリッドの鉛から出た特性X線の分。",
          "The part from lead X-rays (fluorescence) of the grid."}},
        {"entrance_air_kerma_gy",
         {"入射空気カーマ (1ヒストリあたり)", "Incident air kerma per history",
          "ファントムの入射面の位置で、ファントムがないとしたときの空気カーマ "
          "(後方散乱を含まない)。患者の皮膚"
          "が受ける量の目安。",
          "The air kerma on the beam's axis at the phantom's entrance surface, free in air (no backscatter): "
          "a measure of what the patient's skin receives."}},
        {"magnification_mid_plane",
         {"ファントム中央面の拡大率", "Magnification of the mid-plane",
          "焦点から検出器までの距離 (SID) を焦点からファントム中央面までの距離で割った値。"
          "検出器から離れた物体ほど影が大きくぼやける。",
          "The focus-to-detector distance (SID) over the focus-to-mid-plane distance: the farther an "
          "object lies from the detector, the larger its shadow."}},
        {"entrance_air_kerma_ugy_1e8",
         {"入射空気カーマ (10⁸ ヒストリあたり)", "Incident air kerma per 10⁸ histories",
          "同じ空気カーマを 10⁸ ヒストリあたりに直したもの。", "The same air kerma for 10⁸ histories."}},
        {"dose_phantom_gy",
         {"ファントムの平均吸収線量", "Mean dose in the phantom",
          "ファントム全体が吸収したエネルギーをその質量で割った値 (1ヒストリあたり)。",
          "The energy the phantom absorbed over its mass, per history."}},
        {"dose_water_gy",
         {"水の平均吸収線量", "Mean dose in water", "水の部分の平均吸収線量。",
          "The mean absorbed dose in the water."}},
        {"dose_lung_gy",
         {"肺の平均吸収線量", "Mean dose in lung", "肺の部分の平均吸収線量。",
          "The mean absorbed dose in the lung."}},
        {"dose_bone_gy",
         {"骨の平均吸収線量", "Mean dose in bone", "骨の部分の平均吸収線量。",
          "The mean absorbed dose in the bone."}},
        {"dose_phantom_ugy_1e8",
         {"ファントムの平均吸収線量 (10⁸ ヒストリあたり)", "Mean phantom dose per 10⁸ histories",
          "同じ線量を 10⁸ ヒストリあたりに直したもの。", "The same dose for 10⁸ histories."}},
        {"dose_to_kerma",
         {"平均線量と入射空気カーマの比", "Dose over incident air kerma",
          "皮膚が受ける量のうち、体全体が平均してどれだけ受けるか。",
          "How much of what the skin receives the whole body gets on average."}},
        {"cnr_bone",
         {"骨のコントラスト雑音比", "Bone contrast-to-noise ratio",
          "骨のコントラストを量子雑音で割った値。大きいほど骨が雑音の中から見分けやすい。線量の平方根に比例す"
          "る。",
          "The bone's contrast over the quantum noise: the larger, the easier the bone stands out of the "
          "noise. It grows with the square root of the dose."}},
        {"cnr_lung",
         {"肺のコントラスト雑音比", "Lung contrast-to-noise ratio", "肺のコントラストを量子雑音で割った値。",
          "The lung's contrast over the quantum noise."}},
        {"cnr2_per_dose_bone",
         {"骨の CNR² / 線量", "Bone CNR² per dose",
          "同じ線量で比べた画質。ヒストリ数によらず、これを最大にする管電圧が患者の線量に対して最もよい画像を"
          "与える。",
          "Image quality at equal dose. It does not depend on the number of histories; the kV that maximises "
          "it gives the best image for the patient's dose."}},
        {"cnr2_per_dose_lung",
         {"肺の CNR² / 線量", "Lung CNR² per dose", "肺について同じ比。", "The same for the lung."}},
        {"cnr_bone_detail",
         {"小さな骨の細部のコントラスト雑音比", "Bone CNR, a small detail",
          "大きな骨の棒ではなく、同じ厚さの小さな骨 (骨折線、血管、結節の大きさ) "
          "のコントラスト雑音比。大きな棒は"
          "自分の散乱線の影を作るが、小さな細部の後ろの散乱線は横と同じなので、信号は一次線の差だけになる。雑"
          "音"
          "と線量は同じ。",
          "The contrast-to-noise ratio of a small detail of bone of the same thickness (the size of a "
          "fracture "
          "line, a vessel, a nodule) instead of the large bar. The large bar casts a scatter shadow of its "
          "own; behind a small detail the scatter is the same as beside it, so its signal is the primary "
          "difference alone, over the same noise and dose."}},
        {"cnr2_per_dose_bone_detail",
         {"小さな骨の細部の CNR² / 線量", "Bone CNR² per dose, a small detail",
          "小さな細部について同じ線量で比べた画質。グリッドが役に立つかは、大きな棒ではなくこちらで判断する"
          "。",
          "Image quality at equal dose for a small detail: whether the grid pays is judged by this one, not "
          "by the large bar's."}},
        {"cnr_lung_detail",
         {"小さな肺の細部のコントラスト雑音比", "Lung CNR, a small detail",
          "肺について同じもの: 一次線の差だけの信号を、同じ雑音で割った値。",
          "The same for lung: the primary difference alone over the same noise."}},
        {"cnr2_per_dose_lung_detail",
         {"小さな肺の細部の CNR² / 線量", "Lung CNR² per dose, a small detail",
          "肺の小さな細部について同じ比。", "The same for a small detail of lung."}},
        {"grid_tp",
         {"一次線透過率 Tp", "Primary transmission Tp", "グリッドが通す一次線の割合 (グリッドあり / なし)。",
          "The fraction of the primary energy the grid lets through (with over without)."}},
        {"grid_tp_edge",
         {"照射野端の一次線透過率", "Primary transmission at the field's edges",
          "照射野の左右の端 (幅 1 cm) での一次線透過率。集束していないグリッドでは斜めの一次線が鉛はくに"
          "さえぎられ、端で小さくなる (カットオフ)。",
          "Tp over 1 cm bands at the field's left and right edges, across the strips. A grid whose strips do "
          "not "
          "aim at the focal spot stops the oblique primary there (cut-off)."}},
        {"grid_ts",
         {"散乱線透過率 Ts", "Scatter transmission Ts",
          "グリッドが通す散乱線の割合。小さいほど散乱線をよく除く。",
          "The fraction of the scatter the grid lets through; the smaller, the better it cleans."}},
        {"grid_tt",
         {"全透過率 Tt", "Total transmission Tt", "グリッドが通す全エネルギーの割合。",
          "The fraction of all the energy the grid lets through."}},
        {"grid_selectivity",
         {"選択度 Tp/Ts", "Selectivity Tp/Ts", "一次線を散乱線よりどれだけよく通すか。",
          "How much better the grid passes primary than scatter."}},
        {"grid_contrast_improvement",
         {"コントラスト改善比 Tp/Tt", "Contrast improvement factor Tp/Tt",
          "グリッドで小さなコントラストが何倍になるか。", "By how much the grid raises a small contrast."}},
        {"grid_bucky_factor",
         {"バッキー係数 1/Tt", "Bucky factor 1/Tt",
          "グリッドの後ろで同じ信号を得るために、照射量 (と線量) を何倍にしなければならないか。",
          "By how much the exposure, and the dose, must rise for the same signal behind the grid."}},
        {"grid_cnr2_per_dose_gain_bone",
         {"グリッドによる CNR²/線量の変化 (大きな骨の棒)", "Grid's CNR²/dose gain, the large bar",
          "骨の棒の CNR² / 線量がグリッドで何倍になるか。棒は自分の散乱線の影を作るので、1 "
          "より小さくなることが"
          "ある。",
          "By how much the grid changes the bone bar's CNR² per dose. The bar casts a scatter shadow of its "
          "own, so this may lie below 1."}},
        {"grid_cnr2_per_dose_gain_bone_detail",
         {"グリッドによる CNR²/線量の変化 (小さな骨の細部)", "Grid's CNR²/dose gain, a small bone detail",
          "小さな骨の細部の CNR² / 線量がグリッドで何倍になるか。1 "
          "より大きければ、同じ線量でグリッドありの方が"
          "細部がよく見える。",
          "By how much the grid changes a small bone detail's CNR² per dose. Above 1, the detail shows "
          "better "
          "with the grid at the same dose."}},
        {"grid_cnr2_per_dose_gain_lung",
         {"グリッドによる CNR²/線量の変化 (大きな肺)", "Grid's CNR²/dose gain, the large lung block",
          "肺のブロックについて同じ比。", "The same for the lung block."}},
        {"grid_cnr2_per_dose_gain_lung_detail",
         {"グリッドによる CNR²/線量の変化 (小さな肺の細部)", "Grid's CNR²/dose gain, a small lung detail",
          "肺の小さな細部について同じ比。", "The same for a small detail of lung."}},
        {"hvl_al_mm",
         {"半価層 (Al)", "Half-value layer (Al)",
          "線量を半分にするアルミニウムの厚さ。大きいほど硬い (透過しやすい) X線。",
          "The aluminium thickness that halves the beam's exposure; the larger, the harder the beam."}},
    };
    return entries;
}

// A swept key's name in each language and the unit printed after its values. An empty unit makes
// SweptValueText print the name before the value instead.
struct SweptKey {
    const char* name_ja;
    const char* name_en;
    const char* unit;  // empty for none
};

// Holds the same nineteen keys IsSweptKey accepts, so every column swept_columns finds has a name
// here. A key added to one list but not the other prints as its raw key. The "sid", "air-gap" and
// "grid-focus" names also label the geometry rows AddGeometry adds to a result's conditions.
const std::map<std::string, SweptKey>& SweptKeys() {
    static const std::map<std::string, SweptKey> keys = {
        {"kv", {"管電圧", "Tube voltage", "kV"}},
        {"angle", {"ターゲット角度", "Target angle", "°"}},
        {"rect", {"波形", "Waveform", ""}},
        {"inherent", {"固有ろ過", "Inherent filtration", "mm Al"}},
        {"al", {"付加フィルタ Al", "Added aluminium filter", "mm"}},
        {"cu", {"付加フィルタ Cu", "Added copper filter", "mm"}},
        {"match-al", {"合わせた半価層 (Al)", "Matched half-value layer (Al)", "mm"}},
        {"match-cu", {"合わせた半価層 (Cu)", "Matched half-value layer (Cu)", "mm"}},
        {"phantom", {"ファントム", "Phantom", ""}},
        {"thickness", {"ファントム厚", "Phantom thickness", "cm"}},
        {"field", {"照射野サイズ", "Field size", "cm"}},
        {"grid", {"グリッド", "Grid", ""}},
        {"histories", {"ヒストリ数", "Histories", ""}},
        {"engine", {"計算エンジン", "Engine", ""}},
        {"threads", {"スレッド数", "Threads", ""}},
        {"seed", {"乱数の種", "Seed", ""}},
        {"sid", {"焦点–検出器間距離 (SID)", "Focus-to-detector distance (SID)", "cm"}},
        {"air-gap", {"エアギャップ", "Air gap", "cm"}},
        {"grid-focus", {"グリッドの集束距離", "Grid focal distance", "cm"}},
    };
    return keys;
}

}  // namespace

// An unknown key comes back unchanged, so a column this map lacks still gets a label in a line or
// a condition row.
std::string SweptKeyName(const std::string& key, Lang lang) {
    const auto it = SweptKeys().find(key);
    if (it == SweptKeys().end()) return key;
    return lang == Lang::English ? it->second.name_en : it->second.name_ja;
}

// The title of the x axis for a swept key: "kv" in English gives "Tube voltage (kV)", and "grid"
// gives "Grid" because its unit is empty. An unknown key gives the key alone.
std::string SweptKeyTitle(const std::string& key, Lang lang) {
    const auto it = SweptKeys().find(key);
    const std::string name = SweptKeyName(key, lang);
    // Testing `*unit` checks the first character, so an empty literal counts as having no unit.
    return it != SweptKeys().end() && *it->second.unit ? name + " (" + it->second.unit + ")" : name;
}

// A value as it reads in a plot line's label. "thickness" 20 gives "20 cm". A key without a unit
// gives its name first, "engine" exact gives "Engine exact" in English. An unknown key is written
// before its value.
std::string SweptValueText(const std::string& key, const std::string& value, Lang lang) {
    const bool english = lang == Lang::English;
    // Only "0" and "1" read as without or with a grid. Any other grid value falls through to the
    // table, so "2" reads "Grid 2" in English.
    if (key == "grid" && (value == "0" || value == "1"))
        return value == "1" ? (english ? "with grid" : "グリッドあり")
                            : (english ? "without grid" : "グリッドなし");
    const auto it = SweptKeys().find(key);
    if (it == SweptKeys().end()) return key + " " + value;
    if (*it->second.unit) return value + " " + it->second.unit;
    // Reached only for known keys whose unit is empty, such as "phantom", "histories" or "seed".
    return (english ? it->second.name_en : it->second.name_ja) + std::string(" ") + value;
}

// Builds "name (scale unit)". With exponent 0 only the unit is kept, so spr_center with no unit
// reads "Scatter-to-primary ratio at the centre" and nothing more. With a unit and a nonzero
// exponent, PowerOfTen's text comes before the unit. FigureName gives the name, so an unknown key
// shows as itself.
std::string AxisTitle(const std::string& key, const std::string& unit, int exponent, Lang lang) {
    std::string scale = exponent == 0 ? "" : PowerOfTen(exponent);
    // Without a unit the scale reads as a factor, "× " followed by PowerOfTen's text. With a unit,
    // the scale and unit stand together as a product.
    if (!scale.empty() && unit.empty()) scale = "× " + scale;
    // Three cases: no scale keeps the unit, which may be empty; no unit keeps the scale; both
    // joins them with a space. An empty result drops the parentheses altogether.
    const std::string in = scale.empty() ? unit : unit.empty() ? scale : scale + " " + unit;
    return FigureName(key, lang) + (in.empty() ? "" : " (" + in + ")");
}

// Any language other than English gets the Japanese table. Both tables live for the whole program,
// so the returned reference stays valid.
const Texts& TextsFor(Lang lang) {
    return lang == Lang::English ? kEnglish : kJapanese;
}

// Unknown keys come back unchanged, so a figure with no glossary entry is still titled by its
// column name.
std::string FigureName(const std::string& key, Lang lang) {
    const auto it = Entries().find(key);
    if (it == Entries().end()) return key;
    return lang == Lang::English ? it->second.name_en : it->second.name_ja;
}

// Unknown keys give an empty meaning rather than the key, so a caller can tell a figure with no
// explanation from one that has one.
std::string FigureMeaning(const std::string& key, Lang lang) {
    const auto it = Entries().find(key);
    if (it == Entries().end()) return {};
    return lang == Lang::English ? it->second.meaning_en : it->second.meaning_ja;
}

}  // namespace report
