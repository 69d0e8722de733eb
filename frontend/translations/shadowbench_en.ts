<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="ja_JP">
<context>
    <name>frontend::Artwork</name>
    <message>
        <source>X線</source>
        <translation>X-rays</translation>
    </message>
    <message>
        <source>ファントム</source>
        <translation>Phantom</translation>
    </message>
    <message>
        <source>検出器</source>
        <translation>Detector</translation>
    </message>
</context>
<context>
    <name>frontend::FiguresPanel</name>
    <message>
        <source>中心の一次線エネルギー</source>
        <translation>Primary energy at the centre</translation>
    </message>
    <message>
        <source>中心の散乱線エネルギー</source>
        <translation>Scatter energy at the centre</translation>
    </message>
    <message>
        <source>散乱線一次線比 SPR (中心)</source>
        <translation>SPR = scatter/primary (centre)</translation>
    </message>
    <message>
        <source>入射光子の平均エネルギー</source>
        <translation>Mean energy, incident photons</translation>
    </message>
    <message>
        <source>検出器での平均エネルギー</source>
        <translation>Mean energy at the detector</translation>
    </message>
    <message>
        <source>骨のコントラスト</source>
        <translation>Bone contrast</translation>
    </message>
    <message>
        <source>骨のコントラスト (一次線)</source>
        <translation>Bone contrast (primary)</translation>
    </message>
    <message>
        <source>肺のコントラスト</source>
        <translation>Lung contrast</translation>
    </message>
    <message>
        <source>肺のコントラスト (一次線)</source>
        <translation>Lung contrast (primary)</translation>
    </message>
    <message>
        <source>SPR: 1回のコンプトン散乱</source>
        <translation>SPR: single Compton scatter</translation>
    </message>
    <message>
        <source>SPR: 1回の干渉性散乱</source>
        <translation>SPR: single coherent scatter</translation>
    </message>
    <message>
        <source>SPR: 多重散乱</source>
        <translation>SPR: multiple scatter</translation>
    </message>
    <message>
        <source>SPR: グリッド内の散乱</source>
        <translation>SPR: scatter in the grid</translation>
    </message>
    <message>
        <source>SPR: 鉛の特性X線</source>
        <translation>SPR: lead fluorescence</translation>
    </message>
    <message>
        <source>骨のCNR</source>
        <translation>Bone CNR</translation>
    </message>
    <message>
        <source>骨のCNR²/線量</source>
        <translation>Bone CNR²/dose</translation>
    </message>
    <message>
        <source>肺のCNR</source>
        <translation>Lung CNR</translation>
    </message>
    <message>
        <source>肺のCNR²/線量</source>
        <translation>Lung CNR²/dose</translation>
    </message>
    <message>
        <source>骨のCNR (小さな細部)</source>
        <translation>Bone CNR (small detail)</translation>
    </message>
    <message>
        <source>骨のCNR²/線量 (小さな細部)</source>
        <translation>Bone CNR²/dose (small detail)</translation>
    </message>
    <message>
        <source>肺のCNR (小さな細部)</source>
        <translation>Lung CNR (small detail)</translation>
    </message>
    <message>
        <source>肺のCNR²/線量 (小さな細部)</source>
        <translation>Lung CNR²/dose (small detail)</translation>
    </message>
    <message>
        <source>入射空気カーマ (1ヒストリー)</source>
        <translation>Air kerma (1 history)</translation>
    </message>
    <message>
        <source>ファントム中央面の拡大率</source>
        <translation>Magnification of the phantom&apos;s mid-plane</translation>
    </message>
    <message>
        <source>入射空気カーマ (10⁸ヒストリー)</source>
        <translation>Air kerma (10⁸ histories)</translation>
    </message>
    <message>
        <source>平均吸収線量 (1ヒストリー)</source>
        <translation>Mean dose (1 history)</translation>
    </message>
    <message>
        <source>平均吸収線量 (10⁸ヒストリー)</source>
        <translation>Mean dose (10⁸ histories)</translation>
    </message>
    <message>
        <source>水の吸収線量 (1ヒストリー)</source>
        <translation>Dose in water (1 history)</translation>
    </message>
    <message>
        <source>肺の吸収線量 (1ヒストリー)</source>
        <translation>Dose in lung (1 history)</translation>
    </message>
    <message>
        <source>骨の吸収線量 (1ヒストリー)</source>
        <translation>Dose in bone (1 history)</translation>
    </message>
    <message>
        <source>平均線量 / 入射空気カーマ</source>
        <translation>Mean dose / incident air kerma</translation>
    </message>
    <message>
        <source> (厳密)</source>
        <translation> (exact)</translation>
    </message>
    <message>
        <source>この結果の数値（± 標準誤差）</source>
        <translation>Figures of this result (± standard error)</translation>
    </message>
    <message>
        <source>量</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>値 ± 標準誤差</source>
        <translation>Value ± standard error</translation>
    </message>
    <message>
        <source>実験レポートを作成 (HTML・PDF)</source>
        <translation>Write the lab report (HTML, PDF)</translation>
    </message>
    <message>
        <source>数値を求められません
