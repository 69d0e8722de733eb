/*
 * A small dialog that adds one arbitrary-material filter to the module's filter list. Picking a
 * file shows the material name that the reader returns as the file's first line. OK checks that a
 * file and a thickness are given, adds the filter, prints its name and thickness as a new row in
 * the spectrum window's filter picture, and turns off that window's add button once the slots are
 * full. The dialog is hidden rather than destroyed, so Open resets it before each showing.
 */
#include "tubegen/form1.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <filesystem>

#include "platform/text/cp932.h"
#include "platform/text/input_error.h"
#include "platform/text/number_input.h"
#include "platform/text/number_text.h"
#include "platform/windows/colors.h"
#include "platform/windows/controls.h"
#include "platform/windows/fonts.h"
#include "platform/windows/message_box.h"
#include "platform/windows/picture.h"
#include "platform/windows/twips.h"
#include "platform/windows/window.h"
#include "spectrum/spectrum_error.h"
#include "tubegen/form2.h"
#include "tubegen/spectrum_message.h"

namespace tubegen {
namespace {

constexpr const char* kMaru = "HG丸ｺﾞｼｯｸM-PRO";
constexpr const char* kTimes = "Times New Roman";

// Goes through QFile::encodeName, the byte form Qt uses for file names, to build a filesystem
// path.
std::filesystem::path FilePath(const QString& name) {
    return std::filesystem::path(QFile::encodeName(name).toStdString());
}

QLabel* MakeLabel(QWidget* parent, const QString& caption, int left, int top) {
    auto* label = new QLabel(caption, parent);
    label->setFont(platform::design_font(kMaru, 12));
    platform::place(label, left, top);
    return label;
}

}  // namespace

Form1::Form1(Module1& module, Form2& spectrum_window) : m_(module), form2_(spectrum_window) {
    platform::make_fixed_window(this, tr("任意フィルター設定"), 5535, 2565);
    platform::set_back_color(this, platform::button_face_color());

    Label1 = MakeLabel(this, tr("フィルターの種類"), 360, 270);
    platform::set_fore_color(Label1, platform::rgb(0, 0, 255));
    File1 = new platform::FileList(this);
    File1->setFont(platform::design_font("ＭＳ Ｐゴシック", 11.25));
    platform::place(File1, 360, 600, 1935, 1665);
    // Only files matching these two patterns are offered as filter materials.
    File1->set_pattern(QStringLiteral("*.ele;*.mix"));

    Label4 = MakeLabel(this, tr("材質"), 2520, 750);
    Label5 = new QLabel(this);
    Label5->setFont(platform::design_font(kTimes, 12));
    Label5->setAlignment(Qt::AlignCenter);
    Label5->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    platform::set_back_color(Label5, platform::rgb(255, 255, 255));
    platform::place(Label5, 3120, 720, 2175, 300);

    Label2 = MakeLabel(this, tr("厚さ"), 2520, 1245);
    Text2 = new platform::TextBox(this);
    Text2->setFont(platform::design_font(kTimes, 12));
    Text2->setAlignment(Qt::AlignCenter);
    platform::place(Text2, 3120, 1200, 1095, 315);
    Label3 = new QLabel(QStringLiteral("mm"), this);
    Label3->setFont(platform::design_font(kTimes, 12));
    platform::place(Label3, 4320, 1245);

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    platform::place(Command1, 2760, 1800, 1095, 495);
    platform::place(Command2, 4080, 1800, 1095, 495);
    for (QPushButton* b : {Command1, Command2}) {
        b->setFont(platform::design_font("Century", 12));
        platform::set_button_color(b, platform::rgb(255, 255, 192));
    }

    connect(File1, &platform::FileList::clicked, this, &Form1::File1_Click);
    connect(Text2, &platform::TextBox::key_down, this, &Form1::Text2_KeyDown);
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    platform::center_on_screen(this);
}

// Clears the last material and thickness and rereads the folder, so files added since the last
// showing appear, then brings the dialog to the front.
void Form1::Open() {
    Label5->clear();
    Text2->clear();
    File1->refresh();
    show();
    raise();
    activateWindow();
}

void Form1::File1_Click() {
    try {
        // An InputError from opening the file or reading its first line goes to fail_and_end;
        // focus moves to the thickness only on success.
        platform::NumberSequenceReader reader(FilePath(File1->file_name()));
        Label5->setText(QString::fromStdString(platform::from_cp932(reader.next_line("the material name"))));
    } catch (const platform::InputError& e) {
        platform::fail_and_end(this, QString::fromUtf8(e.what()));
        return;
    }
    Text2->setFocus();
}

void Form1::Text2_KeyDown(int key) {
    // Enter only moves focus to OK, and only once a thickness is typed; it does not press OK.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !Text2->text().isEmpty()) Command1->setFocus();
}

void Form1::Command1_Click() {
    // Both checks come before any file is read, so a missing choice only warns and leaves the
    // dialog open.
    if (File1->file_name().isEmpty()) {
        platform::warning_box(this, tr("フィルター材質が未選択です。"));
        return;
    }
    if (Text2->text().isEmpty()) {
        platform::warning_box(this, tr("フィルターの厚さを入力して下さい。"));
        return;
    }
    try {
        // The thickness is the leading number of the box's text.
        AddArbitraryFilter(m_.filters, FilePath(File1->file_name()),
                           platform::leading_number(Text2->text().toStdString()));
    } catch (const SpectrumError& e) {
        // A file that does not cover 1 to 150 keV, or holds no usable records: no slot is used.
        platform::warning_box(this, SpectrumMessage(e));
        return;
    } catch (const platform::InputError& e) {
        platform::fail_and_end(this, QString::fromUtf8(e.what()));
        return;
    }
    // s is the count read after the filter is added, and it picks both the row and the array
    // entry: s = 1 prints at y = 8, s = 2 at 28, s = 3 at 48, within the picture's height of about
    // 68 user units.
    const int s = m_.filters.FilterCount;
    if (m_.filters.FilterCount >= ArbitraryFilters::kSlots) form2_.Command4->setEnabled(false);

    platform::Picture& list = *form2_.Picture1;
    list.print_text(2, 20 * s - 12, QString::fromStdString(platform::from_cp932(m_.filters.FilterName[s])));
    // The stored thickness is multiplied by 10 before "mm" is appended.
    list.print_text(90, 20 * s - 12,
                    QString::fromStdString(platform::number_text(10 * m_.filters.FilterThickness[s]) + "mm"));
    // Reached only on success; after a warning the dialog stays open for another choice.
    hide();
}

void Form1::Command2_Click() {
    // Cancel only hides, leaving the filter list as it was.
    hide();
}

}  // namespace tubegen
