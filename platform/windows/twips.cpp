/*
 * Converts twips to pixels at 15 per pixel and places controls with twip geometry. Each value is
 * rounded on its own, so 100 twips gives 7 pixels (6.67).
 */
#include "platform/windows/twips.h"

#include <QWidget>
#include <cmath>

namespace platform {

int twips_to_pixels(double twips) {
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

double pixels_to_twips(double pixels) {
    return pixels * kTwipsPerPixel;
}

void place(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(twips_to_pixels(left), twips_to_pixels(top), twips_to_pixels(width),
                         twips_to_pixels(height));
}

void place(QWidget* control, int left, int top) {
    control->adjustSize();
    control->move(twips_to_pixels(left), twips_to_pixels(top));
}

}  // namespace platform
