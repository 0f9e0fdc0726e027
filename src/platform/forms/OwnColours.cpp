/*
 * Builds a palette independent of the parent's and applies it with another text colour.
 */
#include "platform/forms/OwnColours.h"

#include <QApplication>
#include <QWidget>

namespace OwnColours {

QPalette ApplicationPalette(const QWidget *widget)
{
    QPalette own = QApplication::palette(widget);
    // Marks every colour as set explicitly, since Qt fills unmarked ones from the parent.
    own.setResolveMask(~QPalette::ResolveMask(0));
    return own;
}

void SetTextColour(QWidget *widget, const QColor &text)
{
    QPalette own = ApplicationPalette(widget);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
        own.setColor(role, text);
    widget->setPalette(own);
}

} // namespace OwnColours
