/*
 * The main window of the spectrum program. It builds its controls, loads the attenuation table and
 * draws the empty plot, then on each press of Command1 computes a spectrum from the condition
 * boxes and draws it as a coloured staircase. Lasting state lives in the shared module m_: display
 * mode, rectifier type, match flag, reference state, filters, the shown spectrum and the cursor.
 * Boxes lets the computation read and write the window's boxes. RunComputation locks the buttons
 * while it runs, because the computation lets events through. The filter dialog, made on first
 * use, writes into the same filters and into this window's filter picture.
 */
#include "tubegen/form2.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <stdexcept>

#include "platform/text/input_error.h"
#include "platform/text/number_pattern.h"
#include "platform/windows/colors.h"
#include "platform/windows/controls.h"
#include "platform/windows/fonts.h"
#include "platform/windows/message_box.h"
#include "platform/windows/objects.h"
#include "platform/windows/picture.h"
#include "platform/windows/program.h"
#include "platform/windows/twips.h"
#include "platform/windows/window.h"
#include "spectrum/display_form.h"
#include "spectrum/spectrum_error.h"
#include "spectrum/spectrum_file.h"
#include "tubegen/form1.h"
#include "tubegen/spectrum_message.h"

namespace tubegen {
namespace {

constexpr const char* kMaru = "HG丸ｺﾞｼｯｸM-PRO";
constexpr const char* kTimes = "Times New Roman";

const QColor kLightCyan(192, 255, 255);
const QColor kLightYellow(255, 255, 192);
const QColor kWhite(255, 255, 255);

// The plot in Picture3's user units: bin k is drawn around x = 1000 + 15·k, a value v at
// y = 2100 − 2000·v / SpectrumMax; the frame runs from (1000, 100) to (5500, 2100).
constexpr double kFrameLeft = 1000, kFrameTop = 100, kFrameRight = 5500, kFrameBottom = 2100;

// QString::fromStdString reads the bytes as UTF-8, so every std::string shown through this must
// already be UTF-8.
QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

QLabel* MakeLabel(QWidget* parent, const QString& caption, const QFont& font, int left, int top) {
    auto* label = new QLabel(caption, parent);
    label->setFont(font);
    platform::place(label, left, top);
    return label;
}

// A label of fixed width with its caption against the right edge, so the boxes after a column of captions
// line up.
QLabel* MakeRightLabel(QWidget* parent, const QString& caption, const QFont& font, int left, int top,
                       int width) {
    auto* label = new QLabel(caption, parent);
    label->setFont(font);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    platform::place(label, left, top, width, 330);
    return label;
}

platform::TextBox* MakeBox(QWidget* parent, int left, int top, int width, int height = 345) {
    auto* box = new platform::TextBox(parent);
    box->setFont(platform::design_font(kTimes, 12));
    box->setAlignment(Qt::AlignCenter);
    platform::place(box, left, top, width, height);
    return box;
}

// A light-cyan panel with a single border that groups controls; created before them, so it lies under them.
QFrame* MakePanel(QWidget* parent, int left, int top, int width, int height) {
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    panel->setLineWidth(1);
    platform::set_back_color(panel, kLightCyan);
    platform::place(panel, left, top, width, height);
    return panel;
}

// Radio buttons are exclusive among siblings, so the options given the same frame form one choice:
// rectifier, display form, measured material and curve colour each have a frame of their own.
QRadioButton* MakeOption(QWidget* frame, const QString& caption, const QFont& font, int left, int top,
                         int width) {
    auto* option = new QRadioButton(caption, frame);
    option->setFont(font);
    platform::place(option, left, top, width, 300);
    return option;
}

QPushButton* MakeButton(QWidget* parent, const QString& caption, int left, int top, int width, int height) {
    auto* button = new QPushButton(caption, parent);
    button->setFont(platform::design_font(kMaru, 12));
    platform::place(button, left, top, width, height);
    return button;
}

}  // namespace

// The window's boxes and options as the spectrum computation reads and writes them.
class Form2::Boxes : public SpectrumBoxes {
  public:
    explicit Boxes(Form2& form) : f_(form) {}

