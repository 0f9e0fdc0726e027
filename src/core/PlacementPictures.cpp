/*
 * Draws a small sketch of two windows, the main one and the parts list, for each placement. The
 * function splits the logical size into two rectangles and drawWindow() paints each. Later windows
 * cover earlier ones, so where they overlap the parts list comes second.
 */
#include "core/PlacementPictures.h"

#include <QPainter>

namespace {

const QColor kFrame(0x50, 0x50, 0x50);
const QColor kTitleBar(0x3c, 0x6e, 0xb4);
const QColor kClient(0xf4, 0xf4, 0xf4);
const QColor kListFrame(0x9a, 0x5a, 0x10);
const QColor kList(0xe8, 0x91, 0x2d);

// A window: frame, title bar and client area; the parts list's with rows drawn in.
void drawWindow(QPainter &p, const QRectF &r, bool partsList, bool titleBar = true)
{
    p.setPen(QPen(partsList ? kListFrame : kFrame, 1.0));
    p.setBrush(partsList ? kList : kClient);
    // A pen 1 wide is centred on its path, so the half-unit inset keeps the outline inside the
    // rectangle: a width of 10 runs from 0.5 to 9.5.
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    qreal top = r.top() + 1;
    if (titleBar) {
        p.fillRect(QRectF(r.left() + 1, r.top() + 1, r.width() - 2, 3), kTitleBar);
        top += 3;
    }
    if (!partsList)
        return;
    p.setPen(QPen(Qt::white, 1.0));
    // Rows are 3 apart and stay clear of the frame. In a window 20 high with a title bar, top is 4
    // and the lines lie at 6.5, 9.5, 12.5 and 15.5.
    for (qreal y = top + 2.5; y < r.bottom() - 1.5; y += 3)
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
}

} // namespace

QImage PartsListPlacementPicture(TPartsListPlacement placement, QSize size, qreal pixelRatio)
{
    // A size of 40 x 30 at ratio 2 gives 80 x 60 pixels, while the painter still works in 40 x 30.
    QImage image(size * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    // A new QImage holds undefined pixels, so it is cleared before drawing.
    image.fill(Qt::transparent);
    QPainter p(&image);
    const qreal w = size.width();
    const qreal h = size.height();
    switch (placement) {
    case TPartsListPlacement::Bottom:
        drawWindow(p, QRectF(0, 0, w, h * 0.62), false);
        drawWindow(p, QRectF(0, h * 0.62, w, h * 0.38), true);
        break;
    case TPartsListPlacement::Top:
        drawWindow(p, QRectF(0, 0, w, h * 0.38), true);
        drawWindow(p, QRectF(0, h * 0.38, w, h * 0.62), false);
        break;
    case TPartsListPlacement::Left:
        drawWindow(p, QRectF(0, 0, w * 0.38, h), true);
        drawWindow(p, QRectF(w * 0.38, 0, w * 0.62, h), false);
        break;
    case TPartsListPlacement::Right:
        drawWindow(p, QRectF(0, 0, w * 0.62, h), false);
        drawWindow(p, QRectF(w * 0.62, 0, w * 0.38, h), true);
        break;
    case TPartsListPlacement::None:
        drawWindow(p, QRectF(0, 0, w * 0.7, h * 0.72), false);
        // In a 100 x 100 picture the main window ends at 70, 72 and the list starts at 45, 42, so
        // it floats over the corner.
        drawWindow(p, QRectF(w * 0.45, h * 0.42, w * 0.55, h * 0.58), true);
        break;
    case TPartsListPlacement::Integrated: {
        const QRectF main(0, 0, w, h);
        drawWindow(p, main, false);
        // Inside the client area, below the result list.
        drawWindow(p, QRectF(2, h * 0.55, w - 4, h * 0.45 - 2), true, false);
        break;
    }
    }
    return image;
}