%1</source>
        <translation>Cannot compute the figures
%1</translation>
    </message>
    <message>
        <source>n/a: 参照エンジンの結果には副集計がないため求められません</source>
        <translation>n/a: a result of the reference engine has no side tallies for it</translation>
    </message>
    <message>
        <source>n/a: この結果のデータからは求められない値です</source>
        <translation>n/a: the data of this result cannot give the value</translation>
    </message>
    <message>
        <source>n/a: 中心の一次光子が100個未満です（ヒストリー数を増やしてください）</source>
        <translation>n/a: fewer than 100 primary photons at the centre (run more histories)</translation>
    </message>
    <message>
        <source>幾何: SID %1 cm、エアギャップ %2 cm、グリッド集束 %3</source>
        <translation>Geometry: SID %1 cm, air gap %2 cm, grid focus %3</translation>
    </message>
    <message>
        <source>なし (平行)</source>
        <translation>none (parallel strips)</translation>
    </message>
    <message>
        <source>レポートを作成できません
%1</source>
        <translation>Cannot write the report
%1</translation>
    </message>
    <message>
        <source>レポートを書きました:
%1
%2</source>
        <translation>Report written:
%1
%2</translation>
    </message>
    <message>
        <source>レポートをブラウザで開けません
%1</source>
        <translation>Cannot open the report in the browser
%1</translation>
    </message>
</context>
<context>
    <name>frontend::Form1</name>
    <message>
        <source>ファイルを選択</source>
        <translation>Choose a file</translation>
    </message>
    <message>
        <source>このデータファイル</source>
        <translation>This data file</translation>
    </message>
    <message>
        <source>画像上でマウスを動かし</source>
        <translation>Move the mouse over</translation>
    </message>
    <message>
        <source>目的位置でクリックする</source>
        <translation>the image and click</translation>
    </message>
    <message>
        <source>射出スペクトル</source>
        <translation>Transmitted spectra</translation>
    </message>
    <message>
        <source>ファントムから射出した</source>
        <translation>Primary and scatter</translation>
    </message>
    <message>
        <source>一次線・散乱線スペクトル</source>
        <translation>spectra behind phantom</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>  ファントムを透過したエネルギーフルエンスの２次元分布画像  </source>
        <translation>  2-D distribution of the energy fluence transmitted through the phantom  </translation>
    </message>
    <message>
        <source>ファイルを選択して下さい</source>
        <translation>Please choose a file</translation>
    </message>
