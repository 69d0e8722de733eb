#include "frontend/form5.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <cmath>

#include "platform/text/input_error.h"
#include "platform/text/number_input.h"
#include "platform/windows/colors.h"
#include "platform/windows/controls.h"
#include "platform/windows/fonts.h"
#include "platform/windows/message_box.h"
#include "platform/windows/program.h"
#include "platform/windows/twips.h"
#include "platform/windows/window.h"
#include "results/run_conditions.h"
#include "results/run_histories.h"

namespace frontend {
namespace {

constexpr const char* kMaru = "HG丸ｺﾞｼｯｸM-PRO";

const QColor kBlue(0, 0, 255);
const QColor kBlack(0, 0, 0);
const QColor kLightCyan(192, 255, 255);

QLabel* MakeLabel(QWidget* parent, const QString& caption, const QColor& color, int left, int top) {
    auto* label = new QLabel(caption, parent);
    label->setFont(platform::design_font(kMaru, 11.25));
    platform::set_fore_color(label, color);
    platform::place(label, left, top);
    return label;
}

platform::TextBox* MakeBox(QWidget* parent, int left, int top, int width) {
    auto* box = new platform::TextBox(parent);
    box->setFont(platform::design_font("Times New Roman", 12));
    box->setAlignment(Qt::AlignCenter);
    platform::place(box, left, top, width, 390);
    return box;
}

// The buttons stand below the engine choice and the geometry.
constexpr int kButtonTop = 6435;

QPushButton* MakeButton(QWidget* parent, const QString& caption, int left) {
    auto* button = new QPushButton(caption, parent);
    button->setFont(platform::design_font(kMaru, 12));
    platform::place(button, left, kButtonTop, 1560, 540);
    return button;
}

// A distance typed into a box: a decimal number and nothing else.
std::optional<double> DistanceIn(const platform::TextBox* box) {
    return platform::parse_decimal_number(box->text().trimmed().toStdString());
}

}  // namespace

Form5::Form5(Module1& module) : m_(module) {
    // Taller than the window was before the engine choice and the geometry, which stand above the buttons.
    platform::make_fixed_window(this, QStringLiteral("Monte Carlo simulation"), 5820, kButtonTop + 810);

    Label4 = MakeLabel(this, tr("入射光子数（ヒストリー）"), kBlue, 360, 300);
    Text2 = MakeBox(this, 3240, 240, 2220);
    RunCountLabel = new QLabel(this);
    RunCountLabel->setFont(platform::design_font(kMaru, 9));
    RunCountLabel->setAlignment(Qt::AlignCenter);
    platform::place(RunCountLabel, 3240, 645, 2220, 240);
    connect(Text2, &QLineEdit::textChanged, this, &Form5::ShowRunCount);
    Label1 = MakeLabel(this, tr("計算結果を保存するファイル名（拡張子なしで）"), kBlue, 360, 900);
    Text1 = MakeBox(this, 360, 1230, 5100);

    // The explanation: five lines in a framed light-cyan box.
    Label8 = new QLabel(this);
    Label8->setFrameStyle(QFrame::Box | QFrame::Plain);
    platform::set_back_color(Label8, kLightCyan);
    platform::place(Label8, 360, 1860, 5100, 1800);
    const QString lines[] = {
        tr("これまでに設定した条件を基に"),
        tr("ファントムを透過して、画像検出器に入射する"),
        tr("エネルギーフルエンスの２次元分布（被写体"),
        tr("コントラスト）、透過光子スペクトルを求める"),
        tr("モンテカルロシミュレーションを開始します"),
    };
    QLabel** explanation[] = {&Label3, &Label5, &Label6, &Label7, &Label2};
    for (int i = 0; i < 5; ++i) {
        *explanation[i] = new QLabel(lines[i], this);
        (*explanation[i])->setFont(platform::design_font(kMaru, 10.5));
        platform::set_fore_color(*explanation[i], kBlack);
        platform::place(*explanation[i], 540, 1980 + 324 * i);
    }

    BuildEngineChoice();
    BuildGeometry();
    Command1 = MakeButton(this, QStringLiteral("Go"), 1080);
    Command2 = MakeButton(this, QStringLiteral("Cancel"), 3180);
    connect(Command1, &QPushButton::clicked, this, &Form5::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form5::Command2_Click);
    platform::center_on_screen(this);
}

void Form5::BuildEngineChoice() {
    EngineFrame = new QGroupBox(tr("計算エンジン"), this);
    EngineFrame->setFont(platform::design_font(kMaru, 10.5));
    platform::place(EngineFrame, 360, 3780, 5100, 1020);
    ParallelOption = new QRadioButton(
        tr("並列エンジン（全 %1 コアで計算、既定）").arg(QThread::idealThreadCount()), EngineFrame);
    ReferenceOption = new QRadioButton(tr("参照エンジン（1 コア）"), EngineFrame);
    ReferenceOption->setToolTip(
        tr("「ソースコード閲覧」で読めるプログラムです。結果は並列エンジンと統計的に等しくなります"));
    platform::place(ParallelOption, 180, 330, 4800, 300);
    platform::place(ReferenceOption, 180, 645, 4800, 300);
    ParallelOption->setChecked(true);
}

void Form5::BuildGeometry() {
    GeometryFrame = new QGroupBox(tr("幾何（並列エンジン）"), this);
    GeometryFrame->setFont(platform::design_font(kMaru, 10.5));
    platform::place(GeometryFrame, 360, 4890, 5100, 1425);
    const auto row = [this](const QString& caption, const QString& value, int top, QLabel*& label,
                            platform::TextBox*& box) {
        label = new QLabel(caption, GeometryFrame);
        label->setFont(platform::design_font(kMaru, 10.5));
        platform::place(label, 180, top + 45, 3780, 300);
        box = MakeBox(GeometryFrame, 3990, top, 930);
        box->setText(value);
    };
    row(tr("焦点–検出器間距離 SID (cm)"), QStringLiteral("10000"), 300, SidLabel, SidBox);
    row(tr("エアギャップ (cm)"), QStringLiteral("0"), 660, AirGapLabel, AirGapBox);
    row(tr("グリッド集束距離 (cm、0 = 平行)"), QStringLiteral("0"), 1020, GridFocusLabel, GridFocusBox);
    SidBox->setToolTip(tr("10000 は平行に近いビーム。撮影装置では 100 ～ 180 cm"));
    AirGapBox->setToolTip(tr("ファントムの出口面から検出器（グリッドがあればグリッド）までの空気の層"));
    GridFocusBox->setToolTip(tr("グリッドの鉛はくが向かう焦点までの距離。SID と同じにすると集束グリッド"));
    connect(ParallelOption, &QRadioButton::toggled, GeometryFrame, &QWidget::setVisible);
}

std::optional<RunGeometry> Form5::AcceptedGeometry() {
    const std::optional<double> sid = DistanceIn(SidBox), gap = DistanceIn(AirGapBox);
    // Without the grid its focus is not asked for, and what the box holds from an earlier run is ignored.
    const std::optional<double> focus = m_.GridFlag == 1 ? DistanceIn(GridFocusBox) : 0.0;
    if (!sid || !gap || !focus) {
        platform::warning_box(this, tr("SID、エアギャップ、グリッドの集束距離は数値 (cm) で入力して下さい"));
        return std::nullopt;
    }
    const RunGeometry g{*sid, *gap, *focus};
    QString problem;
    switch (FindGeometryFault(g, m_.PhantomThickness, m_.GridFlag == 1)) {
        case GeometryFault::None:
            return g;
        case GeometryFault::Sid:
            problem = tr("SID は正の距離 (cm) で入力して下さい");
            break;
        case GeometryFault::AirGap:
            problem = tr("エアギャップは 0 以上の距離 (cm) で入力して下さい");
            break;
        case GeometryFault::GridFocus:
        case GeometryFault::FocusWithoutGrid:
            problem = tr("グリッドの集束距離は 0（平行）か正の距離 (cm) で入力して下さい");
            break;
        case GeometryFault::FocusInsideGrid:
            problem = tr("グリッドの集束距離はグリッドの高さ (0.16 cm) より大きくして下さい");
            break;
        case GeometryFault::DoesNotFit:
            problem =
                tr("ファントム、エアギャップ、グリッドが SID の中に収まりません。\n"
                   "SID を大きくするか、エアギャップを小さくして下さい");
            break;
    }
    platform::warning_box(this, problem);
    return std::nullopt;
}

Engine Form5::ChosenEngine() const {
    return ReferenceOption->isChecked() ? Engine::Reference : Engine::Parallel;
}

void Form5::ShowRunCount() {
    // "Phantom.dat" carries three significant digits, so 1234567 runs as 1.23E+06.
    const std::optional<double> histories = ParseHistories(Text2->text().toStdString());
    RunCountLabel->setText(histories
                               ? tr("実行される数 %1").arg(QString::fromStdString(HistoriesAsRun(*histories)))
                               : QString());
}

void Form5::Open() {
    Text1->setText(QString());
    Text2->setText(QStringLiteral("100000000"));
    // The geometry stays as last typed, like the engine; a grid's focus applies with the grid only.
    GridFocusBox->setEnabled(m_.GridFlag == 1);
    GridFocusLabel->setEnabled(m_.GridFlag == 1);
    show();
    raise();
    activateWindow();
    // The name is what the user has to type.
    Text1->setFocus();
}

bool Form5::NameAccepted() {
    // Beyond the empty name, a name the engine could not write its result under (a character the files'
    // code page lacks, a path separator, more than 30 bytes with ".data", so the viewer would not list it)
    // is refused before a run spends its time.
    switch (CheckResultName(Text1->text().toStdString())) {
        case NameProblem::Empty:
            platform::warning_box(this, tr("保存ファイル名を入力して下さい"));
            return false;
        case NameProblem::BadCharacter:
            platform::warning_box(this, tr("保存ファイル名に使えない文字が含まれています"));
            return false;
        case NameProblem::TooLong:
            platform::warning_box(this, tr("保存ファイル名が長すぎます（半角25文字、全角12文字まで）"));
            return false;
        case NameProblem::None:
            break;
    }
    return true;
}

std::optional<double> Form5::AcceptedHistories() {
    const std::optional<double> histories = ParseHistories(Text2->text().toStdString());
    if (!histories) {
        platform::warning_box(this,
                              tr("入射光子数は 1 以上の整数で入力して下さい\n（例 1000000 または 1E+06）"));
        return std::nullopt;
    }
    if (const std::optional<QString> problem = CountProblem(*histories)) {
        platform::warning_box(this, *problem);
        return std::nullopt;
    }
    return histories;
}

std::optional<QString> Form5::CountProblem(double histories) {
    // The engine stops during its set-up without the spectrum, or with a count it cannot run, and runs
    // nothing with a count too small for any bin; its terminal would tell, but the student is better told
    // here, before anything is written.
    SpectrumWeights weights;
    try {
        weights = ReadSpectrumWeights(kSpectrumFile);
    } catch (const platform::InputError& e) {
        return SpectrumFileProblem(e);
    }
    const double smallest = SmallestHistories(weights);
    if (!std::isfinite(smallest))
        return tr("Ｘ線スペクトルのファイル %1 には 5 keV 以上の光子がありません。\n"
                  "「照射条件の設定」でスペクトルを計算し直して下さい")
            .arg(QString::fromLatin1(kSpectrumFile));
    if (!RunsAPhoton(weights, histories))
        return tr("入射光子数が少なすぎます。\nどのエネルギービンにも光子が 1 個も割り当てられません。\n"
                  "このスペクトルでは %1 以上の数を入力して下さい")
            .arg(QString::fromStdString(HistoriesAsRun(smallest)));
    if (!EngineRunsHistories(weights, histories))
        return tr("入射光子数が多すぎます。\n1 エネルギービンあたりの光子数が 2147483647 を超えます。\n"
                  "このスペクトルでは %1 以下の数を入力して下さい")
            .arg(QString::fromStdString(HistoriesAsRun(LargestHistories(weights))));
    return std::nullopt;
}

QString Form5::SpectrumFileProblem(const platform::InputError& error) {
    if (error.line() == 0)
        return tr("Ｘ線スペクトルのファイル %1 がありません。\n"
                  "「照射条件の設定」でスペクトルを計算して下さい")
            .arg(QString::fromLatin1(kSpectrumFile));
    return tr("Ｘ線スペクトルのファイル %1 の %2 行目を読み込めません。\n"
              "「照射条件の設定」でスペクトルを計算し直して下さい")
        .arg(QString::fromLatin1(kSpectrumFile))
        .arg(error.line());
}

bool Form5::MayWriteResult(const QString& result) {
    if (!QFileInfo::exists(result)) return true;
    return platform::question_box(this, tr("計算結果ファイル %1 はすでにあります。\n"
                                           "新しい計算結果で置き換えますか？")
                                            .arg(result));
}

void Form5::Command1_Click() {
    if (!NameAccepted()) return;
    const std::optional<double> histories = AcceptedHistories();
    if (!histories) return;
    std::vector<std::string> arguments;
    if (ChosenEngine() == Engine::Parallel) {
        const std::optional<RunGeometry> geometry = AcceptedGeometry();
        if (!geometry) return;
        arguments = GeometryArguments(*geometry);
    }
    const QString name = Text1->text();
    if (!MayWriteResult(name + QString::fromLatin1(kResultExtension.data(), kResultExtension.size()))) return;

    RunConditions conditions;
    conditions.phantom_type = m_.PhantomType;
    conditions.phantom_thickness = m_.PhantomThickness;
    conditions.field_size = m_.FieldSize;
    conditions.grid_flag = m_.GridFlag;
    conditions.histories = *histories;
    conditions.result_name = name.toStdString();

    // Written whole or not at all; the engine is not started on a file that could not be written.
    try {
        WriteRunConditions(kRunConditionsFile, conditions);
    } catch (const platform::OutputError& e) {
        platform::warning_box(this,
                              tr("%1 を書き込めません\n%2")
                                  .arg(QString::fromLatin1(kRunConditionsFile), QString::fromUtf8(e.what())));
        return;
    }
    // While the pending events run, a second press of "Go" waiting among them must not start a second
    // engine on the same result file: the button is off until this press is done.
    Command1->setEnabled(false);
    platform::process_pending_events();
    const bool started = StartProgram(this, EngineProgram(m_.GridFlag, ChosenEngine()),
                                      platform::ProgramKind::Console, arguments);
    Command1->setEnabled(true);
    if (started) hide();
}

void Form5::Command2_Click() {
    hide();
}

}  // namespace frontend