    // Each call reads or writes the live control, so a value the computation writes back goes
    // straight into the window's box.
    std::string Text(Box box) const override { return Control(box)->text().toStdString(); }
    void SetText(Box box, const std::string& text) override { Control(box)->setText(Utf8(text)); }
    int RectType() const override { return f_.m_.RectType; }
    // Only the value 1 counts as matching; Check2_Click sets 1 or 0.
    bool MatchFlag() const override { return f_.m_.MatchFlag == 1; }
    HvlMaterial MeasuredHvlMaterial() const override {
        // Copper only when Option14 is ticked; otherwise aluminium.
        return f_.Option14->isChecked() ? HvlMaterial::Copper : HvlMaterial::Aluminium;
    }
    // Lets queued events run during the computation, which is why RunComputation disables the
    // buttons first.
    void ProcessPendingEvents() override { platform::process_pending_events(); }

  private:
    // Maps each box the computation knows to its text box; a Box value outside these cases throws
    // std::logic_error rather than returning null.
    platform::TextBox* Control(Box box) const {
        switch (box) {
            case Box::Text1:
                return f_.Text1;
            case Box::Text2:
                return f_.Text2;
            case Box::Text3:
                return f_.Text3;
            case Box::Text4:
                return f_.Text4;
            case Box::Text5:
                return f_.Text5;
            case Box::Text8:
                return f_.Text8;
            case Box::Text9:
                return f_.Text9;
            case Box::Text13:
                return f_.Text13;
        }
        throw std::logic_error("unknown box");
    }

