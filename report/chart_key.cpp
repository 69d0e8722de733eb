#include "chart_key.h"

#include <QFontMetricsF>
#include <QGraphicsItemGroup>
#include <QGraphicsLineItem>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QPainterPath>
#include <QPen>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace report {
namespace {

constexpr double kSampleLength = 36;  // long enough for a whole period of the dash-dot pattern
constexpr double kSampleGap = 4;      // between a sample and its label
constexpr double kColumnGap = 18;
constexpr double kSideMargin = 8;
constexpr double kTextMargin = 2;  // around a label's text, which keeps the rows apart
constexpr double kPadding = 4;     // above and below the key, apart from the plot's axis title and the edge

// `corners` points on the unit circle from the top, with as many at radius `inner` between them where
// inner is below 1 (a star).
QPolygonF RoundCorners(int corners, double inner = 1) {
    const int points = inner < 1 ? 2 * corners : corners;
    QPolygonF polygon;
    for (int k = 0; k < points; ++k) {
        const double angle = std::numbers::pi * (2.0 * k / points - 0.5);
        const double radius = inner < 1 && k % 2 == 1 ? inner : 1;
        polygon << QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    return polygon;
}

// The corners of a marker's outline on the square from -1 to 1; a rectangle's is that square.
QPolygonF Corners(QScatterSeries::MarkerShape shape) {
    switch (shape) {
        case QScatterSeries::MarkerShapeTriangle:
            return {{0, -1}, {1, 1}, {-1, 1}};
        case QScatterSeries::MarkerShapeRotatedRectangle:
            return {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        case QScatterSeries::MarkerShapePentagon:
            return RoundCorners(5);
        case QScatterSeries::MarkerShapeStar:
            return RoundCorners(5, 0.4);
        default:
            return {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    }
}

// A marker's outline around `centre`, as wide as the plot's markers.
QPainterPath MarkerPath(QScatterSeries::MarkerShape shape, QPointF centre) {
    const double r = kMarkerSize / 2;
    QPainterPath path;
    if (shape == QScatterSeries::MarkerShapeCircle) {
        path.addEllipse(centre, r, r);
        return path;
    }
    QPolygonF corners = Corners(shape);
    for (QPointF& p : corners) p = centre + r * p;
    path.addPolygon(corners);
    path.closeSubpath();
    return path;
}

// The sample of an entry, its stretch of line centred on `middle`, added to the key; its box.
QRectF AddSample(QGraphicsItem& key, const KeyEntry& entry, QPointF middle) {
    const QPointF half(kSampleLength / 2, 0);
    auto* line = new QGraphicsLineItem(QLineF(middle - half, middle + half), &key);
    line->setPen(QPen(entry.colour, kLineWidth, entry.style, Qt::FlatCap));
    QRectF box = line->boundingRect();
    if (entry.marker) {
        auto* marker = new QGraphicsPathItem(MarkerPath(*entry.marker, middle), &key);
        marker->setPen(QPen(entry.colour, entry.open ? kOpenMarkerPen : 1));
        marker->setBrush(entry.open ? QColor(Qt::white) : entry.colour);
        box |= marker->boundingRect();
    }
    return box;
}

// The width of each column where the entries stand `columns` a row, row after row.
std::vector<double> ColumnWidths(const std::vector<double>& widths, std::size_t columns) {
    std::vector<double> column(columns, 0);
    for (std::size_t n = 0; n < widths.size(); ++n)
        column[n % columns] = std::max(column[n % columns], widths[n]);
    return column;
}

double Across(const std::vector<double>& columns) {
    return std::accumulate(columns.begin(), columns.end(), 0.0) +
           kColumnGap * static_cast<double>(columns.size() - 1);
}

// The most columns that fit the room, then as few as keep the number of rows, so that the last row is not
// left nearly empty (five entries stand three and two, not four and one).
std::size_t Columns(const std::vector<double>& widths, double room) {
    std::size_t columns = widths.size();
    while (columns > 1 && Across(ColumnWidths(widths, columns)) > room) --columns;
    const std::size_t rows = (widths.size() + columns - 1) / columns;
    return (widths.size() + rows - 1) / rows;
}

double Width(const QGraphicsTextItem& label) {
    return kSampleLength + kSampleGap + label.boundingRect().width();
}

}  // namespace

KeyLayout AddKey(QGraphicsScene& scene, const std::vector<KeyEntry>& entries, const QFont& font,
                 double width) {
    KeyLayout key;
    key.item = new QGraphicsItemGroup;
    scene.addItem(key.item);
    if (entries.empty()) return key;
    const double room = width - 2 * kSideMargin;
    std::vector<double> widths;
    for (const KeyEntry& entry : entries) {
        auto* label = new QGraphicsTextItem(entry.label, key.item);
        label->setFont(font);
        label->document()->setDocumentMargin(kTextMargin);
        // Too wide for the whole key: broken into lines, at spaces where it can be.
        if (Width(*label) > room) label->setTextWidth(room - kSampleLength - kSampleGap);
        key.labels.push_back(label);
        widths.push_back(Width(*label));
    }
    const std::size_t columns = Columns(widths, room);
    const std::vector<double> column_widths = ColumnWidths(widths, columns);
    const double left = (width - Across(column_widths)) / 2;
    // The sample stands level with the middle of the label's first line.
    const double first_line = kTextMargin + QFontMetricsF(font).height() / 2;
    double y = kPadding;
    for (std::size_t row_start = 0; row_start < entries.size(); row_start += columns) {
        double x = left, row_height = 0;
        for (std::size_t n = row_start; n < std::min(row_start + columns, entries.size()); ++n) {
            QGraphicsTextItem* label = key.labels[n];
            label->setPos(x + kSampleLength + kSampleGap, y);
            const QRectF sample =
                AddSample(*key.item, entries[n], QPointF(x + kSampleLength / 2, y + first_line));
            key.boxes.push_back(sample | label->mapRectToParent(label->boundingRect()));
            row_height = std::max(row_height, key.boxes.back().bottom() - y);
            x += column_widths[n - row_start] + kColumnGap;
        }
        y += row_height;
    }
    key.height = y + kPadding;
    return key;
}

}  // namespace report
