#include "productinfo/QRRender.h"

#include "productinfo/QRSymbol.h"

#include <gtest/gtest.h>

using namespace QRRender;

namespace {

QImage Filled(int w, int h, QRgb color)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// A version 1 symbol (21 x 21 modules).
const QRSymbol::Matrix &Version1()
{
    static const QRSymbol::Matrix m = QRSymbol::Encode("Pardex", 1).Modules;
    return m;
}

} // namespace

// In place: the pixel right of the bright one already sees its blurred value, and the
// row below sees the blurred row above; each channel is truncated on its own.
TEST(QRRender, BlurRunsInPlaceAndTruncates)
{
    QImage image = Filled(4, 4, qRgb(0, 0, 0));
    image.setPixel(1, 1, qRgb(90, 180, 27));
    BlurBitmap(image);
    EXPECT_EQ(image.pixel(1, 1), qRgb(10, 20, 3));
    EXPECT_EQ(image.pixel(2, 1), qRgb(1, 2, 0));
    EXPECT_EQ(image.pixel(1, 2), qRgb(1, 2, 0));
    EXPECT_EQ(image.pixel(2, 2), qRgb(1, 2, 0));
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0)); // the edge stays

    // Several passes over a noisy image agree with the rule applied pixel by pixel.
    QImage noisy(37, 23, QImage::Format_RGB32);
    quint32 seed = 7;
    for (int y = 0; y < noisy.height(); ++y)
        for (int x = 0; x < noisy.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            noisy.setPixel(x, y, seed >> 8);
        }
    QImage expected = noisy;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 1; y + 1 < expected.height(); ++y)
            for (int x = 1; x + 1 < expected.width(); ++x) {
                int r = 0, g = 0, b = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QRgb p = expected.pixel(x + dx, y + dy);
                        r += qRed(p), g += qGreen(p), b += qBlue(p);
                    }
                expected.setPixel(x, y, qRgb(r / 9, g / 9, b / 9));
            }
    }
    BlurBitmap(noisy, 3);
    EXPECT_TRUE(noisy == expected);
}

TEST(QRRender, ResampleMixesTheFourNeighbours)
{
    QImage image = Filled(2, 2, qRgb(0, 0, 0));
    image.setPixel(1, 0, qRgb(255, 255, 255));
    image.setPixel(1, 1, qRgb(255, 255, 255));
    ResampleBitmap(image, 4, 4);
    ASSERT_EQ(image.size(), QSize(4, 4));
    const int expected[4] = {0, 64, 128, 191}; // source x 0, 0.25, 0.5, 0.75, rounded
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(qRed(image.pixel(x, y)), expected[x]) << x << "," << y;
}

TEST(QRRender, ScaleMakesEveryPixelASquare)
{
    QImage image = Filled(2, 1, qRgb(0, 0, 0));
    image.setPixel(1, 0, qRgb(1, 2, 3));
    const QImage scaled = ScaleBitmap(image, 3);
    ASSERT_EQ(scaled.size(), QSize(6, 3));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(scaled.pixel(x, y), x < 3 ? qRgb(0, 0, 0) : qRgb(1, 2, 3));
}

// Version 1 at zoom 2: a tenth of the 42 x 42 symbol is 176 pixels; a 20 x 10 overlay
// keeps its proportions at 18 x 9, centred in the 58 x 58 image, and its frame touches
// it on all four sides.
TEST(QRRender, OverlayGeometryAndFrame)
{
    Style style;
    style.Color0 = QColor(250, 250, 200);
    style.Overlay = Filled(20, 10, qRgb(200, 0, 0));
    style.ShowOverlay = true;
    style.ShowOverlayBorder = true;
    const QImage image = SquareBitmap(Version1(), style);
    ASSERT_EQ(image.size(), QSize(58, 58));
    const QRect overlay(20, 24, 18, 9);
    const QRect frame = overlay.adjusted(-1, -1, 1, 1);
    for (int y = 0; y < 58; ++y) {
        for (int x = 0; x < 58; ++x) {
            const QRgb p = image.pixel(x, y);
            if (overlay.contains(x, y))
                EXPECT_EQ(p, qRgb(200, 0, 0)) << x << "," << y;
            else if (frame.contains(x, y))
                EXPECT_EQ(p, style.Color0.rgb()) << x << "," << y;
            else
                EXPECT_NE(p, qRgb(200, 0, 0)) << x << "," << y;
        }
    }

    // Under 2 x 2 pixels the overlay cannot be resampled and is left out.
    Style plain;
    plain.Color0 = style.Color0;
    for (QSize tiny : {QSize(1, 1), QSize(1, 40), QSize(40, 1)}) {
        style.Overlay = Filled(tiny.width(), tiny.height(), qRgb(200, 0, 0));
        style.ShowOverlayBorder = false;
        EXPECT_TRUE(SquareBitmap(Version1(), style) == SquareBitmap(Version1(), plain))
            << tiny.width() << " x " << tiny.height();
    }
}

TEST(QRRender, BorderFramesTheWholeImage)
{
    Style style;
    style.Color1 = QColor(0, 0, 160);
    const QImage inner = SquareBitmap(Version1(), style);
    style.ShowBorder = true;
    const QImage framed = SquareBitmap(Version1(), style);
    ASSERT_EQ(framed.size(), QSize(60, 60));
    for (int i = 0; i < 60; ++i) {
        EXPECT_EQ(framed.pixel(i, 0), qRgb(0, 0, 160));
        EXPECT_EQ(framed.pixel(i, 59), qRgb(0, 0, 160));
        EXPECT_EQ(framed.pixel(0, i), qRgb(0, 0, 160));
        EXPECT_EQ(framed.pixel(59, i), qRgb(0, 0, 160));
    }
    EXPECT_TRUE(framed.copy(1, 1, 58, 58) == inner);
}

// The dotted style has the square style's size; at zoom 2 it is not read by zbar, so
// its geometry is checked here: every dark module's centre is a sharp dot in Color1,
// every light module's centre stays light, and the dots are round (the corners of a
// dark cell are only halo).
TEST(QRRender, DottedModulesAreRoundDots)
{
    const QRSymbol::Matrix &m = Version1();
    Style style;
    const QImage dotted = DottedBitmap(m, style);
    ASSERT_EQ(dotted.size(), QSize(58, 58));
    for (int row = 0; row < m.Size; ++row) {
        for (int column = 0; column < m.Size; ++column) {
            const QRgb p = dotted.pixel((4 + column) * 2 + 1, (4 + row) * 2 + 1);
            if (m.IsDark(column, row))
                EXPECT_EQ(p, qRgb(0, 0, 0)) << column << "," << row;
            else
                EXPECT_GT(qGray(p), 128) << column << "," << row;
        }
    }

    // At zoom 10 one module is one 10 x 10 cell of the drawing: the finder's corner
    // module is black inside its disc and lighter in the cell's corners.
    style.Zoom = 10;
    const QImage large = DottedBitmap(m, style);
    ASSERT_EQ(large.size(), QSize(290, 290));
    EXPECT_EQ(large.pixel(45, 45), qRgb(0, 0, 0));
    EXPECT_EQ(large.pixel(41, 45), qRgb(0, 0, 0));
    EXPECT_EQ(large.pixel(45, 41), qRgb(0, 0, 0));
    EXPECT_GT(qGray(large.pixel(40, 40)), 0);
    EXPECT_GT(qGray(large.pixel(40, 49)), 0);
}
