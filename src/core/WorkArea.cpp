/*
 * Picks the screen area a window belongs to and shifts the window's frame into it. ForWindow first
 * looks for the largest overlap and falls back to the smallest distance; its result is meant as
 * the area for MoveInto, which accepts the empty rectangle returned when there are no screens.
 */
#include "core/WorkArea.h"

#include <algorithm>
#include <limits>

namespace WorkArea {

namespace {
// Squared distance between the rectangles (0 when they touch or overlap).
qint64 distance(const QRect &a, const QRect &b)
{
    // At most one of the two differences is positive, and 0 stands for ranges that overlap on this
    // axis. The 64-bit type keeps the squares below from overflowing an int.
    const qint64 dx = std::max({0, b.left() - a.right(), a.left() - b.right()});
    const qint64 dy = std::max({0, b.top() - a.bottom(), a.top() - b.bottom()});
    return dx * dx + dy * dy;
}
} // namespace

QRect ForWindow(const QRect &frame, const QList<QRect> &workAreas)
{
    QRect best;
    qint64 bestOverlap = 0;
    for (const QRect &area : workAreas) {
        const QRect common = area.intersected(frame);
        const qint64 overlap = qint64(common.width()) * common.height();
        // The strict comparison keeps the earlier area on a tie and ignores areas with no overlap.
        if (overlap > bestOverlap) {
            bestOverlap = overlap;
            best = area;
        }
    }
    if (bestOverlap > 0)
        return best;
    qint64 nearest = std::numeric_limits<qint64>::max();
    for (const QRect &area : workAreas) {
        if (const qint64 d = distance(frame, area); d < nearest) {
            nearest = d;
            best = area;
        }
    }
    return best;
}

QPoint MoveInto(const QRect &frame, const QRect &area)
{
    if (area.isEmpty())
        return frame.topLeft();
    QRect r = frame;
    if (r.right() > area.right())
        r.moveRight(area.right());
    if (r.bottom() > area.bottom())
        r.moveBottom(area.bottom());
    // Left and top are corrected last so that they win for an oversized window. In an area from 0
    // to 99, a frame 150 wide first moves to x -50, then back to 0.
    if (r.left() < area.left())
        r.moveLeft(area.left());
    if (r.top() < area.top())
        r.moveTop(area.top());
    return r.topLeft();
}

} // namespace WorkArea
