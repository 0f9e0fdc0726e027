#pragma once

#include <QLocale>
#include <QString>

// The Windows abbreviated language name (three letters such as "DEU", "DEA", "ENU") of a
// locale, from our own table of language, script and territory.
namespace WindowsLocale {
QString AbbreviatedLanguageName(const QLocale &locale);
// The user's locale: PARDEX_WINDOWS_LANGUAGE (three letters) overrides it when set.
QString UserAbbreviatedLanguageName();
} // namespace WindowsLocale
