#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QScatterSeries>
#include <QString>
#include <optional>
#include <vector>

class QGraphicsItem;
class QGraphicsScene;
class QGraphicsTextItem;

// The key of a plot's lines, drawn under the plot: each line's sample (a short stretch in its colour and
// dash pattern, with its marker where it has one) and its label beside it. Qt Charts gives a legend at the
// bottom one row and cuts what does not fit with "...", so that "without grid, 1 mm" and "without grid,
// 3 mm" both read "without grid,...": here the entries stand in as many columns as fit the width and as
// many rows as they need, and a label wider than the whole width breaks into lines.
namespace report {

// The plots' lines and markers, which the samples match.
constexpr double kLineWidth = 2;
constexpr double kMarkerSize = 9;
constexpr double kOpenMarkerPen = 1.5;  // an open marker's outline, which alone shows its colour

struct KeyEntry {
    QString label;
    QColor colour;
    Qt::PenStyle style = Qt::SolidLine;
    std::optional<QScatterSeries::MarkerShape> marker;  // none for a curve without markers
    bool open = false;  // the marker white inside, as a point without an error
};

struct KeyLayout {
    QGraphicsItem* item = nullptr;  // holding the whole key, its top left corner at the item's position
    double height = 0;
    std::vector<QGraphicsTextItem*> labels;  // each entry's, as it shows
    std::vector<QRectF> boxes;               // each entry's, sample and label, from the key's top left corner
};

// The entries' items in `font`, centred across `width`, added to the scene in one item at (0, 0): the
// caller places the key once it knows where.
KeyLayout AddKey(QGraphicsScene& scene, const std::vector<KeyEntry>& entries, const QFont& font,
                 double width);

}  // namespace report
