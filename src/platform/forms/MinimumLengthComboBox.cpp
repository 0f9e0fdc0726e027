#include "platform/forms/MinimumLengthComboBox.h"

#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtMath>
#include <algorithm>

TMinimumLengthComboBox::TMinimumLengthComboBox(QWidget *parent) : QComboBox(parent) {}

QSize TMinimumLengthComboBox::sizeHint() const
{
    // As QComboBox measures for that policy: the characters as wide as an "X" and the icon
    // beside them, a line of the font or the icon high, then the style's frame and button.
    const QFontMetrics fm = fontMetrics();
    const QSize icon = iconSize();
    QSize size(-1, -1);
    if (minimumContentsLength() > 0) {
        const qint64 width =
            qint64{minimumContentsLength()} * fm.horizontalAdvance(u'X') + icon.width() + 4;
        if (width <= QWIDGETSIZE_MAX)
            size.setWidth(static_cast<int>(width));
    }
    size.setHeight(
        std::max(std::max(qCeil(QFontMetricsF(fm).height()), 14) + 2, icon.height() + 2));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, size, this);
}

QSize TMinimumLengthComboBox::minimumSizeHint() const
{
    return sizeHint();
}
