/*
 * Keeps the drawing in an off-screen image the size of the client area. Each drawing call maps
 * user coordinates to image pixels, paints into that image and asks for a repaint; paintEvent only
 * draws the border and copies the image. sync_image runs before every use of the image, so the
 * image and the default scale follow the widget's size. Mouse positions go the other way, from
 * widget pixels to user units, and leave as signals.
 */
#include "platform/windows/picture.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Points, lines and outlines all get their pen here, with draw_width_ as its width; fills and text
// use no such pen.
QPen DrawPen(const QColor& color, int width) {
    // Round ends, as the pens of the original platform have, so that the joints of a staircase are closed.
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

}  // namespace

Picture::Picture(QWidget* parent) : QWidget(parent) {
    // With tracking on, mouseMoveEvent, and so mouse_moved, fires even with no button held.
    setMouseTracking(true);
    // paintEvent covers the widget itself, with the border fill or the image, so Qt need not erase
    // it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The image exists from the start, at the widget's first size, and the default scale is taken
    // from it.
    sync_image();
}

void Picture::set_border(bool on) {
    // The border takes 4 pixels off each side length of the client area, so the image is resized
    // at once.
    border_ = on ? 2 : 0;
    sync_image();
    update();
}

// Only the mapping changes: what is drawn stays in its pixels, and from now on a resize keeps the
// scale.
void Picture::set_scale(double left, double top, double width, double height) {
    user_scale_ = true;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    emit scale_changed();
}

void Picture::set_back_color(const QColor& color) {
    back_ = color;
    clear();
}

void Picture::set_draw_width(int pixels) {
    // Widths below 1, zero included, become 1.
    draw_width_ = std::max(1, pixels);
}

void Picture::clear() {
    // The current point goes to user (0, 0), which is the top-left corner only while the scale's
    // left and top are 0.
    sync_image();
    image_.fill(back_);
    current_ = QPointF(0, 0);
    update();
}

QSize Picture::client_size() const {
    // Never below 1×1, so the image is never empty; a 3×3 widget with its border gives a 1×1
    // client.
    return QSize(std::max(1, width() - 2 * border_), std::max(1, height() - 2 * border_));
}

void Picture::sync_image() const {
    const QSize size = client_size();
    if (image_.size() == size) return;
    // The drawing is kept where it was; new area gets the background.
    QImage resized(size, QImage::Format_RGB32);
    resized.fill(back_);
    if (!image_.isNull()) {
        QPainter p(&resized);
        // Drawn at (0, 0): growing keeps the old drawing top-left, and shrinking crops its right
        // and bottom.
        p.drawImage(0, 0, image_);
    }
    image_ = resized;
    auto* self = const_cast<Picture*>(this);
    // Without set_scale one unit stays one pixel: a 300×200 client gives the scale (0, 0, 300,
    // 200).
    if (!user_scale_) {
        self->left_ = 0;
        self->top_ = 0;
        self->width_ = size.width();
        self->height_ = size.height();
    }
    // Sent with a user scale too, since the pixels per unit change with the size.
    emit self->scale_changed();
}

const QImage& Picture::image() const {
    sync_image();
    return image_;
}

QPointF Picture::to_pixels(QPointF user) const {
    sync_image();
    const QSize size = image_.size();
    // For example, a 200×100 client with scale (0, 10, 100, −10) maps user (50, 5) to x =
    // 50·200/100 = 100 and y = (5−10)·100/(−10) = 50.
    return QPointF((user.x() - left_) * size.width() / width_, (user.y() - top_) * size.height() / height_);
}

QPointF Picture::to_user(QPointF pixels) const {
    sync_image();
    const QSize size = image_.size();
    return QPointF(left_ + pixels.x() * width_ / size.width(), top_ + pixels.y() * height_ / size.height());
}

QPoint Picture::pixel(double x, double y) const {
    QPointF p = to_pixels(QPointF(x, y));
    // std::lround rounds halves away from zero, so 2.5 gives 3 and −2.5 gives −3.
    return QPoint(static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y())));
}

