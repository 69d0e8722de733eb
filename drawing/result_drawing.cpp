/*
 * Draws the result viewer's and the spectra view's pictures onto platform::Picture areas.
 * PrepareProfileArea and PreparePlot set the colours, user scale, font and fixed grid, and the
 * later draw calls give their coordinates in those units. DrawImage and DrawProfiles paint one
 * image and the row profiles over what is already there. DrawIncidentPlot and DrawExitPlot start
 * with DrawFrame, which clears the plot, so each call repaints the whole plot.
 */
#include "drawing/result_drawing.h"

#include <QColor>
#include <QString>

#include "platform/windows/colors.h"
#include "platform/windows/fonts.h"
#include "platform/windows/objects.h"
#include "platform/windows/picture.h"

namespace frontend {
namespace {

const QColor kGrey(128, 128, 128);
const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kMagenta(255, 0, 255);
const QColor kLightYellow(255, 255, 192);

// Adds a line object built on the area, with both end points in the area's user units. The pointer
// is not kept here.
void AddGridLine(platform::Picture& area, double x1, double y1, double x2, double y2, const QColor& color,
                 int width) {
    auto* line = new platform::LineObject(&area);
    line->set_points(x1, y1, x2, y2);
    line->set_color(color);
    line->set_line_width(width);
}

// The grid, the frame and the tick labels, the same for both plots.
void DrawFrame(platform::Picture& plot) {
    // Clearing first is what lets a plot be drawn again without the previous curves staying.
    plot.clear();
    plot.set_draw_width(1);
    // A bin is 0.5 keV (see the driver's bin energy), so these seven lines every 40 bins fall
    // every 20 keV. The horizontal ones every 50 units mark relative values 0.1 to 0.9.
    for (int x = 40; x <= 280; x += 40) plot.line(x, 0, x, kPlotTop, kGrey);
    for (int y = 50; y <= 450; y += 50) plot.line(0, y, kPlotRight, y, kGrey);
    plot.set_draw_width(2);
    plot.rectangle(0, 0, kPlotRight, kPlotTop, kBlack);

    plot.set_fore_color(platform::button_text_color());
    struct Tick {
        const char* text;
        double x, y;
    };
    // Positions are in plot units. The value labels sit at x = -35, inside the -55 left edge that
    // PreparePlot sets. The keV labels stand near bins 80, 160 and 240, which are 40, 80 and 120
    // keV.
    static constexpr Tick kTicks[] = {
        {"1.0", -35, 508}, {"0.8", -35, 410}, {"0.6", -35, 310}, {"0.4", -35, 210}, {"0.2", -35, 110},
        {"0", -15, -1},    {"40", 70, -1},    {"80", 150, -1},   {"120", 225, -1},  {"keV", 180, -16},
    };
    for (const Tick& tick : kTicks) plot.print_text(tick.x, tick.y, QString::fromLatin1(tick.text));
}

void DrawLegend(platform::Picture& plot, const char* text, const QColor& color, double y) {
    plot.set_fore_color(color);
    plot.print_text(170, y, QString::fromLatin1(text));
}

// A curve over bins 1 … 300 at 500 × its relative value; nothing clips what lies above 1.0.
void DrawCurve(platform::Picture& plot, const std::array<double, kBins + 1>& values, const QColor& color) {
    // The first bin only places the pen, and each later bin extends the polyline. For example, a
    // relative value of 0.6 lands at y = 300, beside the "0.6" label.
    plot.point(1, kPlotTop * values[1], color);
    for (int n = 2; n <= kBins; ++n) plot.line_to(n, kPlotTop * values[n], color);
}

}  // namespace

void PrepareProfileArea(platform::Picture& area) {
    area.set_back_color(kLightYellow);
    area.set_fore_color(kRed);
    area.set_draw_width(2);
    const double width = area.image().width();
    // A negative height puts y = 255 at the top edge and 0 at the bottom. x runs over the area's
    // pixel width, one unit per pixel.
    area.set_scale(0, kProfileScale, width, -kProfileScale);
    for (int x = 20; x <= 1180; x += 20) {
        // Pixel columns at one and two image strides are the boundaries between the three images,
        // so they get the black, wider line.
        if (x == kImageStride || x == 2 * kImageStride)
            AddGridLine(area, x, 0, x, kProfileScale, kBlack, 2);
        else
            AddGridLine(area, x, 0, x, kProfileScale, kGrey, 1);
    }
    // The nine horizontal lines fall at tenths of 255: 25.5, 51, … 229.5.
    for (int n = 1; n <= 9; ++n)
        AddGridLine(area, 0, n * kProfileScale / 10, width, n * kProfileScale / 10, kGrey, 1);
}

void PreparePlot(platform::Picture& plot) {
    plot.set_back_color(Qt::white);
    plot.setFont(platform::design_font("Times New Roman", 18));
    const QSize client = plot.image().size();
    // One unit per pixel with y upward: for a client height of H, the bottom edge is at y = 510 -
    // H.
    plot.set_scale(-55, 510, client.width(), -client.height());
}

void DrawImage(platform::Picture& area, const ImageArray& grey, int k) {
    for (int j = 1; j <= kPixels; ++j)
        for (int i = 1; i <= kPixels; ++i) {
            // The grey levels are indexed from 1 in both pixel directions, and k selects the
            // image.
            const int c = GreyComponent(grey[k][i][j]);
            const PixelSquare s = ImagePixelSquare(k, i, j);
            area.fill_rectangle(s.left, s.top, s.right, s.bottom, QColor(c, c, c));
        }
}

void DrawProfiles(platform::Picture& area, const ImageArray& grey, int r) {
    for (int k = 1; k <= 3; ++k) {
        // The row r is the fixed last index, and i runs across the image. Each image's profile
        // begins with point, so each of the three is its own polyline.
        area.point(ProfileX(k, 1), ProfileHeight(grey[k][1][r]));
        for (int i = 2; i <= kPixels; ++i) area.line_to(ProfileX(k, i), ProfileHeight(grey[k][i][r]));
    }
}

void DrawIncidentPlot(platform::Picture& plot, const IncidentPlotArray& incident) {
    DrawFrame(plot);
    // The legend heights 450 and 425 lie inside the 500-unit frame, at the right-hand side from x
    // = 170.
    DrawLegend(plot, "incident", kRed, 450);
    DrawLegend(plot, "penetrated", kBlue, 425);
    plot.set_draw_width(2);
    DrawCurve(plot, incident[0], kRed);
    DrawCurve(plot, incident[1], kBlue);
    // The frame once more, over the curves that run along it.
    plot.rectangle(0, 0, kPlotRight, kPlotTop, kBlack);
}

void DrawExitPlot(platform::Picture& plot, const ExitPlotArray& exit) {
    DrawFrame(plot);
    DrawLegend(plot, "penetrated", kBlue, 450);
    DrawLegend(plot, "primary", kRed, 425);
    DrawLegend(plot, "scatter", kMagenta, 400);
    plot.set_draw_width(2);
    DrawCurve(plot, exit[0], kBlue);
    DrawCurve(plot, exit[1], kRed);
    DrawCurve(plot, exit[2], kMagenta);
    // As in the incident plot, the frame is drawn last so that it stays on top of curves running
    // along its edges.
    plot.rectangle(0, 0, kPlotRight, kPlotTop, kBlack);
}

}  // namespace frontend
