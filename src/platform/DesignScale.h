#pragma once

#include <QFont>

// The window's design sizes (column widths, fixed label and button widths, row heights)
// were made for a 13-pixel font with an average character width of 6 pixels and a line
// height of 16 pixels. Here the same texts are drawn in another font: one scale, measured
// once from the font's metrics, makes them fit as they did. Stored sizes (the settings, the
// list files) stay in design units, so that a file written by the other program reads the
// same here.
namespace DesignScale {

constexpr double kDesignCharWidth = 6.0;
constexpr double kDesignLineHeight = 16.0;
constexpr int kDesignPixelSize = 13;

// The scale for a font of this average character width and line height at the design
// pixel size: the larger of the two ratios, so that a text fits in both directions; never
// below 1.
double For(double averageCharWidth, double lineHeight);
// The scale of `font`'s family, measured at the design pixel size.
double ForFont(const QFont &font);

// The application's scale, measured from its font the first time it is asked for, or taken
// from MeasureAhead when that measured the same font.
double Current();
// Measures on the calling thread, in a font of its own, the scale of the font that `fontKey`
// (QFont::toString) describes, so that the window's thread need not load that font's engine
// at the design size only to measure it.
void MeasureAhead(const QString &fontKey);
// The scale MeasureAhead measured when `font` is the font it measured, and forgets it; 0 when
// nothing was measured ahead for it.
double TakeAhead(const QFont &font);
// Only for tests: replaces the application's scale (0 measures it again).
void SetCurrentForTesting(double scale);

// A design size in pixels and back, rounded to the nearest pixel.
int ToPixels(int designSize, double scale);
int ToDesign(int pixels, double scale);
inline int Px(int designSize)
{
    return ToPixels(designSize, Current());
}
inline int Design(int pixels)
{
    return ToDesign(pixels, Current());
}

} // namespace DesignScale
