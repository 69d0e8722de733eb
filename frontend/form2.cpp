#include "frontend/form2.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include "frontend/artwork.h"
#include "frontend/form1.h"
#include "frontend/form3.h"
#include "frontend/form5.h"
#include "frontend/form7.h"
#include "platform/text/language.h"
#include "platform/windows/colors.h"
#include "platform/windows/fonts.h"
#include "platform/windows/program.h"
#include "platform/windows/translation.h"
#include "platform/windows/twips.h"
#include "platform/windows/window.h"

namespace frontend {
namespace {

constexpr const char* kMaru = "HG丸ｺﾞｼｯｸM-PRO";

const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kLightYellow(255, 255, 192);

QLabel* MakeLabel(QWidget* parent, const QString& caption, const QFont& font, const QColor& color, int left,
                  int top) {
    auto* label = new QLabel(caption, parent);
    label->setFont(font);
    platform::set_fore_color(label, color);
    platform::place(label, left, top);
    return label;
}

QPushButton* MakeButton(QWidget* parent, int left, int top, int width, int height) {
    auto* button = new QPushButton(parent);
    button->setFont(platform::design_font(kMaru, 12));
    platform::set_button_color(button, kLightYellow);
    platform::place(button, left, top, width, height);
    return button;
}

}  // namespace

Form2::Form2(Module1& module) : m_(module) {
    MakeWindows();
    BuildControls();
    ConnectHandlers();
    platform::center_on_screen(this);
    Form_Load();
}

Form2::~Form2() = default;

void Form2::BuildControls() {
    platform::make_fixed_window(this, QStringLiteral(" X-ray simulation   shadowbench  (Kestrel-3)"), 9255,
                                6645);
    QPalette background = palette();
    background.setBrush(QPalette::Window, QBrush(MainBackground(size())));
    setPalette(background);
    setAutoFillBackground(true);

    // The shadowed title: the red caption lies under the yellow one, a little lower and to the right.
    const QFont title = platform::design_font("Times New Roman", 24, false, true);
    Label3 = MakeLabel(this, QStringLiteral("shadowbench  (Kestrel-3)"), title, kRed, 1440, 240);
    Label4 = MakeLabel(this, QStringLiteral("shadowbench  (Kestrel-3)"), title, kYellow, 1410, 225);
    Label2 = MakeLabel(this, QString(), platform::design_font(kMaru, 14.25), kYellow, 1440, 960);

    const QFont maru = platform::design_font(kMaru, 12);
    Label5 = MakeLabel(this, QString(), maru, kYellow, 5040, 1800);
    Label9 = MakeLabel(this, QString(), maru, kYellow, 5040, 2175);
    Label6 = MakeLabel(this, QString(), maru, kYellow, 5040, 2550);
    Label7 = MakeLabel(this, QString(), maru, kYellow, 5040, 2925);

    Command1 = MakeButton(this, 600, 1680, 3960, 600);
    Command2 = MakeButton(this, 600, 2520, 3960, 600);
    Command3 = MakeButton(this, 600, 3360, 3960, 600);
    Command4 = MakeButton(this, 600, 4200, 3960, 600);
    Command5 = MakeButton(this, 5040, 4200, 2760, 600);
    Command6 = MakeButton(this, 8415, 5805, 600, 600);
    Command6->setIcon(EndButtonIcon(28));
    Command6->setIconSize(QSize(28, 28));

    // The language in the top right corner, where the title leaves room.
    Combo1 = new QComboBox(this);
    Combo1->addItems({QStringLiteral("日本語"), QStringLiteral("English")});
    Combo1->setCurrentIndex(platform::chosen_language() == platform::Language::English ? 1 : 0);
    Combo1->setFont(platform::design_font(kMaru, 10.5));
    platform::place(Combo1, 7200, 180, 1815, 375);
    SetCaptions();
}

void Form2::SetCaptions() {
    Label2->setText(tr("X線画像形成のモンテカルロシミュレーション"));
    Label5->setText(tr("Ｘ線撮影時の照射条件によって"));
    Label9->setText(tr("被写体コントラスト"));
    Label6->setText(tr("透過Ｘ線スペクトルが"));
    Label7->setText(tr("どのように変化するかを観察"));
    for (QLabel* label : {Label2, Label5, Label9, Label6, Label7}) label->adjustSize();
    Command1->setText(tr("照射条件の設定"));
    Command2->setText(tr("被写体ファントムの設定"));
    Command3->setText(tr("モンテカルロシミュレーション"));
    Command4->setText(tr("シミュレーション結果表示"));
    Command5->setText(tr("ソースコード閲覧"));
    Command6->setToolTip(tr("終了"));
    Combo1->setToolTip(tr("表示の言語。これから起動するプログラムもこの言語になります"));
}

// The other windows read their texts when they are made: made afresh in the language now chosen, and those
// that were open opened again.
void Form2::MakeWindows() {
    const bool open[] = {form1_ && form1_->isVisible(), form3_ && form3_->isVisible(),
                         form5_ && form5_->isVisible(), form7_ && form7_->isVisible()};
    form1_ = std::make_unique<Form1>(m_);
    form3_ = std::make_unique<Form3>(m_, *this);
    form5_ = std::make_unique<Form5>(m_);
    form7_ = std::make_unique<Form7>();
    if (open[0]) form1_->Open();
    if (open[1]) form3_->Open();
    if (open[2]) form5_->Open();
    if (open[3]) form7_->Open();
}

void Form2::ConnectHandlers() {
    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form2::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form2::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form2::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &Form2::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &Form2::Command6_Click);
    connect(Combo1, &QComboBox::activated, this, &Form2::Combo1_Click);
}

void Form2::Form_Load() {
    // The steps unlock in order; results and source text can be looked at without running anything.
    Command1->setEnabled(true);
    Command2->setEnabled(false);
    Command3->setEnabled(false);
    Command4->setEnabled(true);
}

void Form2::Command1_Click() {
    // Whether the spectrum generator writes its file is not checked; only a failed start holds the step.
    if (StartProgram(this, kSpectrumGenerator, platform::ProgramKind::Windowed)) Command2->setEnabled(true);
}

void Form2::Command2_Click() {
    form3_->Open();
}

void Form2::Command3_Click() {
    form5_->Open();
}

void Form2::Command4_Click() {
    form1_->Open();
}

void Form2::Command5_Click() {
    form7_->Open();
}

void Form2::Command6_Click() {
    platform::end_program();
}

// The language takes effect at once: this window's texts, the other windows made again in it, and the
// programs started from now on (the language is passed on to them).
void Form2::Combo1_Click() {
    const platform::Language language =
        Combo1->currentIndex() == 1 ? platform::Language::English : platform::Language::Japanese;
    if (language == platform::chosen_language()) return;
    platform::use_language(language, "shadowbench");
    SetCaptions();
    MakeWindows();
}

void Form2::closeEvent(QCloseEvent* event) {
    // The close box ends the program as the end button does, whatever other windows are open.
    event->accept();
    Command6_Click();
}

}  // namespace frontend