</context>
<context>
    <name>frontend::Form2</name>
    <message>
        <source>X線画像形成のモンテカルロシミュレーション</source>
        <translation>Monte Carlo simulation of X-ray imaging</translation>
    </message>
    <message>
        <source>Ｘ線撮影時の照射条件によって</source>
        <translation>Watch how the exposure conditions</translation>
    </message>
    <message>
        <source>被写体コントラスト</source>
        <translation>change the subject contrast</translation>
    </message>
    <message>
        <source>透過Ｘ線スペクトルが</source>
        <translation>and the spectrum of the</translation>
    </message>
    <message>
        <source>どのように変化するかを観察</source>
        <translation>X-rays that pass the patient</translation>
    </message>
    <message>
        <source>照射条件の設定</source>
        <translation>Exposure conditions</translation>
    </message>
    <message>
        <source>被写体ファントムの設定</source>
        <translation>Phantom</translation>
    </message>
    <message>
        <source>モンテカルロシミュレーション</source>
        <translation>Monte Carlo simulation</translation>
    </message>
    <message>
        <source>シミュレーション結果表示</source>
        <translation>Simulation results</translation>
    </message>
    <message>
        <source>ソースコード閲覧</source>
        <translation>Source code</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>表示の言語。これから起動するプログラムもこの言語になります</source>
        <translation>The language of the windows. The programs started from now on speak it too</translation>
    </message>
</context>
<context>
    <name>frontend::Form3</name>
    <message>
        <source>ファントムの種類</source>
        <translation>Phantom</translation>
    </message>
    <message>
        <source>(1) 均一水ファントム</source>
        <translation>(1) Uniform water phantom</translation>
    </message>
    <message>
        <source>34×34×厚さ cm</source>
        <translation>34×34×t cm</translation>
    </message>
    <message>
        <source>厚さ =</source>
        <translation>t =</translation>
    </message>
    <message>
        <source>(2) 棒状の骨, 肺入り水ファントム</source>
        <translation>(2) Bone rod, lungs in water</translation>
    </message>
    <message>
        <source>34×34×20 cm</source>
        <translation>34×34×20 cm</translation>
    </message>
    <message>
        <source>模式図</source>
        <translation>Drawing</translation>
    </message>
    <message>
        <source>(3) 簡単な胸部ファントム</source>
        <translation>(3) Simple chest phantom</translation>
    </message>
    <message>
        <source>40×34×20 cm</source>
        <translation>40×34×20 cm</translation>
    </message>
    <message>
        <source>照射野サイズ（at FID）</source>
        <translation>Field size (at FID)</translation>
    </message>
    <message>
        <source>(1) 均一水ファントムの場合のみ</source>
        <translation>(1) Uniform water phantom only</translation>
    </message>
    <message>
        <source>10×10 cm</source>
        <translation>10×10 cm</translation>
    </message>
    <message>
        <source>20×20 cm</source>
        <translation>20×20 cm</translation>
    </message>
    <message>
        <source>34×34 cm</source>
        <translation>34×34 cm</translation>
    </message>
    <message>
        <source>34×34 cm 一定</source>
        <translation>34×34 cm, fixed</translation>
    </message>
    <message>
        <source>36×36 cm 一定</source>
        <translation>36×36 cm, fixed</translation>
    </message>
    <message>
        <source>※ シミュレーションの都合上</source>
        <translation>* For the simulation, the beam</translation>
    </message>
    <message>
        <source>平行線束（FID ≒ ∞）とする</source>
        <translation>is parallel (FID ≈ ∞)</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>None</translation>
    </message>
    <message>
        <source>あり</source>
        <translation>Used</translation>
    </message>
    <message>
        <source>ファントム厚を入力して下さい</source>
        <translation>Please enter the phantom thickness</translation>
    </message>
