/*
 * Checks the texts made from numbers, amounts and dates under a TFormatSettings, and how
 * FromLocale fills one. The number and currency tests set the fields they rely on by hand, so the
 * machine's own locale does not enter into the expected texts. The last test names its locales
 * explicitly and reads the values from Qt's locale data.
 */
#include "core/FormatSettings.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Sets just the two separators; a caller that formats currency must still fill in the currency
// fields.
TFormatSettings withSeparators(const char *decimal, const char *thousands)
{
    TFormatSettings f;
    f.DecimalSeparator = QString::fromLatin1(decimal);
    f.ThousandSeparator = QString::fromLatin1(thousands);
    return f;
}

TEST(FormatSettings, FloatToTextKeepsFifteenDigitsAndTheDecimalSeparator)
{
    const TFormatSettings comma = withSeparators(",", ".");
    struct Case
    {
        double value;
        const char *point;
        const char *comma;
    };
    const Case cases[] = {
        {2, "2", "2"}, // a whole number has no decimals, whatever the separator
        {0, "0", "0"},
        {-7, "-7", "-7"},
        {2147483647, "2147483647", "2147483647"},
        {1.5, "1.5", "1,5"},
        {0.1 + 0.2, "0.3", "0,3"}, // 15 significant digits hide the binary rest
        {0.0001, "0.0001", "0,0001"},
        {0.00001, "1E-5", "1E-5"},
        {1.5e20, "1.5E20", "1,5E20"},
        {123456789012345.0, "123456789012345", "123456789012345"},
    };
    // Each value is written twice, with default settings, which must give a point, and with a
    // comma. The second settings also have "." for thousands, yet 2147483647 stays ungrouped:
    // FloatToText does not use that separator.
    for (const Case &c : cases) {
        EXPECT_EQ(FloatToText(c.value, TFormatSettings()), QLatin1String(c.point)) << c.value;
        EXPECT_EQ(FloatToText(c.value, comma), QLatin1String(c.comma)) << c.value;
    }
}

TEST(FormatSettings, CurrencyTextPlacesTheCurrencyAsItsFormatSays)
{
    TFormatSettings f = withSeparators(",", ".");
    f.CurrencyString = QStringLiteral("EUR");
    f.CurrencyDecimals = 2;
    struct Case
    {
        // 0 puts the currency before the amount and 1 after it; 2 and 3 do the same with a blank
        // between.
        int format;
        double value;
        const char *expected;
    };
    const Case cases[] = {
        {0, 1234.5, "EUR1.234,50"},
        {1, 1234.5, "1.234,50EUR"},
        {2, 1234.5, "EUR 1.234,50"},
        {3, 1234.5, "1.234,50 EUR"},
        {3, 1234567.891, "1.234.567,89 EUR"},
        {3, 0.004, "0,00 EUR"},
        {3, -12.5, "-12,50 EUR"},
        {3, -0.001, "0,00 EUR"}, // rounds to nothing: no sign
    };
    // One settings object serves all cases, with only the position of the currency changing. The
    // sign is decided after rounding: -12.5 keeps its minus, while -0.001 becomes 0,00 without
    // one.
    for (const Case &c : cases) {
        f.CurrencyFormat = c.format;
        EXPECT_EQ(CurrencyToText(c.value, f), QString::fromUtf8(c.expected)) << c.expected;
    }
    f.CurrencyDecimals = 0;
    f.CurrencyFormat = 2;
    // The half is rounded up, 1234.5 to 1235; the point in the result is the thousands separator.
    EXPECT_EQ(CurrencyToText(1234.5, f), u"EUR 1.235"); // yen-like: no decimals
}

TEST(FormatSettings, FromLocaleTakesSeparatorsCurrencyAndDate)
{
    const TFormatSettings de =
        TFormatSettings::FromLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(de.DecimalSeparator, u",");
    EXPECT_EQ(de.ThousandSeparator, u".");
    EXPECT_EQ(de.CurrencyString, u"€");
    EXPECT_EQ(de.CurrencyFormat, 3); // "1,00 €"
    EXPECT_EQ(de.CurrencyDecimals, 2);
    EXPECT_EQ(DateToText(QDate(2025, 3, 7), de), u"07.03.2025");

    const TFormatSettings us =
        TFormatSettings::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(us.DecimalSeparator, u".");
    EXPECT_EQ(us.CurrencyFormat, 0); // "$1.00"
    // The whole year even where the locale's short form has two digits.
    EXPECT_EQ(DateToText(QDate(2025, 3, 7), us), u"3/7/2025");

    // The number of decimals has to follow the locale's currency: the yen has none, where euro
    // amounts have two.
    EXPECT_EQ(
        TFormatSettings::FromLocale(QLocale(QLocale::Japanese, QLocale::Japan)).CurrencyDecimals,
        0);
}

} // namespace