    Form2& f_;
};

// BuildControls must run before ConnectHandlers, which needs the controls. ConnectHandlers must
// run before Form_Load, so the setChecked calls there on Option7 and Option10 already run their
// handlers.
Form2::Form2(Module1& module) : m_(module), boxes_(std::make_unique<Boxes>(*this)) {
    BuildControls();
    ConnectHandlers();
    platform::center_on_screen(this);
    Form_Load();
    Text1->setFocus();  // the first condition to enter, rather than the read-out box first in tab order
}

Form2::~Form2() = default;

void Form2::BuildControls() {
    platform::make_fixed_window(this, QStringLiteral(" X-ray spectrum by Tucker's formula "), 14505, 10020);
    platform::set_back_color(this, platform::button_face_color());
    const QFont maru = platform::design_font(kMaru, 12);
    const QFont times = platform::design_font(kTimes, 12);

    // The plot, with the read-out of the cursor on its bottom strip.
    Picture3 = new platform::Picture(this);
    platform::place(Picture3, 240, 240, 10935, 6375);
    Picture3->set_back_color(kWhite);
    Picture3->setFont(platform::design_font(kTimes, 15.75));
    // Picture3's user units run 0 to 6000 across and 0 to 2500 down, with y growing downward, so
    // the frame bottom at 2100 is the zero line of every curve.
    Picture3->set_scale(0, 0, 6000, 2500);
    // Line6 and Line7 are the cursor's vertical and horizontal lines; they start on the frame's
    // left and bottom edges and stay hidden until ShowCursor moves them.
    Line6 = new platform::LineObject(Picture3);
    Line6->set_points(kFrameLeft, kFrameTop, kFrameLeft, kFrameBottom);
    Line6->hide();
    Line7 = new platform::LineObject(Picture3);
    Line7->set_points(kFrameLeft, kFrameBottom, kFrameRight, kFrameBottom);
    Line7->hide();
    Label24 = MakeRightLabel(this, tr("光子エネルギー"), maru, 480, 6225, 1740);
    Text6 = MakeBox(this, 2280, 6240, 855, 315);
    platform::set_back_color(Text6, kLightYellow);
    Label23 = MakeLabel(this, QStringLiteral("keV"), times, 3195, 6270);
    Label25 = MakeRightLabel(this, tr("相対光子数"), maru, 3780, 6225, 1800);
    Text7 = MakeBox(this, 5640, 6240, 1095, 315);
    platform::set_back_color(Text7, kLightYellow);

    // Exposure conditions.
    MakePanel(this, 240, 6840, 10695, 2775);
    MakeLabel(this, tr("照 射 条 件"), maru, 480, 6960);
    Frame2 = new QGroupBox(tr("整流方式"), this);
    Frame2->setFont(maru);
    platform::place(Frame2, 480, 7320, 2055, 1935);
    Option7 = MakeOption(Frame2, tr("定電圧"), maru, 240, 420, 1740);
    Option8 = MakeOption(Frame2, tr("三相12ピーク"), maru, 240, 900, 1740);
    Option9 = MakeOption(Frame2, tr("単相全波"), maru, 240, 1380, 1740);

    struct Row {
        const char* caption;
        platform::TextBox** box;
        const char* unit;
    };
    // Captions are only marked with QT_TR_NOOP here and translated by tr when each label is made;
    // each row holds the address of its member pointer, so the loop sets Text1 to Text5.
    const Row rows[] = {
        {QT_TR_NOOP("Ｘ線管電圧"), &Text1, "kV"},
        {QT_TR_NOOP("ターゲット角度"), &Text5, "degree"},
        {QT_TR_NOOP("固有ろ過（AL当量）"), &Text2, "mmAL eq."},
        {QT_TR_NOOP("アルミ付加フィルタ"), &Text3, "mm"},
        {QT_TR_NOOP("銅付加フィルタ"), &Text4, "mm"},
    };
    int top = 7080;
    // Rows go 480 units apart, at 7080, 7560, 8040, 8520 and 9000; boxes sit 8 higher and units 30
    // lower than their captions so the three line up.
    for (const Row& row : rows) {
        MakeRightLabel(this, tr(row.caption), maru, 2760, top, 2400);
        *row.box = MakeBox(this, 5280, top - 8, 855);
        MakeLabel(this, QString::fromUtf8(row.unit), times, 6240, top + 30);
        top += 480;
    }

    MakeLabel(this, tr("任意材質フィルタ"), maru, 8280, 7080);
    MakeLabel(this, tr("（最大３種類）"), maru, 8280, 7380);
    Picture1 = new platform::Picture(this);
    platform::place(Picture1, 8280, 7680, 2415, 1215);
    Picture1->set_back_color(kWhite);
    Picture1->setFont(platform::design_font(kTimes, 11.25));
    // User units of 16.5 twips across and 16.875 twips down over the client area (the border takes 2
    // pixels, 30 twips, on each side).
    Picture1->set_scale(0, 0, (2415 - 60) / 16.5, (1215 - 60) / 16.875);
    // Command4 opens the filter dialog; Command5 empties the filter list.
    Command4 = MakeButton(this, tr("設定"), 8280, 8970, 1095, 495);
    Command5 = MakeButton(this, tr("解除"), 9600, 8970, 1095, 495);

    // Half-value layers of the last spectrum.
    MakePanel(this, 11400, 240, 2895, 1695);
    MakeLabel(this, tr("スペクトルから"), maru, 11640, 330);
    MakeLabel(this, tr("計算した半価層"), maru, 11640, 630);
    // Text9 and Text8 show the half-value layers in aluminium and copper; Command1_Click colours
    // both like the last curve.
    Text9 = MakeBox(this, 11640, 1005, 1095);
    MakeLabel(this, QStringLiteral("mm AL"), times, 12840, 1035);
    Text8 = MakeBox(this, 11640, 1455, 1095);
    platform::set_fore_color(Text8, platform::rgb(255, 0, 0));
    MakeLabel(this, QStringLiteral("mm Cu"), times, 12840, 1485);

    // Matching a measured half-value layer.
    MakePanel(this, 11400, 1920, 2895, 2415);
    // Enabled only once a curve is drawn; Form_Load and Command3_Click untick and disable it.
    Check2 = new QCheckBox(tr("実測HVLに合致させる"), this);
    Check2->setFont(maru);
    platform::place(Check2, 11520, 2040, 2745, 330);
    MakeLabel(this, tr("実測半価層"), maru, 11640, 2520);
    Frame4 = new QGroupBox(this);
    platform::place(Frame4, 11640, 2820, 2415, 615);
    Option13 = MakeOption(Frame4, tr("アルミ"), maru, 120, 165, 1140);
    Option14 = MakeOption(Frame4, tr("銅"), maru, 1440, 165, 840);
    MakeLabel(this, QStringLiteral("HVL ="), times, 11640, 3720);
    Text13 = MakeBox(this, 12360, 3675, 975);
    MakeLabel(this, QStringLiteral("mm"), times, 13440, 3720);

    // The colour of the next curve, each caption in its colour.
    MakePanel(this, 11400, 4320, 2895, 2535);
    Frame1 = new QGroupBox(QStringLiteral("Draw Color"), this);
    Frame1->setFont(platform::design_font("Century", 12));
    platform::place(Frame1, 11640, 4440, 2415, 2295);
    struct Colour {
        QRadioButton** option;
        const char* caption;
        int palette;
    };
    // The palette indices must agree with CurveColorIndex, which maps the same options to 12, 9,
    // 10, 13, 11 and 0; this table only colours the captions.
    const Colour colours[] = {{&Option1, "RED", 12},  {&Option4, "MAGENTA", 13}, {&Option3, "GREEN", 10},
                              {&Option5, "CYAN", 11}, {&Option2, "BLUE", 9},     {&Option6, "BLACK", 0}};
    // Options go down 315 units from 360, red at the top and black at 1935.
    top = 360;
    for (const Colour& c : colours) {
        *c.option = MakeOption(Frame1, QString::fromLatin1(c.caption), times, 360, top, 1800);
        platform::set_fore_color(*c.option, platform::palette_color(c.palette));
        top += 315;
    }

    // The buttons.
    MakePanel(this, 11040, 6840, 3255, 2775);
    Command1 = MakeButton(this, tr("スペクトル計算・表示"), 11400, 7080, 2655, 615);
    Command3 = MakeButton(this, tr("グラフ消去"), 11400, 7920, 2655, 615);
    Command7 = MakeButton(this, tr("決 定"), 11400, 8760, 2655, 615);
    for (QPushButton* b : {Command1, Command3, Command7}) platform::set_button_color(b, kLightYellow);

    Frame3 = new QGroupBox(tr("表示形式"), this);
    Frame3->setFont(maru);
    platform::place(Frame3, 360, 10200, 4815, 735);
    Option10 = MakeOption(Frame3, tr("光子数"), maru, 240, 330, 1335);
    Option11 = MakeOption(Frame3, tr("照射線量"), maru, 1680, 330, 1455);
    Option12 = MakeOption(Frame3, tr("エネルギー"), maru, 3240, 330, 1455);
    Option10->setToolTip(tr("光子束スペクトル"));
    Option11->setToolTip(tr("照射線量スペクトル"));
    Option12->setToolTip(tr("エネルギー束スペクトル"));
    // When ticked, the next curve drawn becomes the reference whose peak scales later curves; see
    // Command1_Click and DrawCurve.
    Check1 = new QCheckBox(tr("基準スペクトル"), this);
    Check1->setFont(maru);
    platform::place(Check1, 11640, 10440, 2175, 330);

    // Red is the first curve's colour; Option1 has no handler, so nothing runs.
    Option1->setChecked(true);
}

void Form2::ConnectHandlers() {
    // Each option runs its handler only when switched on, so changing the choice runs just the new
    // option's handler, not the old one's as it switches off.
    auto on_select = [this](QRadioButton* option, void (Form2::*handler)()) {
        connect(option, &QRadioButton::toggled, this, [this, handler](bool on) {
            if (on) (this->*handler)();
        });
    };
    on_select(Option7, &Form2::Option7_Click);
    on_select(Option8, &Form2::Option8_Click);
    on_select(Option9, &Form2::Option9_Click);
    on_select(Option10, &Form2::Option10_Click);
    on_select(Option11, &Form2::Option11_Click);
    on_select(Option12, &Form2::Option12_Click);
    // Also when the program unticks it ("グラフ消去"), as the handler then resets the matching.
    connect(Check2, &QCheckBox::toggled, this, &Form2::Check2_Click);
    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &Form2::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form2::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &Form2::Command5_Click);
    connect(Command7, &QPushButton::clicked, this, &Form2::Command7_Click);
    connect(Picture3, &platform::Picture::mouse_moved, this, &Form2::Picture3_MouseMove);
    // Key presses reported by this preview object go to Form_KeyDown, which moves the cursor with
    // the arrow keys.
    auto* preview = new platform::KeyPreview(this);
    connect(preview, &platform::KeyPreview::key_down, this, &Form2::Form_KeyDown);
}

