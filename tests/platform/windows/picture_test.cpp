/*
 * Tests `Picture`, a drawing surface. Its drawings are kept in a backing image that covers the
 * client area, which sits inside a 2-pixel border. Drawing calls take user coordinates set by
 * `set_scale(left, top, width, height)`; a negative height makes y point upward, and the default
 * is one unit per pixel. The picture tracks a current point, fore and back colours and a line
 * width. `LineObject` and `ShapeObject` are drawn over the image on screen without entering it.
 * Tests read the image through `at` and what is on screen through `shown`.
 */
#include "platform/windows/picture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <vector>

#include "platform/windows/objects.h"

namespace {

using platform::Picture;

// Colours compared exactly against pixels.
const QColor kWhite(255, 255, 255);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 255, 0);

// A picture whose client area is 100 × 50 pixels (the widget has a 2-pixel border on each side).
class PictureTest : public testing::Test {
  protected:
    void SetUp() override {
        // 104 by 54 minus the 2-pixel border on each side gives a 100 by 50 client area.
        picture.resize(104, 54);
        picture.set_back_color(kWhite);
    }

    // Reads the backing image, which holds drawings but not objects.
    QColor at(int x, int y) const { return picture.image().pixelColor(x, y); }
    // What the widget shows on screen, objects included, at a pixel of the client area.
    QColor shown(int x, int y) { return picture.grab().toImage().pixelColor(x + 2, y + 2); }

    // Counts how many rows of one column have the colour, which is how line width is measured.
    int count_in_column(int x, const QColor& color) const {
        int n = 0;
        for (int y = 0; y < picture.image().height(); ++y) n += at(x, y) == color;
        return n;
    }

    Picture picture;
};

// A scale, a user point, and the client pixel it must map to.
struct ScaleCase {
    const char* name;
    double left, top, width, height;
    QPointF user;
    QPointF pixels;
};

// Combines the picture fixture with a parameter.
class PictureScaleTest : public PictureTest, public testing::WithParamInterface<ScaleCase> {};

TEST_P(PictureScaleTest, MapsUserCoordinatesOntoTheClientArea) {
    const ScaleCase& c = GetParam();
    // A zero width keeps the default scale of one unit per pixel.
    if (c.width != 0) picture.set_scale(c.left, c.top, c.width, c.height);
    EXPECT_NEAR(picture.to_pixels(c.user).x(), c.pixels.x(), 1e-9);
    EXPECT_NEAR(picture.to_pixels(c.user).y(), c.pixels.y(), 1e-9);
    // The reverse mapping must give back the user point.
    EXPECT_NEAR(picture.to_user(c.pixels).x(), c.user.x(), 1e-9);
    EXPECT_NEAR(picture.to_user(c.pixels).y(), c.user.y(), 1e-9);
}

