#include "platform/DesignScale.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>

namespace {

double g_current = 0.0;

} // namespace

namespace DesignScale {

double For(double averageCharWidth, double lineHeight)
{
    if (!(averageCharWidth > 0.0) || !(lineHeight > 0.0))
        return 1.0;
    // Never below 1: a smaller font keeps the design sizes, and a stored size laid out and
    // stored again is the same number.
    return std::max({1.0, averageCharWidth / kDesignCharWidth, lineHeight / kDesignLineHeight});
}

double ForFont(const QFont &font)
{
    QFont measured = font;
    measured.setPixelSize(kDesignPixelSize);
    const QFontMetricsF metrics(measured);
    return For(metrics.averageCharWidth(), metrics.height());
}

double Current()
{
    if (g_current <= 0.0)
        g_current = ForFont(QGuiApplication::font());
    return g_current;
}

void SetCurrentForTesting(double scale)
{
    g_current = scale;
}

int ToPixels(int designSize, double scale)
{
    return static_cast<int>(std::lround(designSize * scale));
}

int ToDesign(int pixels, double scale)
{
    return scale > 0.0 ? static_cast<int>(std::lround(pixels / scale)) : pixels;
}

} // namespace DesignScale