</context>
<context>
    <name>frontend::Form5</name>
    <message>
        <source>幾何（並列エンジン）</source>
        <translation>Geometry (parallel engine)</translation>
    </message>
    <message>
        <source>焦点–検出器間距離 SID (cm)</source>
        <translation>SID, focus to detector (cm)</translation>
    </message>
    <message>
        <source>エアギャップ (cm)</source>
        <translation>Air gap (cm)</translation>
    </message>
    <message>
        <source>グリッド集束距離 (cm、0 = 平行)</source>
        <translation>Grid focus (cm, 0 = parallel)</translation>
    </message>
    <message>
        <source>10000 は平行に近いビーム。撮影装置では 100 ～ 180 cm</source>
        <translation>10000 gives a nearly parallel beam; a radiographic unit has 100 to 180 cm</translation>
    </message>
    <message>
        <source>ファントムの出口面から検出器（グリッドがあればグリッド）までの空気の層</source>
        <translation>The layer of air from the phantom&apos;s exit surface to the detector (to the grid, with one)</translation>
    </message>
    <message>
        <source>グリッドの鉛はくが向かう焦点までの距離。SID と同じにすると集束グリッド</source>
        <translation>The distance to the line the grid&apos;s lead strips aim at; equal to the SID for a focused grid</translation>
    </message>
    <message>
        <source>SID、エアギャップ、グリッドの集束距離は数値 (cm) で入力して下さい</source>
        <translation>Enter the SID, the air gap and the grid&apos;s focal distance as numbers (cm)</translation>
    </message>
    <message>
        <source>SID は正の距離 (cm) で入力して下さい</source>
        <translation>Enter the SID as a positive distance (cm)</translation>
    </message>
    <message>
        <source>エアギャップは 0 以上の距離 (cm) で入力して下さい</source>
        <translation>Enter the air gap as a distance of 0 or more (cm)</translation>
    </message>
    <message>
        <source>グリッドの集束距離は 0（平行）か正の距離 (cm) で入力して下さい</source>
        <translation>Enter the grid&apos;s focal distance as 0 (parallel) or a positive distance (cm)</translation>
    </message>
    <message>
        <source>グリッドの集束距離はグリッドの高さ (0.16 cm) より大きくして下さい</source>
        <translation>The grid&apos;s focal distance must exceed its height (0.16 cm)</translation>
    </message>
    <message>
        <source>ファントム、エアギャップ、グリッドが SID の中に収まりません。
SID を大きくするか、エアギャップを小さくして下さい</source>
        <translation>The phantom, the air gap and the grid do not fit inside the SID.
Make the SID larger or the air gap smaller</translation>
    </message>
    <message>
        <source>入射光子数（ヒストリー）</source>
        <translation>Photon histories</translation>
    </message>
    <message>
        <source>計算結果を保存するファイル名（拡張子なしで）</source>
        <translation>Result file name (without extension)</translation>
    </message>
    <message>
        <source>これまでに設定した条件を基に</source>
        <translation>Starts the Monte Carlo simulation of</translation>
    </message>
    <message>
        <source>ファントムを透過して、画像検出器に入射する</source>
        <translation>the conditions set so far: the 2-D energy</translation>
    </message>
    <message>
        <source>エネルギーフルエンスの２次元分布（被写体</source>
        <translation>fluence through the phantom onto the</translation>
    </message>
    <message>
        <source>コントラスト）、透過光子スペクトルを求める</source>
        <translation>image detector (subject contrast) and the</translation>
    </message>
    <message>
        <source>モンテカルロシミュレーションを開始します</source>
        <translation>spectrum of the transmitted photons.</translation>
    </message>
    <message>
        <source>計算エンジン</source>
        <translation>Engine</translation>
    </message>
    <message>
        <source>並列エンジン（全 %1 コアで計算、既定）</source>
        <translation>Parallel engine (all %1 cores, default)</translation>
    </message>
    <message>
        <source>参照エンジン（1 コア）</source>
        <translation>Reference engine (1 core)</translation>
    </message>
    <message>
        <source>「ソースコード閲覧」で読めるプログラムです。結果は並列エンジンと統計的に等しくなります</source>
        <translation>The program you can read under &quot;Source code&quot;. Its results agree with the parallel engine&apos;s within their statistics</translation>
    </message>
    <message>
        <source>実行される数 %1</source>
        <translation>Runs as %1</translation>
    </message>
    <message>
        <source>保存ファイル名を入力して下さい</source>
        <translation>Please enter a file name for the result</translation>
    </message>
    <message>
        <source>保存ファイル名に使えない文字が含まれています</source>
        <translation>The file name holds a character that cannot be used</translation>
    </message>
    <message>
        <source>保存ファイル名が長すぎます（半角25文字、全角12文字まで）</source>
        <translation>The file name is too long (at most 25 half-width or 12 full-width characters)</translation>
    </message>
    <message>
        <source>入射光子数は 1 以上の整数で入力して下さい
