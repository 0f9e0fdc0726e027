#pragma once

#include <QColor>

// Text on a coloured fill (legends, coloured rows) stays readable: a contrast of at least
// 4.5:1 by the relative luminance of sRGB colours.
namespace TextContrast {

constexpr double kReadable = 4.5;

// The relative luminance of a colour, 0 (black) to 1 (white).
double RelativeLuminance(const QColor &colour);
// (lighter + 0.05) / (darker + 0.05), 1 to 21.
double Ratio(const QColor &a, const QColor &b);
// `wanted` where it is readable on `fill`, else black or white, whichever reads better.
QColor ReadableOn(const QColor &fill, const QColor &wanted = QColor(Qt::black));

} // namespace TextContrast
