#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

// The program-wide number format: the separators with which the program writes numbers for
// the user. It starts as the user's locale has them; the price request changes it, and
// every later number text follows. Our own writers read it, never the process locale.
struct TFormatSettings
{
    QString DecimalSeparator = QStringLiteral(".");
    QString ThousandSeparator = QStringLiteral(",");
    // Money: the currency's text, where it stands beside the amount and the amount's decimals.
    // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $".
    QString CurrencyString = QStringLiteral("$");
    int CurrencyFormat = 0;
    int CurrencyDecimals = 2;
    // Dates as QDate::toString writes them (digits only, so no language's month names).
    QString ShortDateFormat = QStringLiteral("M/d/yyyy");

    static TFormatSettings FromLocale(const QLocale &locale);
};

// The program's one format. Only the user-interface thread reads or changes it; work that
// runs on another thread takes a copy with it.
TFormatSettings &FormatSettings();

// The number in the shortest form that keeps 15 significant digits: no decimals for a whole
// number, an exponent ("1.5E20", "1E-5") only for very large or very small values.
QString FloatToText(double value, const TFormatSettings &format);
// The amount with thousands separators, CurrencyDecimals decimals and the currency placed as
// CurrencyFormat says.
QString CurrencyToText(double value, const TFormatSettings &format);
QString DateToText(QDate date, const TFormatSettings &format);