void Picture::point(double x, double y, const QColor& color) {
    sync_image();
    QPainter p(&image_);
    p.setPen(DrawPen(color_or_fore(color), draw_width_));
    p.drawPoint(pixel(x, y));
    current_ = QPointF(x, y);
    update();
}

void Picture::line(double x1, double y1, double x2, double y2, const QColor& color) {
    sync_image();
    QPainter p(&image_);
    p.setPen(DrawPen(color_or_fore(color), draw_width_));
    p.drawLine(pixel(x1, y1), pixel(x2, y2));
    current_ = QPointF(x2, y2);
    update();
}

void Picture::line_to(double x, double y, const QColor& color) {
    // Starts from the point the last drawing call or set_current_point left.
    line(current_.x(), current_.y(), x, y, color);
}

void Picture::rectangle(double x1, double y1, double x2, double y2, const QColor& color) {
    sync_image();
    QPainter p(&image_);
    p.setPen(DrawPen(color_or_fore(color), draw_width_));
    // Four lines through the corners, so an outline meets lines drawn to the same points exactly.
    const QPoint a = pixel(x1, y1), b = pixel(x2, y2);
    const QPoint corners[] = {a, QPoint(b.x(), a.y()), b, QPoint(a.x(), b.y()), a};
    // Five points close the outline, the last repeating the first.
    p.drawPolyline(corners, 5);
    current_ = QPointF(x2, y2);
    update();
}

void Picture::fill_rectangle(double x1, double y1, double x2, double y2, const QColor& color) {
    sync_image();
    QPainter p(&image_);
    // A QRect built from two points includes both corners, and normalized() takes them in either
    // order.
    p.fillRect(QRect(pixel(x1, y1), pixel(x2, y2)).normalized(), color_or_fore(color));
    current_ = QPointF(x2, y2);
    update();
}

void Picture::print_text(double x, double y, const QString& text) {
    current_ = QPointF(x, y);
    print_line(text);
}

void Picture::print_line(const QString& text) {
    const QFontMetrics metrics(font());
    const QPoint at = pixel(current_.x(), current_.y());
    sync_image();
    QPainter p(&image_);
    p.setFont(font());
    p.setPen(fore_);
    // drawText places the baseline, so adding the ascent puts the text's top at the current point.
    p.drawText(at + QPoint(0, metrics.ascent()), text);
    // The line height is turned into user units: a 16-pixel line on a 100-pixel image with scale
    // height −10 gives −1.6, still one line lower on screen.
    const double line_height = metrics.height() * height_ / image_.height();
    current_ = QPointF(left_, current_.y() + line_height);
    update();
}

void Picture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (border_ > 0) {
        // A sunken edge: dark grey and black above and left, light grey and white below and right.
        const QRect r = rect();
        p.fillRect(r, palette().color(QPalette::Button));
        p.setPen(QColor(160, 160, 160));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(QColor(105, 105, 105));
        p.drawLine(r.topLeft() + QPoint(1, 1), r.topRight() + QPoint(-1, 1));
        p.drawLine(r.topLeft() + QPoint(1, 1), r.bottomLeft() + QPoint(1, -1));
        p.setPen(Qt::white);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }
    p.drawImage(border_, border_, image_);
}

void Picture::resizeEvent(QResizeEvent*) {
    sync_image();
}

QPointF Picture::user_at(QPointF widget_position) const {
    // Removing the border offset gives image pixels, which are then mapped to user units.
    return to_user(widget_position - QPointF(border_, border_));
}

void Picture::mouseMoveEvent(QMouseEvent* event) {
    const QPointF u = user_at(event->position());
    emit mouse_moved(u.x(), u.y());
}

void Picture::mousePressEvent(QMouseEvent* event) {
    pressed_ = true;
    const QPointF u = user_at(event->position());
    emit mouse_down(u.x(), u.y());
}

void Picture::mouseReleaseEvent(QMouseEvent* event) {
    // The release must also fall inside the widget, border included; pressed_ is cleared either
    // way.
    if (pressed_ && rect().contains(event->position().toPoint())) emit clicked();
    pressed_ = false;
}

}  // namespace platform