void Form2::Form_Load() {
    // DisplayMode must be set before DrawAxes, whose SetAxisWord reads it, and the table must be
    // loaded before any computation reads m_.table.
    m_.DisplayMode = 1;
    m_.table = LoadAttenuationTable(kAttenuationFileName);
    DrawAxes();
    m_.CursorOn = 0;
    Text1->setText(QStringLiteral("100"));
    Text2->setText(QStringLiteral("2.5"));
    Text3->setText(QStringLiteral("0"));
    Text4->setText(QStringLiteral("0"));
    Text5->setText(QStringLiteral("12"));
    Text13->clear();
    // Command7 stays off until the first curve is drawn.
    Command7->setEnabled(false);
    Option7->setChecked(true);
    m_.RectType = 1;
    m_.filters.FilterCount = 0;
    Check1->setChecked(false);
    Check2->setChecked(false);
    Check2->setEnabled(false);
    m_.MatchFlag = 0;
    m_.ReferenceState = 0;
    // Option10 starts unchecked, so this toggles it and runs Option10_Click, which rewrites the
    // axis word and the read-out caption.
    Option10->setChecked(true);
    Option13->setChecked(true);
}

void Form2::DrawAxes() {
    platform::Picture& p = *Picture3;
    const QColor grey = platform::palette_color(8);
    p.set_draw_width(1);
    // Vertical grid lines come every 300 units, which is 10 keV at 30 units per keV, from 10 to
    // 140 keV; horizontal ones come every 200 units, one tenth of the full height of 2000.
    for (int x = 1300; x <= 5200; x += 300) p.line(x, kFrameTop, x, kFrameBottom, grey);
    for (int y = 300; y <= 1900; y += 200) p.line(kFrameLeft, y, kFrameRight, y, grey);
    // Energy labels sit near x = 1000 + 30·E for E = 0, 50, 100 and 150 keV.
    p.print_text(1000, 2120, QStringLiteral("0"));
    p.print_text(2450, 2120, QStringLiteral("50"));
    p.print_text(3900, 2120, QStringLiteral("100"));
    p.print_text(5400, 2120, QStringLiteral("150"));
    p.print_text(3750, 2250, QStringLiteral("Photon energy in keV"));
    p.print_text(200, 500, QStringLiteral("Relative"));
    SetAxisWord();
    p.set_draw_width(2);
    p.rectangle(kFrameLeft, kFrameTop, kFrameRight, kFrameBottom, platform::palette_color(0));

    // Every redraw of the axes also empties the filter list and turns Command4 back on, so
    // clearing the graph clears the filters too.
    m_.filters.Reset();
    Command4->setEnabled(true);
}

