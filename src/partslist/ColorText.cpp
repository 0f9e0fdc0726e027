/*
 * Turns 32-bit colour values into text and back, and into colours that Qt can paint. One table of
 * value and identifier pairs serves both text directions: ToText searches it by value, FromText by
 * name, and both fall back to a number. ToPaint sorts a value by its top byte into system colour,
 * special value or plain colour. ToHtml formats what ToPaint returns, so the rules for system
 * colours stand in one place.
 */
#include "partslist/ColorText.h"

#include "platform/IniFile.h"
#include "platform/TColor.h"

#include <QPalette>

namespace ColorText {

namespace {

struct Ident
{
    std::uint32_t value;
    const char *name;
};

// The top byte that marks a system colour; the low 24 bits are then an index into kSystemRoles,
// not colour components.
constexpr std::uint32_t kSystem = 0xFF000000;

// Plain entries hold blue, green and red from high to low, so 0x0000FF is clRed. Index 25 has no
// identifier, hence ToText writes that system colour as $FF000019.
constexpr Ident kIdents[] = {
    {0x000000, "clBlack"},
    {0x000080, "clMaroon"},
    {0x008000, "clGreen"},
    {0x008080, "clOlive"},
    {0x800000, "clNavy"},
    {0x800080, "clPurple"},
    {0x808000, "clTeal"},
    {0x808080, "clGray"},
    {0xC0C0C0, "clSilver"},
    {0x0000FF, "clRed"},
    {0x00FF00, "clLime"},
    {0x00FFFF, "clYellow"},
    {0xFF0000, "clBlue"},
    {0xFF00FF, "clFuchsia"},
    {0xFFFF00, "clAqua"},
    {0xFFFFFF, "clWhite"},
    {0xC0DCC0, "clMoneyGreen"},
    {0xF0CAA6, "clSkyBlue"},
    {0xF0FBFF, "clCream"},
    {0xA4A0A0, "clMedGray"},
    {0x1FFFFFFF, "clNone"},
    {0x20000000, "clDefault"},
    {kSystem + 0, "clScrollBar"},
    {kSystem + 1, "clBackground"},
    {kSystem + 2, "clActiveCaption"},
    {kSystem + 3, "clInactiveCaption"},
    {kSystem + 4, "clMenu"},
    {kSystem + 5, "clWindow"},
    {kSystem + 6, "clWindowFrame"},
    {kSystem + 7, "clMenuText"},
    {kSystem + 8, "clWindowText"},
    {kSystem + 9, "clCaptionText"},
    {kSystem + 10, "clActiveBorder"},
    {kSystem + 11, "clInactiveBorder"},
    {kSystem + 12, "clAppWorkSpace"},
    {kSystem + 13, "clHighlight"},
    {kSystem + 14, "clHighlightText"},
    {kSystem + 15, "clBtnFace"},
    {kSystem + 16, "clBtnShadow"},
    {kSystem + 17, "clGrayText"},
    {kSystem + 18, "clBtnText"},
    {kSystem + 19, "clInactiveCaptionText"},
    {kSystem + 20, "clBtnHighlight"},
    {kSystem + 21, "cl3DDkShadow"},
    {kSystem + 22, "cl3DLight"},
    {kSystem + 23, "clInfoText"},
    {kSystem + 24, "clInfoBk"},
    {kSystem + 26, "clHotLight"},
    {kSystem + 27, "clGradientActiveCaption"},
    {kSystem + 28, "clGradientInactiveCaption"},
    {kSystem + 29, "clMenuHighlight"},
    {kSystem + 30, "clMenuBar"},
};
static_assert(std::size(kIdents) == 52);

// The palette role nearest to each system colour index 0..30.
constexpr QPalette::ColorRole kSystemRoles[31] = {
    QPalette::Button,
    QPalette::Window,
    QPalette::Highlight,
    QPalette::Mid,
    QPalette::Window,
    QPalette::Base,
    QPalette::Shadow,
    QPalette::WindowText,
    QPalette::Text,
    QPalette::HighlightedText,
    QPalette::Button,
    QPalette::Button,
    QPalette::Dark,
    QPalette::Highlight,
    QPalette::HighlightedText,
    QPalette::Button,
    QPalette::Dark,
    QPalette::PlaceholderText,
    QPalette::ButtonText,
    QPalette::Text,
    QPalette::Light,
    QPalette::Shadow,
    QPalette::Midlight,
    QPalette::ToolTipText,
    QPalette::ToolTipBase,
    QPalette::Base,
    QPalette::Link,
    QPalette::Highlight,
    QPalette::Mid,
    QPalette::Highlight,
    QPalette::Window,
};

} // namespace

QString ToText(std::uint32_t color)
{
    for (const Ident &i : kIdents) {
        if (i.value == color)
            return QString::fromLatin1(i.name);
    }
    // Eight digits keep the zero top byte: 0xDC9100 becomes $00DC9100.
    return u'$' + QStringLiteral("%1").arg(color, 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<std::uint32_t> FromText(QStringView text)
{
    for (const Ident &i : kIdents) {
        if (text.compare(QLatin1String(i.name), Qt::CaseInsensitive) == 0)
            return i.value;
    }
    int value = 0;
    if (!TryStrToInt(text, value))
        return std::nullopt;
    // System colours do not fit a positive int; the cast wraps a negative number back, so
    // -16777211 becomes 0xFF000005, clWindow.
    return static_cast<std::uint32_t>(value);
}

QColor ToPaint(std::uint32_t color, const QPalette &palette)
{
    // Tested before the range check below, since a system colour is above 0xFFFFFF too. 0xFF00000F
    // has index 15 and gives the Button role; an index of 31 or more gives Base.
    if ((color & 0xFF000000) == kSystem) {
        const std::uint32_t index = color & 0xFFFFFF;
        return index < std::size(kSystemRoles) ? palette.color(kSystemRoles[index])
                                               : palette.color(QPalette::Base);
    }
    // clNone (0x1FFFFFFF) and clDefault (0x20000000) end up here, as does a value whose top byte
    // is neither 0 nor 0xFF.
    if (color > 0xFFFFFF)
        return palette.color(QPalette::Base);
    return ColorFromTColor(color);
}

QString ToHtml(std::uint32_t color, const QPalette &palette)
{
    const QColor c = ToPaint(color, palette);
    // Width 2 with a zero fill keeps a small component at two digits, 5 giving 05. Alpha is
    // dropped.
    return QStringLiteral("#%1%2%3")
        .arg(c.red(), 2, 16, QLatin1Char('0'))
        .arg(c.green(), 2, 16, QLatin1Char('0'))
        .arg(c.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

} // namespace ColorText
