#include "charts.h"

#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "axis_ticks.h"
#include "chart_key.h"

namespace report {
namespace {

const QSize kChartSize(560, 420);
const QSize kWideSize(1120, 360);
const char* const kFontFamily = "IPAPGothic";

// The colour, marker and dash pattern of line n, the same in every plot (the chart theme would count the
// error bars as lines too).
QColor LineColour(std::size_t n) {
    static const QColor palette[] = {{31, 119, 180},  {214, 39, 40}, {44, 160, 44},   {255, 127, 14},
                                     {148, 103, 189}, {140, 86, 75}, {227, 119, 194}, {127, 127, 127}};
    return palette[n % std::size(palette)];
}

QScatterSeries::MarkerShape LineMarker(std::size_t n) {
    static const QScatterSeries::MarkerShape shapes[] = {
        QScatterSeries::MarkerShapeCircle,   QScatterSeries::MarkerShapeRectangle,
        QScatterSeries::MarkerShapeTriangle, QScatterSeries::MarkerShapeRotatedRectangle,
        QScatterSeries::MarkerShapePentagon, QScatterSeries::MarkerShapeStar};
    return shapes[n % std::size(shapes)];
}

// The markers of line n's points: filled, or open (white inside) for the points without an error.
QScatterSeries* Markers(std::size_t n, bool open) {
    auto* markers = new QScatterSeries;
    markers->setMarkerShape(LineMarker(n));
    markers->setMarkerSize(kMarkerSize);
    markers->setPen(QPen(LineColour(n), open ? kOpenMarkerPen : 1));
    markers->setBrush(open ? QColor(Qt::white) : LineColour(n));
    return markers;
}

// The open marker's colour in the key, which stands for every line's.
const QColor kNoErrorGrey(90, 90, 90);

Qt::PenStyle LineStyle(std::size_t n) {
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine};
    return styles[n % std::size(styles)];
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

QChart* NewChart(const ChartText& text) {
    auto* chart = new QChart;
    chart->setTitle(Q(text.title));
    QFont title(kFontFamily, 13);
    title.setBold(true);
    chart->setTitleFont(title);
    chart->legend()->setVisible(false);  // the key under the plot names the lines
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 8, 4));
    return chart;
}

// The title as the HTML Qt Charts sets it in, with superscript digits and minus as <sup>: Qt Charts gives a
// title room for the lines of its own font, and the superscripts come from a taller fallback font, so a
// title with "10⁻¹⁶" in it was drawn cut.
QString TitleHtml(const std::string& title) {
    static const QString superscripts = "⁰¹²³⁴⁵⁶⁷⁸⁹⁻", plain = "0123456789−";
    QString html;
    bool raised = false;
    for (const QChar c : Q(title)) {
        const qsizetype at = superscripts.indexOf(c);
        if ((at >= 0) != raised) {
            html += raised ? "</sup>" : "<sup>";
            raised = !raised;
        }
        html += at >= 0 ? plain[at] : c;
    }
    return raised ? html + "</sup>" : html;
}

// An axis with the given ticks as its labels (a value axis would print 0 as "-2.77556e-17"); the first
// tick is labelled too, one hair inside the range.
QCategoryAxis* TickAxis(const std::string& title, const AxisTicks& ticks, double low, double high) {
    auto* axis = new QCategoryAxis;
    axis->setObjectName(Q(title));  // the title as written, for its record
    axis->setTitleText(TitleHtml(title));
    axis->setTitleFont(QFont(kFontFamily, 11));
    axis->setLabelsFont(QFont(kFontFamily, 10));
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    const double hair = 1e-9 * (high - low);
    axis->setRange(low, high);
    axis->setStartValue(low - hair);
    for (const Tick& t : ticks.ticks)
        if (t.value >= low - hair && t.value <= high + hair) axis->append(Q(t.label), t.value);
    return axis;
}

// The room an axis's title has: the length of its side of the plot area.
double Room(const QChart& chart, const QAbstractAxis& axis) {
    return axis.orientation() == Qt::Horizontal ? chart.plotArea().width() : chart.plotArea().height();
}

const QString kLineBreak = "<br>";
// Qt Charts sets an axis title in a text item with a margin around the text, and cuts the title with "..."
// where text and margin together are longer than the axis: the width is measured the same way.
constexpr double kTitleMargin = 4;
constexpr double kSmallestTitlePoints = 9;

