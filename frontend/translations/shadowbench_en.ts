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
