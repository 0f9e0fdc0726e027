#pragma once

#include <QLocale>
#include <QString>

// The program-wide number format: the separators with which the program writes numbers for
// the user. It starts as the user's locale has them; the price request changes it, and
// every later number text follows. Our own writers read it, never the process locale.
struct TFormatSettings
{
    QString DecimalSeparator = QStringLiteral(".");
    QString ThousandSeparator = QStringLiteral(",");

    static TFormatSettings FromLocale(const QLocale &locale);
};

// The program's one format. Only the user-interface thread reads or changes it; work that
// runs on another thread takes a copy with it.
TFormatSettings &FormatSettings();