// The width a title takes, margin included, as its longest line.
double TitleWidth(const QAbstractAxis& axis) {
    QGraphicsTextItem item;
    item.document()->setDocumentMargin(kTitleMargin);
    item.setFont(axis.titleFont());
    item.setHtml(axis.titleText());
    return item.boundingRect().width();
}

// The title in two lines, broken at the space nearest its middle.
QString TwoLines(const QString& title) {
    int best = -1;
    for (int at = title.indexOf(' '); at >= 0; at = title.indexOf(' ', at + 1))
        if (best < 0 || std::abs(at - title.size() / 2) < std::abs(best - title.size() / 2)) best = at;
    return best < 0 ? title : title.left(best) + kLineBreak + title.mid(best + 1);
}

const QString kCut = "...";

// The text without its spaces and line breaks, which a title broken into two lines changes.
QString WithoutSpaces(QString text) {
    text.removeIf([](QChar c) { return c.isSpace(); });
    return text;
}

// Whether Qt Charts drew the axis's title shortened with "..." (it does so where the title is too long for
// its axis, and also where a glyph of a fallback font, such as a superscript minus, makes it too tall).
bool DrawnCut(const QChart& chart, const QAbstractAxis& axis) {
    const QString title = WithoutSpaces(QTextDocumentFragment::fromHtml(axis.titleText()).toPlainText());
    for (QGraphicsItem* item : chart.scene()->items())
        if (const auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item)) {
            const QString shown = text->toPlainText();
            if (shown.endsWith(kCut) && title.startsWith(WithoutSpaces(shown.chopped(kCut.size()))))
                return true;
        }
    return false;
}

// In whole pixels, as the record below gives them, so that a title fitted by a fraction of a pixel is not
// recorded as wider than its axis.
bool Fits(const QChart& chart, const QAbstractAxis& axis) {
    return std::ceil(TitleWidth(axis)) <= std::floor(Room(chart, axis)) && !DrawnCut(chart, axis);
}

// Whether the axis's title, at a font size going down from `points` to 9 pt, comes to fit; it is left at
// the size that fits, or at 9 pt.
bool ShrinkToFit(QChart& chart, QAbstractAxis& axis, double points) {
    QFont font = axis.titleFont();
    for (;; points -= 0.5) {
        font.setPointSizeF(points);
        axis.setTitleFont(font);
        chart.layout()->activate();
        if (Fits(chart, axis)) return true;
        if (points <= kSmallestTitlePoints) return false;
    }
}

// A title too long for its axis gets a smaller font, down to 9 pt, and where that is not enough, two
// lines, again from its own size down.
void FitTitles(QChart& chart) {
    for (QAbstractAxis* axis : chart.axes()) {
        const double points = axis->titleFont().pointSizeF();
        if (Fits(chart, *axis) || ShrinkToFit(chart, *axis, points)) continue;
        axis->setTitleText(TwoLines(axis->titleText()));
        ShrinkToFit(chart, *axis, points);
    }
}

// Each axis's title with the width it takes (its longest line) and the room it had, kept in the picture's
// "Axis titles" text (one line per axis: "title<TAB>width<TAB>room"), so that a check can tell a title that
// did not fit.
void RecordTitles(const QChart& chart, QImage& image) {
    QString record;
    for (const QAbstractAxis* axis : chart.axes())
        record += axis->objectName() + "\t" + QString::number(std::ceil(TitleWidth(*axis))) + "\t" +
                  QString::number(std::floor(Room(chart, *axis))) + "\n";
    image.setText("Axis titles", record);
}

// Every text the scene shows shortened with "...", as Qt Charts cuts a title or label it has no room for,
// kept in the picture's "Cut texts" text, one a line ("" where everything shows whole): what a reader sees,
// whatever the measures above made of it.
void RecordCutTexts(const QGraphicsScene& scene, QImage& image) {
    QStringList cut;
    for (QGraphicsItem* item : scene.items())
        if (const auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item);
            text && text->isVisible() && text->toPlainText().endsWith(kCut))
            cut.push_back(text->toPlainText());
    image.setText("Cut texts", cut.join('\n'));
}

