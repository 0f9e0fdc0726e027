#pragma once

#include "productinfo/QRSymbol.h"

#include <QColor>
#include <QImage>

// Turns a module matrix into the two bitmaps the QR-code component hands out: square
// modules, and round dots over a soft halo. All bitmaps are QImage::Format_RGB32.
namespace QRRender {

struct Style
{
    int QuietZone = 4; // modules of light margin
    int Zoom = 2;      // pixels per module
    int Blur = 0;      // blur passes over the finished bitmap
    QColor Color0 = Qt::white;
    QColor Color1 = Qt::black;
    bool ShowBorder = false;
    bool ShowOverlay = false;
    bool ShowOverlayBorder = false;
    QImage Overlay;
};

// One pixel per module, the quiet zone around it, all light but the dark modules.
QImage RenderBitmap(const QRSymbol::Matrix &matrix, int quietZone, QColor color0, QColor color1);

// Every pixel becomes a zoom x zoom square.
QImage ScaleBitmap(const QImage &image, int zoom);

// Dark modules as dots in 10 x 10 cells, blurred into a halo with sharp dots on top,
// then resampled to `zoom` pixels per module.
QImage RenderDottedBitmap(const QRSymbol::Matrix &matrix, int quietZone, int zoom, QColor color0,
                          QColor color1);

// One pass of a 3 x 3 box blur in place: each inner pixel gets the truncated mean of
// its neighbourhood, so the pixels above and to the left already carry this pass's
// values. The outer edge stays.
void BlurBitmap(QImage &image);
void BlurBitmap(QImage &image, int passes);

// Bilinear resampling to the given size; the image is replaced.
void ResampleBitmap(QImage &image, int width, int height);

// The overlay, scaled to a tenth of the symbol's area (without the quiet zone) with
// its proportions kept, in the middle of the image; optionally framed in color0.
// Overlays under 2 x 2 pixels are not drawn.
void DrawOverlay(QImage &image, const QImage &overlay, int moduleCount, int zoom, bool frame,
                 QColor color0);

// Makes the image 2 pixels wider and higher with a one-pixel frame in color1.
void DrawBorder(QImage &image, QColor color1);

// The finished bitmaps: the rendering, `Blur` passes, the overlay and the border.
QImage SquareBitmap(const QRSymbol::Matrix &matrix, const Style &style);
QImage DottedBitmap(const QRSymbol::Matrix &matrix, const Style &style);

} // namespace QRRender
