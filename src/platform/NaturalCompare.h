#pragma once

#include <QStringView>

// The shell's logical text order, as file managers sort names: runs of decimal digits
// compare by their value ("9" before "10", leading zeros do not count), a digit run sorts
// before any other character, and other characters compare without case. Returns a
// negative number, zero or a positive number.
int CompareNatural(QStringView a, QStringView b);
