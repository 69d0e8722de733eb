<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="ja_JP">
<context>
    <name>tubegen</name>
    <message>
        <source>任意フィルタは 3 種類までです。</source>
        <translation>At most three other filters can be set.</translation>
    </message>
    <message>
        <source>フィルターの「厚さ」</source>
        <translation>The filter thickness</translation>
    </message>
    <message>
        <source>スペクトルが桁あふれしました。ろ過の厚さを確かめて下さい。</source>
        <translation>The spectrum overflowed. Please check the filter thicknesses.</translation>
    </message>
    <message>
        <source>スペクトルの光子数がすべて 0 です。フィルタが厚すぎます。</source>
        <translation>The spectrum has no photons left: the filters are too thick.</translation>
    </message>
    <message>
        <source>実測半価層を入力して下さい</source>
        <translation>Please enter the measured HVL</translation>
    </message>
    <message>
        <source>「固有ろ過（AL当量）」</source>
        <translation>&quot;Inherent filtration&quot;</translation>
    </message>
    <message>
        <source>「アルミ付加フィルタ」</source>
        <translation>&quot;Added aluminium&quot;</translation>
    </message>
    <message>
        <source>「銅付加フィルタ」</source>
        <translation>&quot;Added copper&quot;</translation>
    </message>
    <message>
        <source>組成ファイル %1 の記録数 %2 が 1〜110 の整数ではありません。</source>
        <translation>The number of records %2 in the composition file %1 is not a whole number from 1 to 110.</translation>
    </message>
    <message>
        <source>フィルター材質 %1 のデータは %2 keV を含みません（1〜150 keV を覆う組成ファイルが必要です）。</source>
        <translation>The data of the filter material %1 do not reach %2 keV (a composition file covering 1 to 150 keV is needed).</translation>
    </message>
    <message>
        <source>フィルター材質 %1 の記録 %2 のエネルギーまたは減弱係数が正ではありません。</source>
        <translation>Record %2 of the filter material %1 has an energy or an attenuation coefficient that is not positive.</translation>
    </message>
    <message>
        <source>%1に負の値は使えません。0 以上の厚さを入力して下さい。</source>
        <translation>%1 cannot be negative. Please enter a thickness of 0 or more.</translation>
    </message>
    <message>
        <source>5 keV を超える光子がないため半価層を求められません。</source>
        <translation>The half-value layer cannot be found: there are no photons above 5 keV.</translation>
    </message>
    <message>
        <source>透過率が 0 になったため半価層を求められません。</source>
        <translation>The half-value layer cannot be found: the transmission fell to 0.</translation>
    </message>
    <message>
        <source>透過率が減らないため半価層を求められません。</source>
        <translation>The half-value layer cannot be found: the transmission does not fall.</translation>
    </message>
    <message>
        <source>アルミ半価層が 30 mm を超えるため求められません。</source>
        <translation>The aluminium half-value layer exceeds 30 mm and cannot be found.</translation>
    </message>
    <message>
        <source>銅半価層が 10 mm を超えるため求められません。</source>
        <translation>The copper half-value layer exceeds 10 mm and cannot be found.</translation>
    </message>
    <message>
        <source>実測半価層が、固有ろ過なしでこの管球が出す半価層（%1 %2）より小さいため、合致させられません。実測値を確かめて下さい。</source>
        <translation>The measured HVL is smaller than the one this tube gives without inherent filtration (%1 %2), so it cannot be matched. Please check the measured value.</translation>
    </message>
    <message>
        <source>固有ろ過を 100 mm 変えても実測半価層に合致しません。実測値を確かめて下さい。</source>
        <translation>Changing the inherent filtration by 100 mm does not match the measured HVL. Please check the measured value.</translation>
    </message>
    <message>
        <source>ターゲット角度の正接が正になりません。ターゲット角度を確かめて下さい。</source>
        <translation>The tangent of the target angle is not positive. Please check the target angle.</translation>
    </message>
