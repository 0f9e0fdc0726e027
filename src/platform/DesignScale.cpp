#include "platform/DesignScale.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <utility>

namespace {

double g_current = 0.0;

// The application's scale measured on a pool thread, in a font of its own made from the
// application font's description (a QFont is never shared across threads).
struct TAhead
{
    QString FontKey;
    double Scale = 0.0;
    std::atomic<bool> Done = false;
};
std::shared_ptr<TAhead> g_ahead; // the window thread's

QFont fontFromKey(const QString &key)
{
    QFont font;
    font.fromString(key);
    return font;
}

// What the worker has measured, when it is done and its font is the application's.
double takeAhead()
{
    const std::shared_ptr<TAhead> ahead = std::exchange(g_ahead, nullptr);
    if (!ahead || !ahead->Done.load(std::memory_order_acquire))
        return 0.0;
    return fontFromKey(ahead->FontKey) == QGuiApplication::font() ? ahead->Scale : 0.0;
}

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

void MeasureAhead()
{
    if (g_current > 0.0 || g_ahead)
        return;
    auto ahead = std::make_shared<TAhead>();
    ahead->FontKey = QGuiApplication::font().toString();
    g_ahead = ahead;
    QThreadPool::globalInstance()->start([ahead] {
        ahead->Scale = ForFont(fontFromKey(ahead->FontKey));
        ahead->Done.store(true, std::memory_order_release);
    });
}

double Current()
{
    if (g_current <= 0.0) {
        g_current = takeAhead();
        if (g_current <= 0.0)
            g_current = ForFont(QGuiApplication::font());
    }
    return g_current;
}

void SetCurrentForTesting(double scale)
{
    g_current = scale;
    g_ahead.reset();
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