// Each entry of the key as it shows, with its box in the picture, kept in the picture's "Key" text (one line
// per entry: "label<TAB>left<TAB>top<TAB>right<TAB>bottom"), and the height of the plot above it in "Plot
// height", so that a check can tell an entry cut, off the picture, over another or over the plot.
void RecordKey(const KeyLayout& key, double plot_height, QImage& image) {
    QString record;
    for (std::size_t n = 0; n < key.labels.size(); ++n) {
        const QRectF box = key.boxes[n].translated(key.item->pos());
        record += key.labels[n]->toPlainText();
        for (const double edge : {box.left(), box.top(), box.right(), box.bottom()})
            record += "\t" + QString::number(edge);
        record += "\n";
    }
    image.setText("Key", record);
    image.setText("Plot height", QString::number(plot_height));
}

// The key takes its room from the plot's, down to this share of the picture's height; a taller key makes
// the picture taller instead, so that a plot of many lines stays as readable as one of a few.
constexpr double kLeastPlotShare = 0.8;

// The chart laid out in a scene of its own with its key under it, and painted on white.
QByteArray Png(QChart* chart, QSize size, const std::vector<KeyEntry>& entries) {
    QGraphicsScene scene;
    const KeyLayout key = AddKey(scene, entries, QFont(kFontFamily, 11), size.width());
    const double plot_height =
        std::max(size.height() - std::ceil(key.height), kLeastPlotShare * size.height());
    key.item->setPos(0, plot_height);
    scene.addItem(chart);
    chart->setGeometry(QRectF(0, 0, size.width(), plot_height));
    chart->layout()->activate();
    FitTitles(*chart);
    const QRectF picture(0, 0, size.width(), std::ceil(plot_height + key.height));
    QImage image(picture.size().toSize(), QImage::Format_RGB32);
    RecordTitles(*chart, image);
    RecordCutTexts(scene, image);
    RecordKey(key, plot_height, image);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, picture, picture);
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

void Attach(QChart* chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y) {
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
}

// A bar of ± error at (x, y) with caps half `cap` wide, drawn as one polyline in the line's colour.
QLineSeries* ErrorBar(double x, double y, double error, double cap, const QColor& colour) {
    auto* bar = new QLineSeries;
    bar->append({{x - cap, y - error},
                 {x + cap, y - error},
                 {x, y - error},
                 {x, y + error},
                 {x - cap, y + error},
                 {x + cap, y + error}});
    bar->setPen(QPen(colour, 1.5));
    return bar;
}

std::vector<SweepLine> Scaled(std::vector<SweepLine> lines, int exponent) {
    const double factor = std::pow(10.0, -exponent);
    for (SweepLine& line : lines) {
        for (double& y : line.y) y *= factor;
        for (std::optional<double>& e : line.error)
            if (e) *e *= factor;
    }
    return lines;
}

// The x axis of a sweep: ticks at the swept values, the range half a step beyond the outer ones.
QCategoryAxis* SweptAxis(const std::string& title, const std::vector<double>& values,
                         const std::vector<std::string>& labels) {
    double step = 0;
    for (std::size_t n = 1; n < values.size(); ++n)
        if (values[n] != values[n - 1] && (step == 0 || std::abs(values[n] - values[n - 1]) < step))
            step = std::abs(values[n] - values[n - 1]);
    if (step == 0) step = values.empty() || values.front() == 0 ? 1 : 0.2 * std::abs(values.front());
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    AxisTicks ticks{*low - 0.5 * step, *high + 0.5 * step, {}};
    for (std::size_t n = 0; n < values.size(); ++n) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", values[n]);
        ticks.ticks.push_back({values[n], labels.empty() ? text : labels[n]});
    }
    return TickAxis(title, ticks, ticks.low, ticks.high);
}

}  // namespace

