/*
 * Colours a widget's background and picks a text colour to suit.
 */
#include "platform/forms/ReadableFill.h"

#include "platform/TextContrast.h"

#include <QApplication>
#include <QWidget>

void SetReadableFill(QWidget *widget, const QColor &fill)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, fill);
    // Starts from the application's text colour, so an earlier fill's choice does not carry over.
    p.setColor(QPalette::WindowText,
               TextContrast::ReadableOn(fill, QApplication::palette().color(QPalette::WindowText)));
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}