// The word under "Relative" that names the display mode.
void Form2::SetAxisWord() {
    // Modes 3 and 2 print one word at y = 700; any other mode prints two lines, at 700 and 900.
    if (m_.DisplayMode == 3) {
        Picture3->print_text(230, 700, QStringLiteral("Energy"));
    } else if (m_.DisplayMode == 2) {
        Picture3->print_text(230, 700, QStringLiteral("Exposure"));
    } else {
        Picture3->print_text(230, 700, QStringLiteral("Photon"));
        Picture3->print_text(260, 900, QStringLiteral("number"));
    }
}

void Form2::Option7_Click() {
    m_.RectType = 1;
}

void Form2::Option8_Click() {
    m_.RectType = 2;
}

void Form2::Option9_Click() {
    m_.RectType = 3;
}

void Form2::Option10_Click() {
    m_.DisplayMode = 1;
    // Blanks y 688 to 1100 left of the frame, covering both lines SetAxisWord may have printed,
    // before writing the new word.
    Picture3->fill_rectangle(0, 688, 980, 1100, kWhite);
    SetAxisWord();
    Label25->setText(tr("相対光子数"));
}

void Form2::Option11_Click() {
    m_.DisplayMode = 2;
    Picture3->fill_rectangle(0, 688, 980, 1100, kWhite);
    SetAxisWord();
    Label25->setText(tr("相対照射線量"));
}

