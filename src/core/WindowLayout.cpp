#include "core/WindowLayout.h"

#include <algorithm>
#include <cmath>

namespace WindowLayout {

namespace {
constexpr QSize kRoomy(1280, 860);
constexpr QSize kLeast(720, 640); // the size of the window's first releases
// Room for the window's first place (100 pixels in from the work area's corner) and its
// frame.
constexpr int kDesktopMargin = 140;
} // namespace

int PictureAreaWidth(int height, int symbolWidth, int maxPhotoWidth)
{
    const int width = static_cast<int>(std::lround(height * 1.4)) + symbolWidth;
    return std::min(width, maxPhotoWidth);
}

int PartsListPanelHeight(int wanted, int room, int leastAbove)
{
    const int fits = std::min(wanted, room - leastAbove);
    return std::max(fits, kPartsListPanelLeast);
}

QSize DefaultWindowSize(QSize workArea)
{
    if (workArea.isEmpty())
        return kLeast;
    const auto side = [](int roomy, int least, int area) {
        return std::max(std::min(roomy, area - kDesktopMargin), std::min(least, area));
    };
    return QSize(side(kRoomy.width(), kLeast.width(), workArea.width()),
                 side(kRoomy.height(), kLeast.height(), workArea.height()));
}

} // namespace WindowLayout