// Worked examples: 1000 units over 100 pixels makes (500, 250) land at (50, 25). With left 1000
// and top 100, (2000 − 1000) / 20 = 50 and (600 − 100) / 20 = 25. With top 50 and height −50, y =
// 0 is the bottom row, 50, and y = 50 is row 0.
INSTANTIATE_TEST_SUITE_P(
    Scales, PictureScaleTest,
    testing::Values(ScaleCase{"PixelsByDefault", 0, 0, 0, 0, {10, 20}, {10, 20}},
                    ScaleCase{"YDownward", 0, 0, 1000, 500, {500, 250}, {50, 25}},
                    ScaleCase{"YDownwardOffset", 1000, 100, 2000, 1000, {2000, 600}, {50, 25}},
                    ScaleCase{"YUpwardBottomLeft", -10, 50, 100, -50, {-10, 0}, {0, 50}},
                    ScaleCase{"YUpwardTopRight", -10, 50, 100, -50, {90, 50}, {100, 0}}),
    [](const testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

// The line is in the backing image, so hiding the widget and repainting it does not erase it.
TEST_F(PictureTest, DrawingSurvivesHidingAndRepainting) {
    picture.line(10, 10, 90, 10, kRed);
    picture.show();
    picture.hide();
    picture.show();
    picture.repaint();
    EXPECT_EQ(shown(50, 10), kRed);
    EXPECT_EQ(shown(50, 30), kWhite);
}

TEST_F(PictureTest, LinesContinueFromTheCurrentPoint) {
    picture.point(10, 10);
    picture.line_to(30, 10, kRed);
    picture.line_to(30, 40, kBlue);
    EXPECT_EQ(at(20, 10), kRed);
    EXPECT_EQ(at(30, 25), kBlue);
    // The current point ends at the last point drawn to.
    EXPECT_EQ(picture.current_point(), QPointF(30, 40));
}

TEST_F(PictureTest, DrawsInTheForeColourWhenNoColourIsGiven) {
    picture.set_fore_color(kBlue);
    // With no colour given, drawing uses the fore colour.
    picture.line(0, 20, 99, 20);
    picture.point(50, 40);
    EXPECT_EQ(at(60, 20), kBlue);
    EXPECT_EQ(at(50, 40), kBlue);
}

// The default width covers one pixel row, and width 3 covers three, whatever the scale.
TEST_F(PictureTest, LineWidthIsInPixels) {
    picture.line(5, 10, 95, 10, kRed);
    picture.set_draw_width(3);
    picture.line(5, 30, 95, 30, kBlue);
    EXPECT_EQ(count_in_column(60, kRed), 1);
    EXPECT_EQ(count_in_column(60, kBlue), 3);
}

// At 10 units per pixel the corners (100, 100) and (400, 300) fall at pixels (10, 10) and (40,
// 30). The current point moves to the second corner.
TEST_F(PictureTest, RectangleOutlineLeavesTheInsideAlone) {
    picture.set_scale(0, 0, 1000, 500);
    picture.rectangle(100, 100, 400, 300, kRed);
    EXPECT_EQ(at(25, 10), kRed);  // top edge
    EXPECT_EQ(at(25, 30), kRed);  // bottom edge
    EXPECT_EQ(at(10, 20), kRed);  // left edge
    EXPECT_EQ(at(40, 20), kRed);  // right edge
    EXPECT_EQ(at(25, 20), kWhite);
    EXPECT_EQ(picture.current_point(), QPointF(400, 300));
}

// Both corner pixels, (1, 1) and (2, 2), are filled, and nothing beyond them.
TEST_F(PictureTest, FilledRectangleCoversBothCorners) {
    picture.fill_rectangle(1, 1, 2, 2, kRed);
    EXPECT_EQ(at(1, 1), kRed);
    EXPECT_EQ(at(2, 2), kRed);
    EXPECT_EQ(at(0, 0), kWhite);
    EXPECT_EQ(at(3, 2), kWhite);
    EXPECT_EQ(at(2, 3), kWhite);
}

// With y upward, y from 0 to 10 covers pixel rows 40 to 50, so row 45 is filled and row 35 is not.
TEST_F(PictureTest, FilledRectangleWorksWithYUpward) {
    picture.set_scale(0, 50, 100, -50);
    picture.fill_rectangle(10, 10, 20, 0, kGreen);
    EXPECT_EQ(at(15, 45), kGreen);
    EXPECT_EQ(at(15, 35), kWhite);
}

// (200, 100) maps to pixel (20, 10). All ink must lie at or to the right of and below that pixel,
// and there must be enough of it to show the text was drawn.
TEST_F(PictureTest, TextHasItsTopLeftCornerAtThePoint) {
    picture.set_scale(0, 0, 1000, 500);
    picture.print_text(200, 100, QStringLiteral("WW"));
    int inked = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            if (at(x, y) != kWhite) {
                ++inked;
                EXPECT_GE(x, 20);
                EXPECT_GE(y, 10);
            }
    EXPECT_GT(inked, 10);
    // After printing, the current point moves to x 0, below the text.
    EXPECT_EQ(picture.current_point().x(), 0);
    EXPECT_GT(picture.current_point().y(), 100);
}

// From the origin, each `print_line` moves down one line height, so after two lines y is twice
// what it was after one.
TEST_F(PictureTest, PrintLineWritesLineUnderLine) {
    picture.print_line(QStringLiteral("I"));
    const double second = picture.current_point().y();
    picture.print_line(QStringLiteral("I"));
    EXPECT_NEAR(picture.current_point().y(), 2 * second, 1e-9);
}

// `clear` fills the image with the back colour and resets the current point to the origin. The
// line object still shows because it is not in the image.
TEST_F(PictureTest, ClearFillsWithTheBackgroundAndKeepsObjects) {
    platform::LineObject cursor(&picture);
    cursor.set_points(0, 40, 99, 40);
    cursor.set_color(kBlue);
    cursor.show();
    picture.line(0, 10, 99, 10, kRed);
    picture.clear();
    EXPECT_EQ(at(50, 10), kWhite);
    EXPECT_EQ(picture.current_point(), QPointF(0, 0));
    EXPECT_EQ(shown(50, 40), kBlue);
}

TEST_F(PictureTest, NewBackgroundClearsThePicture) {
    picture.line(0, 10, 99, 10, kRed);
    // Changing the back colour also clears the image to the new colour.
    picture.set_back_color(QColor(255, 255, 192));
    EXPECT_EQ(at(50, 10), QColor(255, 255, 192));
}

// The object is placed in user coordinates, and moving it leaves nothing behind.
TEST_F(PictureTest, LineObjectsMoveShowAndHideInUserCoordinates) {
    picture.set_scale(0, 0, 1000, 500);
    platform::LineObject line(&picture);
    line.set_color(kGreen);
    line.set_points(500, 0, 500, 500);
    line.show();
    EXPECT_EQ(shown(50, 25), kGreen);
    line.set_points(200, 0, 200, 500);
    EXPECT_EQ(shown(50, 25), kWhite);
    EXPECT_EQ(shown(20, 25), kGreen);
    // At 20 units per pixel, x 200 now falls at pixel 10.
    picture.set_scale(0, 0, 2000, 500);  // the object follows a new scale
    EXPECT_EQ(shown(10, 25), kGreen);
    line.hide();
    EXPECT_EQ(shown(10, 25), kWhite);
}

// The mouse is reported in user coordinates: the widget point (32, 12) is client (30, 10), and
// with y upward that is user (30, 50 − 10) = (30, 40).
TEST_F(PictureTest, ReportsTheMouseInUserCoordinates) {
    picture.set_scale(0, 50, 100, -50);
    QSignalSpy moved(&picture, &Picture::mouse_moved);
    QSignalSpy clicked(&picture, &Picture::clicked);
    const QPointF at_widget(2 + 30, 2 + 10);
    QMouseEvent move(QEvent::MouseMove, at_widget, picture.mapToGlobal(at_widget), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&picture, &move);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_DOUBLE_EQ(moved.at(0).at(0).toDouble(), 30);
    EXPECT_DOUBLE_EQ(moved.at(0).at(1).toDouble(), 40);

    QMouseEvent press(QEvent::MouseButtonPress, at_widget, picture.mapToGlobal(at_widget), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at_widget, picture.mapToGlobal(at_widget), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&picture, &press);
    QApplication::sendEvent(&picture, &release);
    // A press and release at one point make one click.
    EXPECT_EQ(clicked.count(), 1);
}

// On a plain form, objects are placed at 15 twips per pixel: (150, 300) becomes (10, 20), and 1500
// by 750 becomes 100 by 50. The line's end at x 1650 becomes pixel 110.
TEST(ShapeObjectTest, PlacesInTwipsOnAForm) {
    QWidget form;
    form.resize(300, 200);
    platform::ShapeObject shape(&form, platform::ShapeObject::Kind::RoundedRectangle);
    shape.set_bounds(150, 300, 1500, 750);
    EXPECT_EQ(shape.geometry(), QRect(10, 20, 100, 50));
    platform::LineObject line(&form);
    line.set_points(150, 300, 1650, 300);
    EXPECT_TRUE(line.geometry().contains(QPoint(10, 20)));
    EXPECT_TRUE(line.geometry().contains(QPoint(110, 20)));
}

}  // namespace