void Form2::Option12_Click() {
    m_.DisplayMode = 3;
    Picture3->fill_rectangle(0, 688, 980, 1100, kWhite);
    SetAxisWord();
    Label25->setText(tr("相対エネルギー"));
}

// Ticked, it highlights the inherent filtration box Text2 and moves focus to the measured value;
// unticked, it clears the measured value and the match flag.
void Form2::Check2_Click() {
    if (Check2->isChecked()) {
        platform::set_back_color(Text2, kLightYellow);
        m_.MatchFlag = 1;
        Text13->setFocus();
    } else {
        platform::set_back_color(Text2, kWhite);
        m_.MatchFlag = 0;
        Text13->clear();
    }
}

bool Form2::RunComputation(SpectrumResult& result) {
    // Events run at the computation's pending-event points; none of them may start another computation,
    // clear the graph or change the filters under it.
    computing_ = true;
    // Each button's enabled state is saved and restored, so a button that was off, such as
    // Command7 before the first curve or Command4 with the slots full, stays off.
    QWidget* const blocked[] = {Command1, Command3, Command4, Command5, Command7};
    bool was_enabled[std::size(blocked)];
    for (std::size_t i = 0; i < std::size(blocked); ++i) {
        was_enabled[i] = blocked[i]->isEnabled();
        blocked[i]->setEnabled(false);
    }
    // The filter dialog, if it was made, is disabled too, so its OK cannot change the filters
    // under the computation.
    if (form1_) form1_->setEnabled(false);

    // done becomes true only after a result is assigned; each caught error leaves it false, and
    // the caller draws nothing.
    bool done = false;
    try {
        result = ComputeOrMatchSpectrum(*boxes_, m_.table, m_.filters, kSpectrumFileName);
        done = true;
    } catch (const SpectrumError& e) {
        platform::warning_box(this, SpectrumMessage(e));
    } catch (const std::invalid_argument&) {
        // A box holds a character that the spectrum file's code page cannot write.
        platform::warning_box(this, tr("入力欄に Shift-JIS で書けない文字があります。"));
    } catch (const platform::OutputError& e) {
        platform::fail_and_end(this, QString::fromUtf8(e.what()));
    }

    for (std::size_t i = 0; i < std::size(blocked); ++i) blocked[i]->setEnabled(was_enabled[i]);
    if (form1_) form1_->setEnabled(true);
    computing_ = false;
    return done;
}