QByteArray CurveChart(const std::vector<Curve>& curves, const ChartText& text, double x_low, double x_high,
                      std::optional<double> y_high, bool wide) {
    QChart* chart = NewChart(text);
    double top = 0;
    for (const Curve& c : curves)
        for (double y : c.y) top = std::max(top, y);
    const AxisTicks x_ticks = NiceTicks(x_low, x_high, wide ? 8 : 6);
    const AxisTicks y_ticks = NiceTicks(0, y_high.value_or(top > 0 ? top : 1), 5);
    QCategoryAxis* x_axis = TickAxis(text.x_axis, x_ticks, x_low, x_high);
    QCategoryAxis* y_axis = TickAxis(text.y_axis, y_ticks, 0, y_ticks.high);
    chart->addAxis(x_axis, Qt::AlignBottom);
    chart->addAxis(y_axis, Qt::AlignLeft);
    std::vector<KeyEntry> key;
    for (const Curve& c : curves) {
        auto* series = new QLineSeries;
        for (std::size_t p = 0; p < c.x.size(); ++p) series->append(c.x[p], c.y[p]);
        series->setPen(QPen(c.colour, kLineWidth, c.style));
        Attach(chart, series, x_axis, y_axis);
        if (!c.label.empty()) key.push_back({Q(c.label), c.colour, c.style, std::nullopt});
    }
    return Png(chart, wide ? kWideSize : kChartSize, key);
}

int AxisExponent(const std::vector<SweepLine>& lines) {
    double largest = 0;
    for (const SweepLine& line : lines)
        for (std::size_t p = 0; p < line.y.size(); ++p)
            largest = std::max(largest, std::abs(line.y[p]) + line.error[p].value_or(0));
    if (largest == 0) return 0;
    const int exponent = static_cast<int>(std::floor(std::log10(largest)));
    return exponent <= -3 || exponent >= 5 ? exponent : 0;
}

QByteArray SweepChart(const std::vector<SweepLine>& unscaled, const ChartText& text,
                      const std::vector<double>& x_values, const std::vector<std::string>& x_labels,
                      bool non_negative) {
    const std::vector<SweepLine> lines = Scaled(unscaled, AxisExponent(unscaled));
    QChart* chart = NewChart(text);
    double y_low = 0, y_high = 0;  // 0 is always shown
    for (const SweepLine& line : lines)
        for (std::size_t p = 0; p < line.x.size(); ++p) {
            const double e = line.error[p].value_or(0);
            y_low = std::min(y_low, line.y[p] - e);
            y_high = std::max(y_high, line.y[p] + e);
        }
    if (non_negative) y_low = 0;
    if (y_high <= y_low) y_high = y_low + 1;  // nothing to plot: an axis from 0 to 1
    const AxisTicks y_ticks = NiceTicks(y_low, y_high, 5);
    QCategoryAxis* x_axis = SweptAxis(text.x_axis, x_values, x_labels);
    QCategoryAxis* y_axis = TickAxis(text.y_axis, y_ticks, y_ticks.low, y_ticks.high);
    chart->addAxis(x_axis, Qt::AlignBottom);
    chart->addAxis(y_axis, Qt::AlignLeft);
    const double x_span = x_axis->max() - x_axis->min();
    const double cap = 0.01 * x_span;
    std::vector<KeyEntry> key;
    bool any_open = false;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const SweepLine& line = lines[n];
        if (line.x.empty()) continue;
        // Lines side by side along x by a small step, so one with the same values as another stays seen.
        const double aside =
            (static_cast<double>(n) - 0.5 * static_cast<double>(lines.size() - 1)) * 0.012 * x_span;
        const QColor colour = LineColour(n);
        auto* joined = new QLineSeries;
        QScatterSeries* filled = Markers(n, false);
        QScatterSeries* open = Markers(n, true);
        for (std::size_t p = 0; p < line.x.size(); ++p) {
            joined->append(line.x[p] + aside, line.y[p]);
            (line.error[p] ? filled : open)->append(line.x[p] + aside, line.y[p]);
        }
        joined->setPen(QPen(colour, kLineWidth, LineStyle(n)));
        Attach(chart, joined, x_axis, y_axis);
        for (std::size_t p = 0; p < line.x.size(); ++p)
            if (line.error[p] && *line.error[p] > 0)
                Attach(chart, ErrorBar(line.x[p] + aside, line.y[p], *line.error[p], cap, colour), x_axis,
                       y_axis);
        Attach(chart, filled, x_axis, y_axis);
        Attach(chart, open, x_axis, y_axis);
        if (open->count() > 0) any_open = true;
        if (lines.size() > 1) key.push_back({Q(line.label), colour, LineStyle(n), LineMarker(n)});
    }
    // An open marker is no error bar of 0: the key says there is none.
    if (any_open)
        key.push_back({Q(text.no_error), kNoErrorGrey, Qt::NoPen, QScatterSeries::MarkerShapeCircle, true});
    return Png(chart, kChartSize, key);
}

}  // namespace report
