#pragma once

#include <QLocale>
#include <QString>

// The Windows abbreviated language name (three letters such as "DEU", "DEA", "ENU") of a
// locale, from our own table of language, script and territory.
namespace WindowsLocale {
// Empty for the C locale, which names no language (so it matches no language entry).
QString AbbreviatedLanguageName(const QLocale &locale);
// The same for a locale name as the environment gives it: language, territory, codeset and
// modifier ("de_AT.UTF-8", "sr_RS@latin"). "C", "POSIX" (with any codeset) and an empty or
// unknown name give an empty text.
QString AbbreviatedLanguageNameOfLocaleName(QStringView name);
// The user's language: the first of LC_ALL, LC_MESSAGES and LANG that is set, as the C
// library takes the language of its messages; PARDEX_WINDOWS_LANGUAGE (three letters)
// overrides it when set.
QString UserAbbreviatedLanguageName();
} // namespace WindowsLocale