void Form2::Command1_Click() {
    // Returns at once if an event let through during a computation reaches this handler.
    if (computing_) return;
    // A ticked reference box makes this curve the reference (state 1, turned to 2 in DrawCurve)
    // and is then locked; if the computation fails, the state stays 1 and the next curve drawn
    // becomes the reference.
    if (Check1->isChecked()) {
        m_.ReferenceState = 1;
        Check1->setChecked(false);
        Check1->setEnabled(false);
    }
    // The shown spectrum is zeroed before each computation.
    m_.Spectrum.fill(0);
    SpectrumResult result;
    if (!RunComputation(result)) return;
    DrawCurve(result);

    HideCursor();
    // m_.ColorIndex was just set by DrawCurve, so the half-value layers take this curve's colour.
    const QColor curve = platform::palette_color(m_.ColorIndex);
    platform::set_fore_color(Text9, curve);
    platform::set_fore_color(Text8, curve);
    Command1->setFocus();
    Command7->setEnabled(true);
    m_.CursorOn = 0;
    // The display form is locked while curves are on the plot, as they all share one mode;
    // Command3_Click frees it again.
    Option10->setEnabled(false);
    Option11->setEnabled(false);
    Option12->setEnabled(false);
    Check2->setEnabled(true);
}

// The display form, the reference scale and the staircase of the curve, then the frame over it.
void Form2::DrawCurve(const SpectrumResult& result) {
    m_.N = result.N;
    // DisplayForm turns the computed N and V into the values of the chosen display form and their
    // maximum.
    const DisplayedSpectrum shown = DisplayForm(result.N, result.V, m_.DisplayMode, m_.table.MuenAir);
    m_.Spectrum = shown.values;
    m_.SpectrumMax = shown.max;
    // State 1 stores this curve's peak as the reference and moves to 2; in state 2 each later
    // curve is scaled by that peak so heights compare across curves, and a value of 1.2 times it
    // plots at y = 2100 − 2400 = −300, above the frame.
    if (m_.ReferenceState == 1) {
        m_.ReferenceMax = m_.SpectrumMax;
        m_.ReferenceState = 2;
    } else if (m_.ReferenceState == 2) {
        m_.SpectrumMax = m_.ReferenceMax;
    }
    m_.ColorIndex = CurveColorIndex();

    platform::Picture& p = *Picture3;
    const QColor color = platform::palette_color(m_.ColorIndex);
    p.set_draw_width(2);
    // The first line_to starts from this black point at the origin; each bin k from 2 to kBins
    // then adds a riser at x = 1007.5 + 15·(k − 1) and a run of 15 units, so k = 2 runs from
    // 1022.5 to 1037.5.
    p.point(kFrameLeft, kFrameBottom, platform::palette_color(0));
    for (int k = 2; k <= kBins; ++k) {
        const double y = kFrameBottom - 2000 * m_.Spectrum[k] / m_.SpectrumMax;
        p.line_to(1007.5 + 15 * (k - 1), y, color);
        p.line_to(1007.5 + 15 * k, y, color);
    }
    // The frame is drawn again over the curve, and the cursor lines take the curve's colour.
    p.set_draw_width(2);
    p.rectangle(kFrameLeft, kFrameTop, kFrameRight, kFrameBottom, platform::palette_color(0));
    Line6->set_color(color);
    Line7->set_color(color);
}

// Black, Option6, is the fallback when none of the other five is ticked.
int Form2::CurveColorIndex() const {
    if (Option1->isChecked()) return 12;
    if (Option2->isChecked()) return 9;
    if (Option3->isChecked()) return 10;
    if (Option4->isChecked()) return 13;
    if (Option5->isChecked()) return 11;
    return 0;
}

