/*
 * Shows the figures of one result file in a two-column table and writes that result's lab report
 * on request. The constructor lays out the widgets and ends in Clear, so the report button stays
 * off until a Load succeeds. Load reads the figures through figures::ReadResultFigures, and
 * ShowFigures turns them into table rows and a note on why any row reads n/a. Only after that does
 * Load keep the result path in result_ and enable the button. Command_Report_Click then builds the
 * report from result_, so it needs a successful Load before it can run.
 */
#include "frontend/figures_panel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <optional>
#include <sstream>

#include "drawing/pictures.h"
#include "figures/result_figures.h"
#include "platform/text/language.h"
#include "platform/windows/fonts.h"
#include "platform/windows/message_box.h"
#include "report/number_text.h"
#include "report/report.h"

namespace frontend {
namespace {

// The font family given to platform::design_font for every widget of the panel, in sizes 9 and
// 11.25.
constexpr const char* kGothic = "ＭＳ Ｐゴシック";

// Pairs a figure key, matched against Figure::key, with its source text; QT_TRANSLATE_NOOP only
// marks the text, and Name passes it to tr when it looks the key up.
struct FigureName {
    const char* key;
    const char* name;
};

// The names of `render`'s figures, in Japanese as the windows speak, translated in the panel's context.
constexpr FigureName kNames[] = {
    {"primary_center_kev", QT_TRANSLATE_NOOP("frontend::FiguresPanel", "中心の一次線エネルギー")},
    {"scatter_center_kev", QT_TRANSLATE_NOOP("frontend::FiguresPanel", "中心の散乱線エネルギー")},
    {"spr_center", QT_TRANSLATE_NOOP("frontend::FiguresPanel", "散乱線一次線比 SPR (中心)")},
    {"mean_energy_incident_kev", QT_TRANSLATE_NOOP("frontend::FiguresPanel", "入射光子の平均エネルギー")},
    {"mean_energy_exit_kev", QT_TRANSLATE_NOOP("frontend::FiguresPanel", "検出器での平均エネルギー")},
    {"contrast_bone", QT_TRANSLATE_NOOP("frontend::FiguresPanel", "骨のコントラスト")},
    {"contrast_bone_primary", QT_TRANSLATE_NOOP("frontend::FiguresPanel", "骨のコントラスト (一次線)")},
    {"contrast_lung", QT_TRANSLATE_NOOP("frontend::FiguresPanel", "肺のコントラスト")},
    {"contrast_lung_primary", QT_TRANSLATE_NOOP("frontend::FiguresPanel", "肺のコントラスト (一次線)")},
    {"spr_center_single_incoherent", QT_TRANSLATE_NOOP("frontend::FiguresPanel", "SPR: 1回のコンプトン散乱")},
    {"spr_center_single_coherent", QT_TRANSLATE_NOOP("frontend::FiguresPanel", "SPR: 1回の干渉性散乱")},
    {"spr_center_multiple", QT_TRANSLATE_NOOP("frontend::FiguresPanel", "SPR: 多重散乱")},
    {"spr_center_in_grid", QT_TRANSLATE_NOOP("frontend::FiguresPanel", "SPR: グリッド内の散乱")},
    {"spr_center_lead_fluorescence", QT_TRANSLATE_NOOP("frontend::FiguresPanel", "SPR: 鉛の特性X線")},
    {"cnr_bone", QT_TRANSLATE_NOOP("frontend::FiguresPanel", "骨のCNR")},
    {"cnr2_per_dose_bone", QT_TRANSLATE_NOOP("frontend::FiguresPanel", "骨のCNR²/線量")},
    {"cnr_lung", QT_TRANSLATE_NOOP("frontend::FiguresPanel", "肺のCNR")},
    {"cnr2_per_dose_lung", QT_TRANSLATE_NOOP("frontend::FiguresPanel", "肺のCNR²/線量")},
    {"cnr_bone_detail", QT_TRANSLATE_NOOP("frontend::FiguresPanel", "骨のCNR (小さな細部)")},
    {"cnr2_per_dose_bone_detail", QT_TRANSLATE_NOOP("frontend::FiguresPanel", "骨のCNR²/線量 (小さな細部)")},
    {"cnr_lung_detail", QT_TRANSLATE_NOOP("frontend::FiguresPanel", "肺のCNR (小さな細部)")},
    {"cnr2_per_dose_lung_detail", QT_TRANSLATE_NOOP("frontend::FiguresPanel", "肺のCNR²/線量 (小さな細部)")},
    {"entrance_air_kerma_gy", QT_TRANSLATE_NOOP("frontend::FiguresPanel", "入射空気カーマ (1ヒストリー)")},
    {"entrance_air_kerma_ugy_1e8",
     QT_TRANSLATE_NOOP("frontend::FiguresPanel", "入射空気カーマ (10⁸ヒストリー)")},
    {"dose_phantom_gy", QT_TRANSLATE_NOOP("frontend::FiguresPanel", "平均吸収線量 (1ヒストリー)")},
    {"dose_phantom_ugy_1e8", QT_TRANSLATE_NOOP("frontend::FiguresPanel", "平均吸収線量 (10⁸ヒストリー)")},
    {"dose_water_gy", QT_TRANSLATE_NOOP("frontend::FiguresPanel", "水の吸収線量 (1ヒストリー)")},
    {"dose_lung_gy", QT_TRANSLATE_NOOP("frontend::FiguresPanel", "肺の吸収線量 (1ヒストリー)")},
    {"dose_bone_gy", QT_TRANSLATE_NOOP("frontend::FiguresPanel", "骨の吸収線量 (1ヒストリー)")},
    {"dose_to_kerma", QT_TRANSLATE_NOOP("frontend::FiguresPanel", "平均線量 / 入射空気カーマ")},
    {"magnification_mid_plane", QT_TRANSLATE_NOOP("frontend::FiguresPanel", "ファントム中央面の拡大率")},
};

// The value with its error as the lab report writes it, rounded to what the error supports; a figure
// that nothing drawn enters (the kerma: the emitted spectrum is set) is said to be exact, and one whose
// error is unknown (no history batches) keeps render's digits.
QString ValueWithError(const figures::Figure& f) {
    // A missing value gives n/a whether or not the figure carries an error.
    if (!f.value) return QStringLiteral("n/a");
    const QString unit = f.unit.empty() ? QString() : QStringLiteral(" ") + QString::fromStdString(f.unit);
    // The value written with no error, which is what the no-error and exact cases below return.
    const QString value = QString::fromStdString(report::ValueWithError(*f.value, std::nullopt)) + unit;
    if (!f.has_error) return value;
    if (f.exact) return value + QCoreApplication::translate("frontend::FiguresPanel", " (厳密)");
    // The unit goes after the missing error, for example "42.1 ± n/a keV", not straight after the
    // value.
    if (!f.error) return QString::fromStdString(figures::ValueText(f)) + QStringLiteral(" ± n/a") + unit;
    // Both value and error are known, so report::ValueWithError rounds the value to the error's
    // digits.
    return QString::fromStdString(report::ValueWithError(*f.value, *f.error)) + unit;
}

}  // namespace

// Widgets are stacked top to bottom in the order they are added; the table alone has stretch
// factor 1, so it takes all spare height.
FiguresPanel::FiguresPanel(QWidget* parent) : QWidget(parent) {
    const QFont gothic = platform::design_font(kGothic, 9);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Heading = new QLabel(tr("この結果の数値（± 標準誤差）"), this);
    Heading->setFont(platform::design_font(kGothic, 11.25));
    Heading->setStyleSheet(QStringLiteral("color: #0000ff"));
    Table = new QTableWidget(0, 2, this);
    Table->setFont(gothic);
    Table->setHorizontalHeaderLabels({tr("量"), tr("値 ± 標準誤差")});
    Table->verticalHeader()->hide();
    // Rows are sized from the gothic font's line height plus 4 px, because the table is drawn in
    // that font.
    Table->verticalHeader()->setDefaultSectionSize(QFontMetrics(gothic).height() + 4);
    Table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    Table->horizontalHeader()->setStretchLastSection(true);
    // Editing and selection are off, so the table only displays values.
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionMode(QAbstractItemView::NoSelection);
    Table->setWordWrap(false);
    Note = new QLabel(this);
    Note->setFont(gothic);
    Note->setWordWrap(true);
    ReportButton = new QPushButton(tr("実験レポートを作成 (HTML・PDF)"), this);
    ReportButton->setFont(platform::design_font(kGothic, 11.25));
    ReportStatus = new QLabel(this);
    ReportStatus->setFont(gothic);
    ReportStatus->setWordWrap(true);
    // Lets the user select the written report paths and copy them.
    ReportStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(Heading);
    layout->addWidget(Table, 1);
    layout->addWidget(Note);
    layout->addWidget(ReportButton);
    layout->addWidget(ReportStatus);
    connect(ReportButton, &QPushButton::clicked, this, &FiguresPanel::Command_Report_Click);
    Clear();
}

// A linear search over kNames; a key with no entry falls back to the raw key, so a figure that has
// no name still gets its row.
QString FiguresPanel::Name(const std::string& key) const {
    for (const FigureName& n : kNames)
        if (key == n.key) return tr(n.name);
    return QString::fromStdString(key);
}

void FiguresPanel::Clear() {
    Table->setRowCount(0);
    Note->clear();
    ReportStatus->clear();
    ReportButton->setEnabled(false);
    // Forgetting the path keeps the report from being built from a result that is no longer shown.
    result_.clear();
}

void FiguresPanel::Load(const std::filesystem::path& result) {
    // Clearing first means a failed read leaves an empty panel with the button off.
    Clear();
    // What could not be read beside the result (side tallies, voxel map, air data) only leaves n/a rows.
    std::ostringstream warnings;
    try {
        ShowFigures(figures::ReadResultFigures(result, warnings, "shadowbench"));
    } catch (const std::exception& e) {
        platform::warning_box(this, tr("数値を求められません\n%1").arg(QString::fromUtf8(e.what())));
        return;
    }
    // The path is kept and the button enabled only when reading did not throw.
    result_ = result;
    ReportButton->setEnabled(true);
}

void FiguresPanel::ShowFigures(const figures::ResultFigures& result) {
    bool any_missing = false, too_few = false;
    for (const figures::Figure& f : result.figures) {
        // Figures that do not apply to this run get no row at all, not even an n/a row.
        if (!f.applies) continue;
        const int row = Table->rowCount();
        Table->insertRow(row);
        auto* name = new QTableWidgetItem(Name(f.key));
        // The key also goes in the tooltip, so the raw key shows beside the translated name.
        name->setData(Qt::UserRole, QString::fromStdString(f.key));
        name->setToolTip(QString::fromStdString(f.key));
        const QString text = ValueWithError(f);
        Table->setItem(row, 0, name);
        Table->setItem(row, 1, new QTableWidgetItem(text));
        // This is the same test under which ValueWithError writes "n/a" or "± n/a": no value, or
        // an expected error that is unknown and not exact.
        any_missing = any_missing || !f.value || (f.has_error && !f.error && !f.exact);
        // Any value-less figure that carries a why_not reason counts, and that reason is reported
        // as too few primary photons at the centre.
        too_few = too_few || (!f.value && !f.why_not.empty());
    }
    // Why rows read n/a: the run keeps no side tallies, its data lack what they need, or too few primary
    // photons reached the centre for a ratio.
    QStringList why;
    // With no side tallies, only that reason is given; otherwise the data reason appears only when
    // no figure gave a why_not. The too-few line is added in either case, so a run with side
    // tallies and one such figure shows that line alone.
    if (any_missing && !result.run.has_side())
        why << tr("n/a: 参照エンジンの結果には副集計がないため求められません");
    else if (any_missing && !too_few)
        why << tr("n/a: この結果のデータからは求められない値です");
    if (too_few) why << tr("n/a: 中心の一次光子が100個未満です（ヒストリー数を増やしてください）");
    // A geometry of the run's own is said above the reasons, as every figure depends on it.
    if (result.run.has_side() && !result.run.side->geometry.is_fixed()) {
        const frontend::RunGeometry& g = result.run.side->geometry;
        why.prepend(
            tr("幾何: SID %1 cm、エアギャップ %2 cm、グリッド集束 %3")
                .arg(g.sid_cm)
                .arg(g.air_gap_cm)
                .arg(g.grid_focus_cm > 0 ? QStringLiteral("%1 cm").arg(g.grid_focus_cm) : tr("なし (平行)")));
    }
    // An empty list leaves the note empty, which clears whatever it showed before.
    Note->setText(why.join(QLatin1Char('\n')));
}

void FiguresPanel::Command_Report_Click() {
    report::ReportRequest request;
    request.input = result_;
    // The report is written into the folder that holds the result file.
    request.out_dir = result_.parent_path();
    // The report speaks as the windows do.
    request.english = platform::chosen_language() == platform::Language::English;
    std::pair<std::filesystem::path, std::filesystem::path> files;
    std::ostringstream notes;
    // Each path restores the cursor: the catch does it before the warning box shows, and the
    // normal path does it just after the try.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The picture session exists only for the length of the MakeReport call.
        drawing::PictureSession pictures;
        files = report::MakeReport(request, pictures, notes);
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        platform::warning_box(this, tr("レポートを作成できません\n%1").arg(QString::fromUtf8(e.what())));
        return;
    }
    QApplication::restoreOverrideCursor();
    // Relative paths are resolved against the current directory and cleaned; absolute paths pass
    // through absoluteFilePath unchanged.
    const QString page =
        QDir::cleanPath(QDir::current().absoluteFilePath(QString::fromStdString(files.first.string())));
    const QString pdf =
        QDir::cleanPath(QDir::current().absoluteFilePath(QString::fromStdString(files.second.string())));
    ReportStatus->setText(tr("レポートを書きました:\n%1\n%2").arg(page, pdf));
    // Failing to open a browser only warns, because the files are already written and the status
    // label lists both paths.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(page)))
        platform::warning_box(this, tr("レポートをブラウザで開けません\n%1").arg(page));
}

}  // namespace frontend
