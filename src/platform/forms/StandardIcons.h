#pragma once

#include <QIcon>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOption>
#include <map>
#include <tuple>

// The standard icons of a style, each made once and shared, and made only when first drawn
// or measured: making one reads the icon theme and decodes pictures, which building a
// window need not wait for (most of them, like a tool bar's overflow arrow, are seldom
// drawn at all).
class TStandardIcons
{
public:
    // Defers only what no option changes but its direction: no option, or a plain
    // `QStyleOption`.
    static bool Defers(const QStyleOption *option)
    {
        return !option || option->type == QStyleOption::SO_Default;
    }
    // The icon `base` gives for `which` and an option that `Defers`.
    QIcon Icon(const QStyle *base, QStyle::StandardPixmap which, const QStyleOption *option);

private:
    std::map<std::tuple<const QStyle *, int, int, bool>, QIcon> m_icons;
};

// A style whose standard icons come from `TStandardIcons`.
class TStandardIconStyle : public QProxyStyle
{
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption *option,
                       const QWidget *widget) const override;

private:
    mutable TStandardIcons m_icons;
};