</context>
<context>
    <name>tubegen::Form1</name>
    <message>
        <source>任意フィルター設定</source>
        <translation>Additional filter</translation>
    </message>
    <message>
        <source>フィルターの種類</source>
        <translation>Filter material</translation>
    </message>
    <message>
        <source>材質</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>厚さ</source>
        <translation>t =</translation>
    </message>
    <message>
        <source>フィルター材質が未選択です。</source>
        <translation>No filter material is selected.</translation>
    </message>
    <message>
        <source>フィルターの厚さを入力して下さい。</source>
        <translation>Please enter the filter thickness.</translation>
    </message>
</context>
<context>
    <name>tubegen::Form2</name>
    <message>
        <source>光子エネルギー</source>
        <translation>Photon energy</translation>
    </message>
    <message>
        <source>相対光子数</source>
        <translation>Rel. photons</translation>
    </message>
    <message>
        <source>照 射 条 件</source>
        <translation>Exposure conditions</translation>
    </message>
    <message>
        <source>整流方式</source>
        <translation>Rectification</translation>
    </message>
    <message>
        <source>定電圧</source>
        <translation>Constant</translation>
    </message>
    <message>
        <source>三相12ピーク</source>
        <translation>12-pulse</translation>
    </message>
    <message>
        <source>単相全波</source>
        <translation>2-pulse</translation>
    </message>
    <message>
        <source>Ｘ線管電圧</source>
        <translation>Tube voltage</translation>
    </message>
    <message>
        <source>ターゲット角度</source>
        <translation>Target angle</translation>
    </message>
    <message>
        <source>固有ろ過（AL当量）</source>
        <translation>Inherent filtration</translation>
    </message>
    <message>
        <source>アルミ付加フィルタ</source>
        <translation>Added aluminium</translation>
    </message>
    <message>
        <source>銅付加フィルタ</source>
        <translation>Added copper</translation>
    </message>
    <message>
        <source>任意材質フィルタ</source>
        <translation>Other filters</translation>
    </message>
    <message>
        <source>（最大３種類）</source>
        <translation>(up to three)</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>解除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>スペクトルから</source>
        <translation>Half-value layers</translation>
    </message>
    <message>
        <source>計算した半価層</source>
        <translation>of the spectrum</translation>
    </message>
    <message>
        <source>実測HVLに合致させる</source>
        <translation>Match measured HVL</translation>
    </message>
    <message>
        <source>実測半価層</source>
        <translation>Measured HVL in</translation>
    </message>
    <message>
        <source>アルミ</source>
        <translation>Al</translation>
    </message>
    <message>
        <source>銅</source>
        <translation>Cu</translation>
    </message>
    <message>
        <source>スペクトル計算・表示</source>
        <translation>Compute spectrum</translation>
    </message>
    <message>
        <source>グラフ消去</source>
        <translation>Clear graph</translation>
    </message>
    <message>
        <source>決 定</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>表示形式</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>光子数</source>
        <translation>Photons</translation>
    </message>
    <message>
        <source>照射線量</source>
        <translation>Exposure</translation>
    </message>
    <message>
        <source>エネルギー</source>
        <translation>Energy</translation>
    </message>
    <message>
        <source>光子束スペクトル</source>
        <translation>Photon fluence spectrum</translation>
    </message>
    <message>
        <source>照射線量スペクトル</source>
        <translation>Exposure spectrum</translation>
    </message>
    <message>
        <source>エネルギー束スペクトル</source>
        <translation>Energy fluence spectrum</translation>
    </message>
    <message>
        <source>基準スペクトル</source>
        <translation>Reference spectrum</translation>
    </message>
    <message>
        <source>相対照射線量</source>
        <translation>Rel. exposure</translation>
    </message>
    <message>
        <source>相対エネルギー</source>
        <translation>Rel. energy</translation>
    </message>
    <message>
        <source>入力欄に Shift-JIS で書けない文字があります。</source>
        <translation>A box holds a character that cannot be written in Shift-JIS.</translation>
    </message>
</context>
</TS>
