/*
 * Turns one run's tallies into the report's PNG pictures: images indexed 1 for primary and 2 for
 * scatter, and spectra indexed 0 for incident, 1 for primary and 2 for scatter, with 3 standing
 * for the sum of 1 and 2 throughout. Images are averaged into blocks, shaded against one black
 * level taken from the sum, outlined where bone and lung lie, and drawn with QPainter beside a
 * grey scale bar. Spectra and the profile go to CurveChart. DrawResultPictures builds every
 * picture of a single result; SumImage draws the sum panel alone for one case of a sweep.
 */
#include "result_pictures.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "axis_ticks.h"
#include "charts.h"

namespace report {
namespace {

using frontend::kBins;
using frontend::kPixels;

// A panel is kBlocks × kScreen picture pixels a side, so each image pixel covers kScreen / kBlock
// picture pixels, which OutlineRegions relies on to draw at image resolution.
constexpr int kBlock = 2;                  // image pixels averaged into one shade, against the speckle
constexpr int kBlocks = kPixels / kBlock;  // per side
constexpr int kScreen = 4;                 // picture pixels per block side
constexpr int kPanel = kBlocks * kScreen;
constexpr int kGap = 16;
constexpr int kBarWidth = 22;
constexpr int kBarLabels = 90;
constexpr int kTitleHeight = 34;
const char* const kFontFamily = "IPAPGothic";
const QColor kRed(214, 39, 40), kBlue(31, 119, 180), kMagenta(200, 0, 200), kGrey(90, 90, 90);

// Encodes into an in-memory buffer, so a picture is handed on as bytes rather than as a file.
QByteArray PngOf(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Image k (1 primary, 2 scatter, 3 their sum) averaged over blocks of kBlock × kBlock pixels.
using Blocks = std::array<std::array<double, kBlocks>, kBlocks>;
// Tallies are indexed from 1, so pixel (i, j) goes to block ((i-1)/2, (j-1)/2). Pixels 1 and 2 of
// each axis fill block 0, and each adds a quarter of its value, so the block holds their mean. i
// runs across the image and j down it.
Blocks BlocksOf(const frontend::ResultTallies& t, int k) {
    Blocks b{};
    for (int j = 1; j <= kPixels; ++j)
        for (int i = 1; i <= kPixels; ++i) {
            const double v = k == 3 ? t.image[1][i][j] + t.image[2][i][j] : t.image[k][i][j];
            b[(i - 1) / kBlock][(j - 1) / kBlock] += v / (kBlock * kBlock);
        }
    return b;
}

// The shade for black: the sum image's 99th percentile over the field's inner part, so that a few
// pixels hit by one photon more do not wash the image out as its maximum would.
double BlackLevel(const Blocks& sum) {
    // A tenth of the blocks at each edge is left out. The index is 0.99 × (count - 1), truncated:
    // with 101 inner blocks it picks the 100th smallest.
    std::vector<double> inner;
    for (int i = kBlocks / 10; i < kBlocks - kBlocks / 10; ++i)
        for (int j = kBlocks / 10; j < kBlocks - kBlocks / 10; ++j) inner.push_back(sum[i][j]);
    std::sort(inner.begin(), inner.end());
    const double level = inner[static_cast<std::size_t>(0.99 * static_cast<double>(inner.size() - 1))];
    // A zero level would make Shade divide by zero, so an empty image falls back to 1.
    return level > 0 ? level : 1;
}

// 0 maps to 255 (white), `black` or more to 0; half of `black` gives lround(127.5) = 128.
int Shade(double value, double black) {
    return static_cast<int>(std::lround(255 * (1 - std::clamp(value / black, 0.0, 1.0))));
}

void DrawPanel(QPainter& p, const Blocks& b, double black, int left, int top) {
    for (int i = 0; i < kBlocks; ++i)
        for (int j = 0; j < kBlocks; ++j) {
            const int g = Shade(b[i][j], black);
            p.fillRect(left + i * kScreen, top + j * kScreen, kScreen, kScreen, QColor(g, g, g));
        }
    p.setPen(QPen(Qt::black, 1));
    // A 1-pixel pen draws a rectangle one pixel wider and taller than asked, hence the size less
    // one, keeping the frame inside the panel.
    p.drawRect(left, top, kPanel - 1, kPanel - 1);
}

struct Region {
    figures::PathKind kind;
    QColor colour;
    const char* label;
};

// The bone and the lung: each pixel of theirs beside one that is not is coloured, and the region named at
// its top, so a reader knows which shadow is which.
void OutlineRegions(QPainter& p, const PixelKinds& kinds, int left, int top, const Texts& texts) {
    // kinds is indexed 1..kPixels, so it needs more than kPixels rows; a smaller one, such as an
    // empty one, leaves the panel without outlines.
    if (kinds.size() <= static_cast<std::size_t>(kPixels)) return;
    const Region regions[] = {{figures::PathKind::Bone, QColor(230, 110, 0), texts.bone_label},
                              {figures::PathKind::Lung, QColor(0, 140, 220), texts.lung_label}};
    const int screen = kScreen / kBlock;  // picture pixels per image pixel
    std::vector<QRect> labels;
    for (const Region& r : regions) {
        const auto in = [&](int i, int j) {
            // Pixels outside the image count as outside the region, so a region touching the
            // image's edge is outlined along that edge too.
            return i >= 1 && i <= kPixels && j >= 1 && j <= kPixels && kinds[i][j] == r.kind;
        };
        // The sentinels stay unchanged when no pixel has this kind; right_most 0 then skips the
        // label.
        int first_row = kPixels + 1, left_most = kPixels + 1, right_most = 0;
        for (int i = 1; i <= kPixels; ++i)
            for (int j = 1; j <= kPixels; ++j) {
                if (!in(i, j)) continue;
                first_row = std::min(first_row, j);
                left_most = std::min(left_most, i);
                right_most = std::max(right_most, i);
                // Only pixels with a 4-neighbour outside the region are painted, which gives an
                // outline one image pixel thick.
                if (!in(i - 1, j) || !in(i + 1, j) || !in(i, j - 1) || !in(i, j + 1))
                    p.fillRect(left + (i - 1) * screen, top + (j - 1) * screen, screen, screen, r.colour);
            }
        if (right_most == 0) continue;
        // An 80 × 24 box centred on the region's middle column, 4 pixels below its topmost row.
        QRect label(left + (left_most + right_most) / 2 * screen - 40, top + (first_row - 1) * screen + 4, 80,
                    24);
        // Regions across the same columns (the chest's bone and lungs) would put their labels on one spot,
        // the later one's white box over the first: it goes below.
        while (std::any_of(labels.begin(), labels.end(), [&](const QRect& l) { return l.intersects(label); }))
            label.translate(0, label.height());
        labels.push_back(label);
        // The white backing is 14 pixels narrower each side than the box, so it covers little of
        // the image beside the text.
        p.fillRect(label.adjusted(14, 0, -14, 0), Qt::white);
        p.setPen(r.colour);
        p.setFont(QFont(kFontFamily, 13, QFont::Bold));
        p.drawText(label, Qt::AlignCenter, QString::fromUtf8(r.label));
    }
}

// The grey bar from white (no fluence) to black (`black` and more), with its scale in keV per pixel.
void DrawBar(QPainter& p, double black, int left, int top, const std::string& title) {
    for (int y = 0; y < kPanel; ++y) {
        // The top row gets 0 (black) and the bottom 255 (white), matching the ticks below, where
        // value 0 sits at the bottom and `black` at the top.
        const int g = static_cast<int>(std::lround(255.0 * y / (kPanel - 1)));
        p.fillRect(left, top + y, kBarWidth, 1, QColor(g, g, g));
    }
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(left, top, kBarWidth - 1, kPanel - 1);
    p.setFont(QFont(kFontFamily, 13));
    for (const Tick& t : NiceTicks(0, black, 4).ticks) {
        // A tick a rounding error above `black` is still drawn; ticks further above would fall off
        // the bar.
        if (t.value > black * (1 + 1e-9)) continue;
        const int y = top + kPanel - 1 - static_cast<int>(std::lround((kPanel - 1) * t.value / black));
        p.drawLine(left + kBarWidth, y, left + kBarWidth + 5, y);
        p.drawText(QRect(left + kBarWidth + 8, y - 12, kBarLabels, 24), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromStdString(t.label));
    }
    // Its title stands upright along the bar's right side.
    p.save();
    // After moving the origin to the title's centre and turning by -90°, a rectangle centred on
    // the origin reads bottom to top.
    p.translate(left + kBarWidth + kBarLabels + 10, top + kPanel / 2);
    p.rotate(-90);
    p.setFont(QFont(kFontFamily, 13));
    p.drawText(QRect(-kPanel / 2, -20, kPanel, 24), Qt::AlignCenter, QString::fromStdString(title));
    p.restore();
}

QImage Canvas(int panels) {
    // Room for the panels with a gap between each, then a gap, the bar, its labels and 30 pixels
    // for the upright title; the height adds 4 below the panel for its frame.
    QImage image(panels * kPanel + (panels - 1) * kGap + kGap + kBarWidth + kBarLabels + 30,
                 kTitleHeight + kPanel + 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QByteArray Images(const frontend::ResultTallies& t, const PixelKinds& kinds, Lang lang) {
    const Texts& texts = TextsFor(lang);
    const Blocks sum = BlocksOf(t, 3);
    const double black = BlackLevel(sum);
    QImage image = Canvas(3);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    const char* titles[] = {texts.primary_line, texts.scatter_line, texts.transmitted_line};
    // Primary and scatter are shaded against the sum's black level too, so all three panels and
    // the bar share one scale; the sum's blocks are reused rather than recomputed.
    for (int k = 1; k <= 3; ++k) {
        const int left = (k - 1) * (kPanel + kGap);
        p.setPen(Qt::black);
        p.setFont(QFont(kFontFamily, 15));
        p.drawText(QRect(left, 0, kPanel, kTitleHeight), Qt::AlignCenter, QString::fromUtf8(titles[k - 1]));
        DrawPanel(p, k == 3 ? sum : BlocksOf(t, k), black, left, kTitleHeight);
        OutlineRegions(p, kinds, left, kTitleHeight, texts);
    }
    DrawBar(p, black, 3 * kPanel + 3 * kGap, kTitleHeight, texts.fluence_bar);
    p.end();
    return PngOf(image);
}

std::vector<double> Energies() {
    std::vector<double> x;
    // Bins are 0.5 keV wide: bin n stands at 0.5 n keV, so bin 20 is 10 keV.
    for (int n = 1; n <= kBins; ++n) x.push_back(0.5 * n);
    return x;
}

// Spectrum s relative to `peak`, bin by bin.
std::vector<double> Relative(const frontend::ResultTallies& t, int s, double peak) {
    std::vector<double> y;
    for (int n = 1; n <= kBins; ++n) {
        const double v = s == 3 ? t.spectrum[1][n] + t.spectrum[2][n] : t.spectrum[s][n];
        // With a zero peak every value is 0 rather than a division by zero.
        y.push_back(peak > 0 ? v / peak : 0);
    }
    return y;
}

double Peak(const frontend::ResultTallies& t, int s) {
    double peak = 0;
    for (int n = 1; n <= kBins; ++n)
        peak = std::max(peak, s == 3 ? t.spectrum[1][n] + t.spectrum[2][n] : t.spectrum[s][n]);
    return peak;
}

// The highest energy emitted, rounded up to 10 keV: the plots end there rather than at 150 keV.
double TopEnergy(const frontend::ResultTallies& t) {
    // Starting at 1 keeps an empty incident spectrum at 0.5 keV, which rounds up to 10 keV.
    int last = 1;
    for (int n = 1; n <= kBins; ++n)
        if (t.spectrum[0][n] > 0) last = n;
    // The last bin 161 is 80.5 keV, ceil(8.05) = 9, so the plots end at 90 keV; the cap keeps them
    // at 150 keV or below.
    return std::min(150.0, 10 * std::ceil(0.5 * last / 10 + 1e-9));
}

std::optional<double> MeanIncidentEnergy(const frontend::ResultTallies& t) {
    double photons = 0, energy = 0;
    for (int n = 1; n <= kBins; ++n) {
        photons += t.spectrum[0][n];
        // The mean weights each bin's photons by its energy; with no incident photons there is no
        // mean.
        energy += 0.5 * n * t.spectrum[0][n];
    }
    if (photons <= 0) return std::nullopt;
    return energy / photons;
}

QByteArray IncidentChart(const frontend::ResultTallies& t, const std::string& hvl, Lang lang) {
    const Texts& texts = TextsFor(lang);
    std::vector<Curve> curves = {{"", Energies(), Relative(t, 0, Peak(t, 0)), kRed, Qt::SolidLine}};
    if (const std::optional<double> mean = MeanIncidentEnergy(t)) {
        char text[64];
        std::snprintf(text, sizeof text, "%.1f keV", *mean);
        // The mean is drawn as a vertical dashed line from 0 to 1, the full height of the
        // peak-scaled spectrum.
        curves.push_back(
            {texts.mean_energy_mark + std::string(text), {*mean, *mean}, {0, 1.0}, kGrey, Qt::DashLine});
    }
    std::string title = texts.incident_spectrum;
    if (!hvl.empty()) title += (lang == Lang::English ? " (HVL " : " (半価層 ") + hvl + ")";
    return CurveChart(curves, {title, texts.energy_axis, texts.relative_photons_axis}, 0, TopEnergy(t), 1.0);
}

// The rows whose mean a profile shows: a band 2 cm high from the given row down, inside the image; one row
// holds too few photons to read a profile off at the histories of a class.
constexpr int kProfileRows = 10;

QByteArray Profile(const frontend::ResultTallies& t, int row, Lang lang) {
    const Texts& texts = TextsFor(lang);
    // The band is moved up to fit inside the image: any row past kPixels - 9 starts at kPixels - 9
    // and ends at the last row.
    const int first = std::min(row, kPixels - kProfileRows + 1), last = first + kProfileRows - 1;
    std::vector<double> x;
    std::array<std::vector<double>, 3> y;
    for (int i = 1; i <= kPixels; ++i) {
        double primary = 0, scatter = 0;
        for (int j = first; j <= last; ++j) {
            primary += t.image[1][i][j] / kProfileRows;
            scatter += t.image[2][i][j] / kProfileRows;
        }
        // Pixel centres 0.2 units apart from 0.1, so 10 rows make the 2 cm band and the axis runs
        // 0 to 40.
        x.push_back(0.2 * (i - 0.5));
        y[0].push_back(primary);
        y[1].push_back(scatter);
        y[2].push_back(primary + scatter);
    }
    const std::vector<Curve> curves = {{texts.transmitted_line, x, y[2], kBlue, Qt::SolidLine},
                                       {texts.primary_line, x, y[0], kRed, Qt::SolidLine},
                                       {texts.scatter_line, x, y[1], kMagenta, Qt::DashLine}};
    char title[160];
    std::snprintf(title, sizeof title, texts.profile_caption, first, last);
    return CurveChart(curves, {title, texts.position_axis, texts.pixel_energy_axis}, 0, 40, std::nullopt,
                      true);
}

}  // namespace

ResultPictures DrawResultPictures(const frontend::ResultTallies& t, const PixelKinds& kinds, int row,
                                  const std::string& hvl, Lang lang) {
    const Texts& texts = TextsFor(lang);
    ResultPictures pictures;
    pictures.incident = IncidentChart(t, hvl, lang);
    pictures.images = Images(t, kinds, lang);
    pictures.profile = Profile(t, row, lang);
    const double top = TopEnergy(t);
    const std::vector<double> e = Energies();
    const double incident_peak = Peak(t, 0), exit_peak = Peak(t, 3);
    // Both curves are scaled by the incident peak, so the transmitted curve shows how much of the
    // incident spectrum gets through.
    pictures.spectra_incident = CurveChart(
        {{texts.incident_line, e, Relative(t, 0, incident_peak), kRed, Qt::SolidLine},
         {texts.transmitted_line, e, Relative(t, 3, incident_peak), kBlue, Qt::SolidLine}},
        {texts.spectra_incident_caption, texts.energy_axis, texts.relative_photons_axis}, 0, top, 1.0);
    // Here all three curves are scaled by the transmitted peak, so primary and scatter are read as
    // parts of the transmitted spectrum.
    pictures.spectra_exit =
        CurveChart({{texts.transmitted_line, e, Relative(t, 3, exit_peak), kBlue, Qt::SolidLine},
                    {texts.primary_line, e, Relative(t, 1, exit_peak), kRed, Qt::DashLine},
                    {texts.scatter_line, e, Relative(t, 2, exit_peak), kMagenta, Qt::DotLine}},
                   {texts.spectra_exit_caption, texts.energy_axis, texts.relative_photons_axis}, 0, top, 1.0);
    return pictures;
}

QByteArray SumImage(const frontend::ResultTallies& t, const PixelKinds& kinds, const std::string& title,
                    Lang lang) {
    const Blocks sum = BlocksOf(t, 3);
    // The black level comes from this case alone, so shades are not comparable between the
    // pictures of different cases.
    const double black = BlackLevel(sum);
    QImage image = Canvas(1);
    QPainter p(&image);
    p.setFont(QFont(kFontFamily, 17));
    p.drawText(QRect(0, 0, kPanel, kTitleHeight), Qt::AlignCenter, QString::fromStdString(title));
    DrawPanel(p, sum, black, 0, kTitleHeight);
    OutlineRegions(p, kinds, 0, kTitleHeight, TextsFor(lang));
    DrawBar(p, black, kPanel + kGap, kTitleHeight, TextsFor(lang).fluence_bar);
    p.end();
    return PngOf(image);
}

}  // namespace report
