#pragma once

#include <QStringView>
#include <string>

// The shell's logical text order, as file managers sort names: runs of decimal digits
// compare by their value ("9" before "10", leading zeros do not count), a digit run sorts
// before any other character, and other characters compare without case. Returns a
// negative number, zero or a positive number.
int CompareNatural(QStringView a, QStringView b);

// Appends a sort key of the text: keys compared code point by code point (a shorter key that
// is a prefix of a longer one first) give the order of CompareNatural. Digit runs of 65,000
// digits or more are not told apart.
void AppendNaturalSortKey(QStringView text, std::u32string &key);