（例 1000000 または 1E+06）</source>
        <translation>Please enter the number of incident photons as a whole number of 1 or more
(for example 1000000 or 1E+06)</translation>
    </message>
    <message>
        <source>Ｘ線スペクトルのファイル %1 には 5 keV 以上の光子がありません。
「照射条件の設定」でスペクトルを計算し直して下さい</source>
        <translation>The X-ray spectrum file %1 holds no photons of 5 keV or more.
Please compute the spectrum again under &quot;Exposure conditions&quot;</translation>
    </message>
    <message>
        <source>入射光子数が少なすぎます。
どのエネルギービンにも光子が 1 個も割り当てられません。
このスペクトルでは %1 以上の数を入力して下さい</source>
        <translation>Too few incident photons.
No energy bin would get a single photon.
For this spectrum, please enter %1 or more</translation>
    </message>
    <message>
        <source>入射光子数が多すぎます。
1 エネルギービンあたりの光子数が 2147483647 を超えます。
このスペクトルでは %1 以下の数を入力して下さい</source>
        <translation>Too many incident photons.
An energy bin would get more than 2147483647 photons.
For this spectrum, please enter %1 or less</translation>
    </message>
    <message>
        <source>Ｘ線スペクトルのファイル %1 がありません。
「照射条件の設定」でスペクトルを計算して下さい</source>
        <translation>There is no X-ray spectrum file %1.
Please compute the spectrum under &quot;Exposure conditions&quot;</translation>
    </message>
    <message>
        <source>Ｘ線スペクトルのファイル %1 の %2 行目を読み込めません。
「照射条件の設定」でスペクトルを計算し直して下さい</source>
        <translation>Cannot read line %2 of the X-ray spectrum file %1.
Please compute the spectrum again under &quot;Exposure conditions&quot;</translation>
    </message>
    <message>
        <source>計算結果ファイル %1 はすでにあります。
新しい計算結果で置き換えますか？</source>
        <translation>The result file %1 already exists.
Replace it with the new result?</translation>
    </message>
    <message>
        <source>%1 を書き込めません
%2</source>
        <translation>Cannot write %1
%2</translation>
    </message>
</context>
<context>
    <name>frontend::Form6</name>
    <message>
        <source>ファントムに入射した一次Ｘ線スペクトル</source>
        <translation>Incident primary X-ray spectrum</translation>
    </message>
    <message>
        <source>ファントム (Grid) から射出したスペクトル</source>
        <translation>Spectrum behind the phantom (grid)</translation>
    </message>
    <message>
        <source>（一次線，散乱線を含む）</source>
        <translation>(primary and scatter)</translation>
    </message>
    <message>
        <source>（縦軸は入射スペクトルの最大値で正規化した相対光子数）</source>
        <translation>(photons relative to the incident spectrum&apos;s peak)</translation>
    </message>
    <message>
        <source>ファントムから射出したスペクトル</source>
        <translation>Spectrum behind the phantom</translation>
    </message>
    <message>
        <source>射出スペクトルの一次線成分</source>
        <translation>Its primary component</translation>
    </message>
    <message>
        <source>射出スペクトルの散乱線成分</source>
        <translation>Its scatter component</translation>
    </message>
    <message>
        <source>（縦軸は射出スペクトルの最大値で正規化した相対光子数）</source>
        <translation>(photons relative to the transmitted spectrum&apos;s peak)</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>frontend::Form7</name>
    <message>
        <source> モンテカルロシミュレーション&#x3000;ソースコード</source>
        <translation> Monte Carlo simulation  source code</translation>
    </message>
    <message>
        <source>ソースコード閲覧</source>
        <translation>Source code</translation>
    </message>
    <message>
        <source>グリッド無しのプログラム</source>
        <translation>Program without grid</translation>
    </message>
    <message>
        <source>グリッド有りのプログラム</source>
        <translation>Program with grid</translation>
    </message>
    <message>
        <source>表 示</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>ソースファイル %1 が見つかりません</source>
        <translation>Source file %1 not found</translation>
    </message>
