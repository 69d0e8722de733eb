/*
 * Draws three side-by-side panels, one per phantom type, each from the map ReadPhantomMap returns
 * for that type, then a colour legend of the four materials. In each panel DrawFrontView paints
 * every column-by-plane cell with the material that stops the beam most along its layers.
 * DrawSection paints the layer-by-column cut through the plane at z = 20 cm, with beam arrows
 * above it and a detector bar below. Both views turn centimetres into pixels through FillCell,
 * take cell boundaries from Edges, and index the map from 1.
 */
#include "frontend/phantom_schematic.h"

#include <QColor>
#include <QCoreApplication>
#include <QString>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/text/input_error.h"
#include "platform/windows/picture.h"
#include "results/phantom_map.h"

namespace frontend {
namespace {

// At five pixels per centimetre, the 40 cm frame each view is drawn in spans 200 pixels; every
// centimetre-to-pixel step below goes through this factor.
constexpr double kScale = 5;  // pixels per cm
// Panel type n starts at 260·(n−1) pixels, so types 1, 2 and 3 sit at 0, 260 and 520.
constexpr int kPanelWidth = 260;
constexpr int kViewLeft = 30;
constexpr int kFrontTop = 66;
constexpr int kSectionTop = 318;

const QColor kBlack(0, 0, 0);
const QColor kGrey(128, 128, 128);
const QColor kRed(255, 0, 0);
const QColor kBeam(230, 150, 0);

// Any code other than 2, 3 and 4, including 1, is painted white like air.
QColor MaterialColor(int code) {
    switch (code) {
        case 2:
            return QColor(120, 180, 230);  // water
        case 3:
            return QColor(250, 200, 210);  // lung
        case 4:
            return QColor(240, 225, 140);  // bone
        default:
            return QColor(255, 255, 255);  // air
    }
}

// Which material stops a ray most: bone over lung over water over air.
int Strength(int code) {
    // Codes outside 2 to 4 rank 0, the same as code 1, so they never replace the starting value in
    // DrawFrontView.
    switch (code) {
        case 4:
            return 3;
        case 3:
            return 2;
        case 2:
            return 1;
        default:
            return 0;
    }
}

// Running sums of the widths, one entry longer than the input and starting at 0: widths {2, 3}
// give edges {0, 2, 5}, so 1-based cell i spans edges[i−1] to edges[i].
std::vector<double> Edges(const std::vector<double>& widths) {
    std::vector<double> edges{0};
    for (double w : widths) edges.push_back(edges.back() + w);
    return edges;
}

// Fills the cell whose edges are given in cm, from a corner in pixels; a cell thinner than a pixel is
// left to its neighbours.
void FillCell(platform::Picture& p, double left, double top, double x0, double x1, double y0, double y1,
              const QColor& color) {
    // Both ends are rounded and the far one made inclusive, so neighbouring cells share no pixel:
    // with left 30, a cell from 0 to 2 cm fills pixels 30 to 39, while one from 1.0 to 1.05 cm
    // gives 35 and 35 − 1 = 34 and is skipped.
    const int px0 = static_cast<int>(std::lround(left + kScale * x0));
    const int px1 = static_cast<int>(std::lround(left + kScale * x1)) - 1;
    const int py0 = static_cast<int>(std::lround(top + kScale * y0));
    const int py1 = static_cast<int>(std::lround(top + kScale * y1)) - 1;
    if (px1 < px0 || py1 < py0) return;
    p.fill_rectangle(px0, py0, px1, py1, color);
}

void DrawFrontView(platform::Picture& p, const PhantomMap& map, double left) {
    const std::vector<double> xe = Edges(map.col_width);
    const std::vector<double> ze = Edges(map.plane_width);
    for (int iz = 1; iz <= map.planes(); ++iz)
        for (int ix = 1; ix <= map.columns(); ++ix) {
            // Starts at air's code 1, which ranks 0; every layer of non-zero thickness is checked
            // and a stronger code replaces it, so layers coded 2, 4, 2 give 4 and the cell is
            // painted bone.
            int strongest = 1;
            for (int iy = 1; iy <= map.layers(); ++iy)
                if (map.layer_thickness[static_cast<std::size_t>(iy - 1)] > 0 &&
                    Strength(map.code(ix, iz, iy)) > Strength(strongest))
                    strongest = map.code(ix, iz, iy);
            FillCell(p, left, kFrontTop, xe[static_cast<std::size_t>(ix - 1)],
                     xe[static_cast<std::size_t>(ix)], ze[static_cast<std::size_t>(iz - 1)],
                     ze[static_cast<std::size_t>(iz)], MaterialColor(strongest));
        }
    // The frame is a fixed 40 cm square whatever the map's extent, so a smaller phantom leaves
    // part of the frame unfilled.
    p.rectangle(left, kFrontTop, left + 40 * kScale, kFrontTop + 40 * kScale, kGrey);
}

void DrawSection(platform::Picture& p, const PhantomMap& map, double left) {
    // The plane that holds the middle of the face, z = 20 cm (a boundary belongs to the lower plane).
    const std::vector<double> ze = Edges(map.plane_width);
    // With plane widths {10, 10, 20} the edges are {0, 10, 20, 40}: plane 1 ends at 10 < 20, so iz
    // becomes 2, whose end 20 is not below 20, and plane 2 is used; the loop also stops at the
    // last plane when none reaches 20 cm.
    int iz = 1;
    while (iz < map.planes() && ze[static_cast<std::size_t>(iz)] < 20.0) ++iz;
    const std::vector<double> xe = Edges(map.col_width);
    const std::vector<double> ye = Edges(map.layer_thickness);
    for (int iy = 1; iy <= map.layers(); ++iy)
        for (int ix = 1; ix <= map.columns(); ++ix)
            FillCell(p, left, kSectionTop, xe[static_cast<std::size_t>(ix - 1)],
                     xe[static_cast<std::size_t>(ix)], ye[static_cast<std::size_t>(iy - 1)],
                     ye[static_cast<std::size_t>(iy)], MaterialColor(map.code(ix, iz, iy)));
    // The depth is the total layer thickness, so the section's frame, its detector and the caption
    // under it follow the phantom's thickness while the width stays 40 cm.
    const double depth = ye.back();
    p.rectangle(left, kSectionTop, left + 40 * kScale, kSectionTop + depth * kScale, kGrey);

    // The parallel beam from above, and the detector behind the exit surface.
    for (int k = 0; k < 5; ++k) {
        // Five arrows 40 pixels apart, at 20, 60, 100, 140 and 180 pixels into the 200-pixel view,
        // each a shaft ending 4 pixels above the entry surface plus two head strokes.
        const double x = left + 20 + 40 * k;
        p.line(x, kSectionTop - 22, x, kSectionTop - 4, kBeam);
        p.line(x - 3, kSectionTop - 9, x, kSectionTop - 4, kBeam);
        p.line(x + 3, kSectionTop - 9, x, kSectionTop - 4, kBeam);
    }
    // The detector bar is drawn 6 pixels below the exit surface and is 3 pixels high.
    const double detector = kSectionTop + depth * kScale + 6;
    p.fill_rectangle(left, detector, left + 40 * kScale, detector + 3, kGrey);
}

void DrawPanel(platform::Picture& p, int type, const std::filesystem::path& dir, const QString& title,
               const QString& size) {
    const double x0 = kPanelWidth * (type - 1);
    const double left = x0 + kViewLeft;
    p.set_fore_color(kBlack);
    p.print_text(x0 + 12, 6, title);
    p.print_text(x0 + 12, 24, size);
    p.set_fore_color(kGrey);
    p.print_text(left, kFrontTop - 18,
                 QCoreApplication::translate("frontend::PhantomSchematic", "X線の入射側から見た図"));
    p.print_text(left, kSectionTop - 44,
                 QCoreApplication::translate("frontend::PhantomSchematic", "中央 (z = 20 cm) の断面"));
    p.print_text(left - 24, kSectionTop - 22,
                 QCoreApplication::translate("frontend::PhantomSchematic", "X線"));
    // The map is read before anything is drawn from it, so when ReadPhantomMap throws InputError
    // the panel keeps its captions and shows a red line naming the map file in place of both
    // views.
    try {
        const PhantomMap map = ReadPhantomMap(type, dir);
        DrawFrontView(p, map, left);
        DrawSection(p, map, left);
        // Recomputes the depth DrawSection used, so the detector's caption lands 12 pixels below
        // the exit surface.
        const double depth = Edges(map.layer_thickness).back();
        p.print_text(left + 40 * kScale - 48, kSectionTop + depth * kScale + 12,
                     QCoreApplication::translate("frontend::PhantomSchematic", "検出器"));
    } catch (const platform::InputError& e) {
        p.set_fore_color(kRed);
        p.print_text(left, kFrontTop + 90,
                     QCoreApplication::translate("frontend::PhantomSchematic", "%1 を読めません")
                         .arg(QString::fromLatin1(PhantomMapFile(type))));
    }
}

}  // namespace

void DrawPhantomSchematic(platform::Picture& p, const std::filesystem::path& dir) {
    // Each call starts from a cleared picture, draws the panels left to right, and draws the
    // legend last.
    p.clear();
    DrawPanel(p, 1, dir, QCoreApplication::translate("frontend::PhantomSchematic", "(1) 均一水ファントム"),
              QCoreApplication::translate("frontend::PhantomSchematic", "34×34×厚さ cm（図は厚さ 20 cm）"));
    DrawPanel(p, 2, dir,
              QCoreApplication::translate("frontend::PhantomSchematic", "(2) 棒状の骨, 肺入り水ファントム"),
              QCoreApplication::translate("frontend::PhantomSchematic", "34×34×20 cm"));
    DrawPanel(p, 3, dir,
              QCoreApplication::translate("frontend::PhantomSchematic", "(3) 簡単な胸部ファントム"),
              QCoreApplication::translate("frontend::PhantomSchematic", "40×34×20 cm"));

    // The legend along the bottom.
    const struct {
        int code;
        const char* name;
    } legend[] = {{1, QT_TRANSLATE_NOOP("frontend::PhantomSchematic", "空気")},
                  {2, QT_TRANSLATE_NOOP("frontend::PhantomSchematic", "水")},
                  {3, QT_TRANSLATE_NOOP("frontend::PhantomSchematic", "肺")},
                  {4, QT_TRANSLATE_NOOP("frontend::PhantomSchematic", "骨")}};
    double x = kViewLeft;
    const double y = kSchematicHeight - 26;
    for (const auto& entry : legend) {
        p.fill_rectangle(x, y, x + 16, y + 14, MaterialColor(entry.code));
        p.rectangle(x, y, x + 16, y + 14, kGrey);
        p.set_fore_color(kBlack);
        p.print_text(x + 22, y - 1, QCoreApplication::translate("frontend::PhantomSchematic", entry.name));
        x += 90;
    }
}

}  // namespace frontend
