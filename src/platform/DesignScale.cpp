#include "platform/DesignScale.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

namespace {

double g_current = 0.0;

// What a worker measured ahead: the font's description and its scale.
std::mutex g_aheadMutex;
QString g_aheadKey;
double g_aheadScale = 0.0;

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
    if (g_current <= 0.0) {
        const QFont font = QGuiApplication::font();
        g_current = TakeAhead(font);
        if (g_current <= 0.0)
            g_current = ForFont(font);
    }
    return g_current;
}

void MeasureAhead(const QString &fontKey)
{
    QFont font;
    font.fromString(fontKey);
    const double scale = ForFont(font);
    const std::lock_guard lock(g_aheadMutex);
    g_aheadKey = fontKey;
    g_aheadScale = scale;
}

double TakeAhead(const QFont &font)
{
    const std::lock_guard lock(g_aheadMutex);
    if (g_aheadScale <= 0.0 || g_aheadKey != font.toString())
        return 0.0;
    g_aheadKey.clear();
    return std::exchange(g_aheadScale, 0.0);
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
