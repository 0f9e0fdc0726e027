#pragma once

#include <QColor>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

class QPalette;

// Colours of the parts lists as their files write them ($00BBGGRR values). A colour with a
// standard identifier is written as that identifier ("clWhite", "clBtnFace"); any other as
// "$" and eight upper-case hexadecimal digits.
namespace ColorText {

QString ToText(std::uint32_t color);

// An identifier of the table (case ignored) or a whole number ("$" hexadecimal or decimal);
// nothing for any other text.
std::optional<std::uint32_t> FromText(QStringView text);

// The colour to paint: plain colours as they are, the system colours ($FF0000nn) from the
// palette, "none" and "default" as the palette's base.
QColor ToPaint(std::uint32_t color, const QPalette &palette);

// The colour to paint as HTML writes it: "#" and red, green and blue in two upper-case
// hexadecimal digits each ($DC9100 gives "#0091DC").
QString ToHtml(std::uint32_t color, const QPalette &palette);

// The $00BBGGRR value of a plain colour.
inline std::uint32_t FromQColor(const QColor &c)
{
    return static_cast<std::uint32_t>(c.red()) | static_cast<std::uint32_t>(c.green()) << 8 |
           static_cast<std::uint32_t>(c.blue()) << 16;
}

} // namespace ColorText
