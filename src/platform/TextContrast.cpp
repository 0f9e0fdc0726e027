/*
 * Chooses a text colour for a fill: each sRGB channel is made linear, the weighted sum gives the
 * luminance, and the ratio of two luminances decides.
 */
#include "platform/TextContrast.h"

#include <algorithm>
#include <cmath>

namespace {

double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

namespace TextContrast {

double RelativeLuminance(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.red()) + 0.7152 * linear(rgb.green()) + 0.0722 * linear(rgb.blue());
}

double Ratio(const QColor &a, const QColor &b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // The order of the arguments does not matter; black and white give 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor &fill, const QColor &wanted)
{
    if (Ratio(fill, wanted) >= kReadable)
        return wanted;
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    // The two ratios multiply to 21, so the larger is at least 4.58 and passes kReadable.
    return Ratio(fill, black) >= Ratio(fill, white) ? black : white;
}

} // namespace TextContrast
