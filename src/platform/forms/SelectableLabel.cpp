#include "platform/forms/SelectableLabel.h"

#include <QPaintEvent>
#include <QSignalBlocker>
#include <cstring>

namespace {

// The object that holds a selectable label's text: a child of the label, made with it.
QObject *textControlOf(const QLabel &label)
{
    for (QObject *child : label.children())
        if (std::strcmp(child->metaObject()->className(), "QWidgetTextControl") == 0)
            return child;
    return nullptr;
}

} // namespace

TSelectableLabel::TSelectableLabel(QWidget *parent) : QLabel(parent) {}

void TSelectableLabel::paintEvent(QPaintEvent *event)
{
    // Only a drawing of the whole label makes the request moot; a part drawn alone leaves
    // the rest to the drawing that the request brings.
    const bool whole = QRegion(rect()).subtracted(event->region()).isEmpty();
    const QSignalBlocker drawnNow(whole ? textControlOf(*this) : nullptr);
    QLabel::paintEvent(event);
}
