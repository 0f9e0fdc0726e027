#pragma once

#include <QString>

// Small rules of the main window's first activation.
namespace FirstActivationRules {

// The country of an internal user from the computer name: its second and third
// characters, upper-cased.
QString CountryFromComputerName(const QString &computerName);

// The width a combo box takes to show its widest item: the text width + 24, with room for
// a scroll bar when the box holds more items than its list shows; a narrower result
// leaves the box as it is.
int FittedComboWidth(int currentWidth, int widestText, int itemCount, int visibleItems,
                     int scrollBarWidth);

} // namespace FirstActivationRules