</context>
<context>
    <name>frontend::PhantomSchematic</name>
    <message>
        <source>X線の入射側から見た図</source>
        <translation>Seen from the X-ray source</translation>
    </message>
    <message>
        <source>中央 (z = 20 cm) の断面</source>
        <translation>Central section, z = 20 cm</translation>
    </message>
    <message>
        <source>X線</source>
        <translation>X-rays</translation>
    </message>
    <message>
        <source>検出器</source>
        <translation>Detector</translation>
    </message>
    <message>
        <source>%1 を読めません</source>
        <translation>Cannot read %1</translation>
    </message>
    <message>
        <source>(1) 均一水ファントム</source>
        <translation>(1) Uniform water phantom</translation>
    </message>
    <message>
        <source>34×34×厚さ cm（図は厚さ 20 cm）</source>
        <translation>34×34×t cm (t = 20 cm here)</translation>
    </message>
    <message>
        <source>(2) 棒状の骨, 肺入り水ファントム</source>
        <translation>(2) Bone rod, lungs in water</translation>
    </message>
    <message>
        <source>34×34×20 cm</source>
        <translation>34×34×20 cm</translation>
    </message>
    <message>
        <source>(3) 簡単な胸部ファントム</source>
        <translation>(3) Simple chest phantom</translation>
    </message>
    <message>
        <source>40×34×20 cm</source>
        <translation>40×34×20 cm</translation>
    </message>
    <message>
        <source>空気</source>
        <translation>Air</translation>
    </message>
    <message>
        <source>水</source>
        <translation>Water</translation>
    </message>
    <message>
        <source>肺</source>
        <translation>Lung</translation>
    </message>
    <message>
        <source>骨</source>
        <translation>Bone</translation>
    </message>
</context>
<context>
    <name>frontend::ResultDescription</name>
    <message>
        <source>三相12ピーク</source>
        <translation>3-phase 12-pulse</translation>
    </message>
    <message>
        <source>単相全波</source>
        <translation>1-phase full-wave</translation>
    </message>
    <message>
        <source>定電圧</source>
        <translation>Constant potential</translation>
    </message>
    <message>
        <source> 管電圧 = </source>
        <translation> Tube voltage = </translation>
    </message>
    <message>
        <source> ターゲット角度 = </source>
        <translation> Target angle = </translation>
    </message>
    <message>
        <source> 固有ろ過 = </source>
        <translation> Inherent filter = </translation>
    </message>
    <message>
        <source> 付加フィルタ </source>
        <translation> Added filter </translation>
    </message>
    <message>
        <source> 任意フィルタ(</source>
        <translation> Free filter (</translation>
    </message>
    <message>
        <source> ファントム厚 = </source>
        <translation> Thickness = </translation>
    </message>
    <message>
        <source> 照射野サイズ = </source>
        <translation> Field size = </translation>
    </message>
    <message>
        <source> グリッド (有)</source>
        <translation> Grid (yes)</translation>
    </message>
    <message>
        <source> グリッド (無)</source>
        <translation> Grid (no)</translation>
    </message>
    <message>
        <source>度</source>
        <translation>°</translation>
    </message>
</context>
<context>
    <name>frontend::StartProgram</name>
    <message>
        <source>プログラム %1 が見つかりません</source>
        <translation>Program %1 not found</translation>
    </message>
    <message>
        <source>プログラム %1 を実行する端末が見つかりません</source>
        <translation>No terminal found to run program %1</translation>
    </message>
    <message>
        <source>プログラム %1 を起動できません
%2</source>
        <translation>Cannot start program %1
%2</translation>
    </message>
</context>
</TS>
