#include "platform/forms/StandardIcons.h"

#include "platform/forms/DeferredIcon.h"

#include <QApplication>
#include <QPointer>

QIcon TStandardIcons::Icon(const QStyle *base, QStyle::StandardPixmap which,
                           const QStyleOption *option)
{
    // A plain option says no more than the direction.
    const bool withOption = option != nullptr;
    const Qt::LayoutDirection direction =
        withOption ? option->direction : QGuiApplication::layoutDirection();
    const auto key = std::make_tuple(base, int(which), int(direction), withOption);
    if (const auto found = m_icons.find(key); found != m_icons.end())
        return found->second;
    const QIcon icon = DeferredIcon(
        [style = QPointer<const QStyle>(base), which, direction, withOption]() -> QIcon {
            // A style replaced in the meantime (the application's is set anew after the
            // windows are made): the icon of the style in use.
            const QStyle *from = style ? style.data() : QApplication::style();
            if (!withOption && QGuiApplication::layoutDirection() == direction)
                return from->standardIcon(which);
            QStyleOption plain;
            plain.direction = direction;
            return from->standardIcon(which, &plain);
        });
    m_icons.emplace(key, icon);
    return icon;
}

QIcon TStandardIconStyle::standardIcon(StandardPixmap which, const QStyleOption *option,
                                       const QWidget *widget) const
{
    if (!TStandardIcons::Defers(option))
        return QProxyStyle::standardIcon(which, option, widget);
    return m_icons.Icon(baseStyle(), which, option);
}
