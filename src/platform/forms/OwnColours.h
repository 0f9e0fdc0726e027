#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

// Colours of a widget that, as one with a style sheet, takes none from its parent: the
// application's palette for its class, every colour of it set on the widget.
namespace OwnColours {

QPalette ApplicationPalette(const QWidget *widget);
// The application's colours with `text` as the text colour in every state, as a style sheet
// of only "color: ..." gives.
void SetTextColour(QWidget *widget, const QColor &text);

} // namespace OwnColours
