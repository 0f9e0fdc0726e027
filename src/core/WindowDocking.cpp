/*
 * Works out frame positions and a button image from a placement by plain arithmetic, without
 * touching a window. Results are not limited to the screen, so a position may be negative or lie
 * off the desktop.
 */
#include "core/WindowDocking.h"

namespace WindowDocking {

std::optional<QPoint> DockPosition(TPartsListPlacement placement, QPoint mainTopLeft,
                                   QSize mainFrame, QSize partsListFrame)
{
    const int left = mainTopLeft.x();
    const int top = mainTopLeft.y();
    switch (placement) {
    case TPartsListPlacement::Left:
        // The list's own width is subtracted so that its right edge meets the main window: with
        // the main window at x 500 and a list 300 wide, x is 200.
        return QPoint(left - partsListFrame.width(), top);
    case TPartsListPlacement::Right:
        return QPoint(left + mainFrame.width(), top);
    case TPartsListPlacement::Top:
        return QPoint(left, top - partsListFrame.height());
    case TPartsListPlacement::Bottom:
        return QPoint(left, top + mainFrame.height());
    case TPartsListPlacement::None:
    case TPartsListPlacement::Integrated:
        break;
    }
    return std::nullopt;
}

QPoint CadPreviewPosition(QPoint mainTopLeft, QSize mainFrame)
{
    return QPoint(mainTopLeft.x() + mainFrame.width(), mainTopLeft.y());
}

int PlacementImageIndex(TPartsListPlacement placement)
{
    switch (placement) {
    case TPartsListPlacement::Left:
        return 4;
    case TPartsListPlacement::Right:
        return 6;
    case TPartsListPlacement::Bottom:
        return 8;
    case TPartsListPlacement::None:
        return 10;
    case TPartsListPlacement::Integrated:
        return 12;
    case TPartsListPlacement::Top:
        return 14;
    }
    // Reached for a value outside the enumeration, which gets the same image as None.
    return 10;
}

} // namespace WindowDocking
