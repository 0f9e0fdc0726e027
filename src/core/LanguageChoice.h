#pragma once

#include <QString>

// Which language entry (0..66) and default product range the program starts with, and the
// sales region that goes with an entry.
namespace LanguageChoice {

struct StartLanguage
{
    int entry;
    int productRange; // 2 worldwide .. 10 South-East Asia
};

// From the Windows three-letter language name ("DEU", "ENU", ...). A name that matches no
// code gives entry 10 (English GB) with range 4.
StartLanguage FromWindowsLanguage(const QString &abbreviatedName);

// The sales region of a language entry (0 EMEA and others, 1 North America, 2 Greater
// China, 3 DACH, 4 North Asia, 5 South-East Asia, 6 India, 7 South America).
int RegionIndexFromLanguage(int entry);

// The product range a stored `ProductRange` value selects: 0 is the default, 1 reads as
// 7, 2..10 are themselves, anything else is worldwide (2).
int ProductRangeFromSetting(int stored, int defaultRange);

// Whether an entry is laid out right to left.
bool IsRightToLeft(int entry);

constexpr int kLanguageCount = 67;
} // namespace LanguageChoice
