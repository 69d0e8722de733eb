/*
 * Lets the user pick one of two engine source files with radio buttons and list it in a wide list
 * on the right. The left side holds the choice inside a rounded frame, the show and close buttons,
 * and a photon-track picture drawn once at construction. Open resets the choice to the first
 * program and empties the list, so a listing appears only after the show button is pressed. That
 * button reads the chosen file as numbered lines, converts each line from CP932 and fills the
 * list.
 */
#include "frontend/form7.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

#include "frontend/artwork.h"
#include "platform/text/cp932.h"
#include "platform/text/input_error.h"
#include "platform/windows/colors.h"
#include "platform/windows/fonts.h"
#include "platform/windows/message_box.h"
#include "platform/windows/objects.h"
#include "platform/windows/picture.h"
#include "platform/windows/twips.h"
#include "platform/windows/window.h"
#include "results/source_listing.h"

namespace frontend {
namespace {

const QColor kBlue(0, 0, 255);

QPushButton* MakeButton(QWidget* parent, const QString& caption, int left, int top) {
    auto* button = new QPushButton(caption, parent);
    platform::place(button, left, top, 1680, 570);
    return button;
}

}  // namespace

Form7::Form7() {
    platform::make_fixed_window(this, tr(" モンテカルロシミュレーション　ソースコード"), 16365, 11235,
                                platform::BorderStyle::FixedDialog);
    setFont(platform::design_font("メイリオ", 12));

    Label3 = new QLabel(tr("ソースコード閲覧"), this);
    Label3->setFont(platform::design_font("メイリオ", 15.75, true));
    platform::place(Label3, 240, 180);

    // Bounds 240–3960 by 840–3840 enclose both options and the file-name labels under them.
    Shape1 = new platform::ShapeObject(this, platform::ShapeObject::Kind::RoundedRectangle);
    Shape1->set_bounds(240, 840, 3720, 3000);
    Option1 = new QRadioButton(tr("グリッド無しのプログラム"), this);
    platform::set_fore_color(Option1, kBlue);
    platform::place(Option1, 420, 1020, 3420, 390);
    // The label shows the file name itself, the same string that Command1_Click reads.
    Label1 = new QLabel(QString::fromLatin1(kSourceTextWithoutGrid), this);
    platform::place(Label1, 780, 1440);
    Option2 = new QRadioButton(tr("グリッド有りのプログラム"), this);
    platform::set_fore_color(Option2, kBlue);
    platform::place(Option2, 420, 2340, 3420, 390);
    Label2 = new QLabel(QString::fromLatin1(kSourceTextWithGrid), this);
    platform::place(Label2, 780, 2760);

    Command1 = MakeButton(this, tr("表 示"), 240, 4140);
    Command2 = MakeButton(this, tr("閉じる"), 2280, 4140);

    Picture1 = new platform::Picture(this);
    platform::place(Picture1, 240, 5040, 3720, 2790);
    Picture1->set_back_color(Qt::white);
    // Drawn only here, so later Open calls do not redraw it.
    DrawPhotonTracks(*Picture1);

    List1 = new QListWidget(this);
    List1->setFont(platform::design_font("ＭＳ ゴシック", 14.25));
    // Long source lines scroll sideways rather than being cut short.
    List1->setTextElideMode(Qt::ElideNone);
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    platform::place(List1, 4200, 240, 11925, 10755);

    connect(Command1, &QPushButton::clicked, this, &Form7::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form7::Command2_Click);
    platform::center_on_screen(this);
}

void Form7::Open() {
    // Both options share one parent, so checking this one clears Option2 by Qt's radio-button
    // exclusivity.
    Option1->setChecked(true);
    List1->clear();
    show();
    raise();
    activateWindow();
}

void Form7::Command1_Click() {
    // Cleared first, so a missing file leaves an empty list rather than the previous listing.
    List1->clear();
    const char* file = Option1->isChecked() ? kSourceTextWithoutGrid : kSourceTextWithGrid;
    std::vector<std::string> items;
    try {
        items = NumberedLines(file);
    } catch (const platform::InputError&) {
        platform::warning_box(this, tr("ソースファイル %1 が見つかりません").arg(QString::fromLatin1(file)));
        return;
    }
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(items.size()));
    for (const std::string& item : items) lines << QString::fromStdString(platform::from_cp932(item));
    List1->addItems(lines);
}

void Form7::Command2_Click() {
    hide();
}

}  // namespace frontend
