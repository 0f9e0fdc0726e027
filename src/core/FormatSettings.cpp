/*
 * Derives number, money and date formats from a locale and writes values with them. The locale's
 * currency layout is found by formatting the amount 1 with a marker symbol and looking at the
 * resulting text. FormatSettings holds the one shared instance, while the writers take a format as
 * a parameter and so also work with a copy. The writers start from Qt's locale-independent number
 * text and put the separators in themselves.
 */
#include "core/FormatSettings.h"

#include <algorithm>
#include <cmath>

namespace {

// The marker that shows where a locale puts the currency.
constexpr char16_t kCurrencyMark = u'\u00A4';

int currencyFormatOf(const QLocale &locale)
{
    const QString sample = locale.toCurrencyString(1.0, QString(kCurrencyMark));
    const qsizetype at = sample.indexOf(kCurrencyMark);
    if (at < 0)
        return 0;
    const bool before = at < sample.indexOf(u'1');
    // Looks at the character between the marker and the amount: the one after a leading marker,
    // the one before a trailing marker.
    const qsizetype next = before ? at + 1 : at - 1;
    const bool blank = next >= 0 && next < sample.size() && sample[next].isSpace();
    // For "1,00 ¤" the marker stands behind (1) with a blank (2), which gives 3; "¤1.00" gives 0.
    return (before ? 0 : 1) + (blank ? 2 : 0);
}

int currencyDecimalsOf(const QLocale &locale)
{
    const QString sample = locale.toCurrencyString(1.0, QString(kCurrencyMark));
    const qsizetype point = sample.indexOf(locale.decimalPoint());
    if (point < 0)
        return 0;
    // Counting stops at the first non-digit, so a trailing blank and symbol do not count: "1,00 ¤"
    // gives 2.
    int digits = 0;
    for (qsizetype i = point + 1; i < sample.size() && sample[i].isDigit(); ++i)
        ++digits;
    return digits;
}

QString shortDateFormatOf(const QLocale &locale)
{
    // "dd.MM.yy" becomes "dd.MM.yyyy". The test for "yyyy" is needed because the replacement would
    // otherwise double a full year to eight letters.
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // Two-digit years are ambiguous in a delivery date: always the whole year.
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

QString grouped(const QString &digits, const QString &separator)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A separator goes where a multiple of three digits remains: "1234567" gets one before the
        // 2 and one before the 5. The test i > 0 keeps "123456" from starting with one.
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

} // namespace

TFormatSettings TFormatSettings::FromLocale(const QLocale &locale)
{
    TFormatSettings format;
    format.DecimalSeparator = locale.decimalPoint();
    format.ThousandSeparator = locale.groupSeparator();
    format.CurrencyString = locale.currencySymbol(QLocale::CurrencySymbol);
    format.CurrencyFormat = currencyFormatOf(locale);
    format.CurrencyDecimals = currencyDecimalsOf(locale);
    format.ShortDateFormat = shortDateFormatOf(locale);
    return format;
}

// The locale is read at the first call only; a default locale set later changes nothing here. The
// reference lets a caller change the format for everyone.
TFormatSettings &FormatSettings()
{
    // The default locale is the user's, unless the program (or a test) has set another.
    static TFormatSettings format = TFormatSettings::FromLocale(QLocale());
    return format;
}

QString FloatToText(double value, const TFormatSettings &format)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? QStringLiteral("NAN")
                                 : (value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF"));
    // The 'g' form switches to an exponent from 1e15 upwards and below 0.0001, and drops trailing
    // zeros.
    QString text = QString::number(value, 'g', 15);
    QString exponent;
    const qsizetype e = text.indexOf(u'e');
    if (e >= 0) {
        // Going through an integer removes the plus sign and leading zeros: "e+20" becomes "E20"
        // and "e-05" becomes "E-5".
        const int power = text.mid(e + 1).toInt();
        exponent = u'E' + QString::number(power);
        text.truncate(e);
    }
    text.replace(u'.', format.DecimalSeparator);
    return text + exponent;
}

QString CurrencyToText(double value, const TFormatSettings &format)
{
    const int decimals = qBound(0, format.CurrencyDecimals, 4);
    // The sign is left out until the end; grouping "-123" would put a separator right after the
    // minus.
    const QString fixed = QString::number(std::fabs(value), 'f', decimals);
    const qsizetype point = fixed.indexOf(u'.');
    QString amount = grouped(point < 0 ? fixed : fixed.left(point), format.ThousandSeparator);
    if (point >= 0)
        amount += format.DecimalSeparator + fixed.mid(point + 1);
    const QString &c = format.CurrencyString;
    QString text;
    switch (format.CurrencyFormat) {
    case 1:
        text = amount + c;
        break;
    case 2:
        text = c + u' ' + amount;
        break;
    case 3:
        text = amount + u' ' + c;
        break;
    default:
        text = c + amount;
    }
    // A negative amount that rounds to zero is written without its sign.
    const bool nonZero = std::any_of(fixed.cbegin(), fixed.cend(),
                                     [](QChar ch) { return ch >= u'1' && ch <= u'9'; });
    // The minus goes before the currency too, as in "-$1.00"; -0.004 with two decimals gives
    // "$0.00".
    return value < 0 && nonZero ? u'-' + text : text;
}

QString DateToText(QDate date, const TFormatSettings &format)
{
    return date.toString(format.ShortDateFormat);
}
