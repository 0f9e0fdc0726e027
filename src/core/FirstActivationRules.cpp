/*
 * Works out a country code and a combo box width from plain values, without touching any window.
 */
#include "core/FirstActivationRules.h"

QString FirstActivationRules::CountryFromComputerName(const QString &computerName)
{
    // "XDE0123" gives "DE"; a name shorter than two characters gives an empty text.
    return computerName.mid(1, 2).toUpper();
}

int FirstActivationRules::FittedComboWidth(int currentWidth, int widestText, int itemCount,
                                           int visibleItems, int scrollBarWidth)
{
    const int wanted = widestText + 24;
    if (wanted <= currentWidth)
        return currentWidth;
    // With a width of 100, a text of 120, 30 items, 8 visible and a scroll bar of 17, the result
    // is 144 + 17 = 161.
    return wanted + (itemCount > visibleItems ? scrollBarWidth : 0);
}