void Form2::Command3_Click() {
    if (computing_) return;
    // Clears both pictures; DrawAxes then redraws the plot and empties the filter list.
    Picture3->clear();
    Picture1->clear();
    DrawAxes();
    Command7->setEnabled(false);
    m_.CursorOn = 0;
    // SpectrumMax 0 marks the plot as empty, so Picture3_MouseMove shows no cursor until the next
    // curve.
    m_.SpectrumMax = 0;
    HideCursor();
    Text8->clear();
    Text9->clear();
    Text13->clear();
    Check1->setEnabled(true);
    Check1->setChecked(false);
    // Unticking fires Check2_Click, which resets the match flag and the colour of Text2.
    Check2->setChecked(false);
    Check2->setEnabled(false);
    m_.ReferenceState = 0;
    Option10->setEnabled(true);
    Option11->setEnabled(true);
    Option12->setEnabled(true);
}

void Form2::Command4_Click() {
    // Made on first use and kept; Form1 hides rather than closes, so later presses reopen the same
    // dialog.
    if (!form1_) form1_ = std::make_unique<Form1>(m_, *this);
    form1_->Open();
}

void Form2::Command5_Click() {
    // Turns Command4 back on after Form1 has turned it off with the slots full.
    Picture1->clear();
    m_.filters.Reset();
    Command4->setEnabled(true);
}

void Form2::Command7_Click() {
    platform::end_program();
}

void Form2::closeEvent(QCloseEvent* event) {
    // The program has no other way out than "決 定"; the close box does the same.
    event->accept();
    Command7_Click();
}

void Form2::Picture3_MouseMove(double x, double y) {
    // SpectrumMax 0 means there is no curve to read, and this also keeps ShowCursor from dividing
    // by zero.
    if (m_.SpectrumMax == 0) return;
    // x and y are in Picture3's user units; the cursor shows only strictly inside the frame.
    if (x <= kFrameLeft || x >= kFrameRight || y <= kFrameTop || y >= kFrameBottom) {
        HideCursor();
        m_.CursorOn = 0;
        return;
    }
    // The smallest bin b ≥ 1 with 1000 + 15·b ≥ x.
    m_.CursorBin = std::max(1, static_cast<int>(std::ceil((x - kFrameLeft) / 15)));
    ShowCursor();
}

void Form2::Form_KeyDown(int key) {
    // The arrow keys act only while the cursor is shown, and each step stays within bins 1 to
    // kBins.
    if (m_.CursorOn != 1) return;
    if (key == Qt::Key_Right && m_.CursorBin + 1 <= kBins) {
        m_.CursorBin += 1;
        ShowCursor();
    } else if (key == Qt::Key_Left && m_.CursorBin - 1 >= 1) {
        m_.CursorBin -= 1;
        ShowCursor();
    }
}

void Form2::ShowCursor() {
    const int b = m_.CursorBin;
    // Bin b sits at x = 1000 + 15·b and stands for 0.5·b keV, so b = 200 gives x = 4000 and
    // "100.0"; the value is shown as a percentage of SpectrumMax.
    const double x = kFrameLeft + 15 * b;
    const double y = kFrameBottom - 2000 * m_.Spectrum[b] / m_.SpectrumMax;
    Line6->set_points(x, kFrameTop, x, kFrameBottom);
    Line7->set_points(kFrameLeft, y, kFrameRight, y);
    Line6->show();
    Line7->show();
    Text6->setText(Utf8(platform::format_number(0.5 * b, "##0.0")));
    Text7->setText(Utf8(platform::format_number(100 * m_.Spectrum[b] / m_.SpectrumMax, "##0.000")));
    // CursorOn 1 lets Form_KeyDown move the cursor.
    m_.CursorOn = 1;
}

// Leaves CursorOn as it is; every caller here that hides the cursor sets it to 0 itself.
void Form2::HideCursor() {
    Line6->hide();
    Line7->hide();
    Text6->clear();
    Text7->clear();
}

}  // namespace tubegen
