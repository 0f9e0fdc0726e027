/*
 * Checks the text functions behind the search with fixed inputs and results: the check character
 * of product keys, lengths put into type codes, text replacement and the tests for numbers. The
 * functions are called directly, without a fixture or shared state, so the tests can run in any
 * order. Where a test has a table, a loop runs through it with non-fatal checks and prints the
 * input, so one failing entry does not hide the rest.
 */
#include "core/SearchText.h"

#include <gtest/gtest.h>

using namespace SearchText;

namespace {

// The key is computed here rather than quoted, so the rule itself is spelled out next to the cases
// that break it.
TEST(SearchText, CheckProductKey)
{
    // A well-formed key: the check character is the alphabet's character at sum mod 31.
    const QString alphabet = QStringLiteral("0123456789BCDFGHJKLMNPQRSTVWXYZ");
    const QString body = QStringLiteral("1B2C3D4F5G");
    qint64 sum = 0;
    // The weights double from left to right: 1, 2, 4 and so on up to 512. The body adds up to
    // 10917, and 10917 mod 31 is 5, so the check character is "5".
    for (int i = 0; i < 10; ++i)
        sum += alphabet.indexOf(body[i]) * (qint64(1) << i);
    const QString key = body + alphabet[sum % 31];
    // The next character of the alphabet, wrapping round at its end, so it differs from the right
    // one whatever the sum is.
    const QChar wrong = alphabet[(sum + 1) % 31];

    // Each way to fail has its own code: -1 for a wrong length, including an empty text, -2 for a
    // character outside the alphabet and -3 for a check character that does not fit. The key with
    // the vowel has the right length, so it shows the second of these.
    struct Case
    {
        QString text;
        int expected;
    } cases[] = {
        {key, 0},
        {QStringLiteral("  ") + key.toLower() + QStringLiteral(" "), 0}, // blanks, lower case
        {key.left(10), -1},
        {key + u'0', -1},
        {QStringLiteral("1A2C3D4F5G") + key[10], -2}, // a vowel
        {body + wrong, -3},
        {QString(), -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CheckProductKey(c.text), c.expected) << c.text.toStdString();
}

TEST(SearchText, InsertXLength)
{
    // A gap between dashes, whether blanks or an ellipsis, is replaced by the length. Without a
    // gap the length is appended, but only after a final "-" or "X". If neither place exists or
    // the length is not a number, the code comes back unchanged.
    struct Case
    {
        const char16_t *type, *length, *expected;
    } cases[] = {
        {u"ABC-    -D", u"100", u"ABC-100-D"},
        {u"ABC-", u"2.5", u"ABC-2.5"},
        {u"ABC-", u"2,5", u"ABC-"}, // not a number with a decimal point
        {u"ABC-X", u"", u"ABC-X"},
        {u"EAS-80- -16P", u"40", u"EAS-80-40-16P"},
        {u"KZB-32-\u2026-PPA", u"25", u"KZB-32-25-PPA"},
        {u"TBN-12X", u"7", u"TBN-12X7"},
        {u"ABC-12-D", u"100", u"ABC-12-D"}, // no gap, no final "-" or "X"
        {u"ABC-    -D", u"abc", u"ABC-    -D"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(InsertXLength(QString::fromUtf16(c.type), QString::fromUtf16(c.length)),
                  QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.type).toStdString();
}

TEST(SearchText, GetStrokeFromTypeCode)
{
    // The second of the two numbers is the stroke: 32 is passed over and 100 is returned. Words
    // before the pair do not matter, and a code with just one number gives an empty text.
    EXPECT_EQ(GetStrokeFromTypeCode(QStringLiteral("ABC-32-100-PPV")), QStringLiteral("100"));
    EXPECT_EQ(GetStrokeFromTypeCode(QStringLiteral("ABC-XY-32-100")), QStringLiteral("100"));
    EXPECT_EQ(GetStrokeFromTypeCode(QStringLiteral("ABC-32-PPV")), QString());
    EXPECT_EQ(GetStrokeFromTypeCode(QString()), QString());
}

// The replacement list may be shorter than the pattern list; patterns without a partner are
// deleted, as "ab" is below.
TEST(SearchText, StringReplaceListAndEx)
{
    EXPECT_EQ(StringReplaceList(QStringLiteral("A-B/C D"), TypeCodeSeparators()),
              QStringLiteral("ABCD"));
    // Later patterns see the output of earlier ones; matching ignores case.
    EXPECT_EQ(StringReplaceList(QStringLiteral("aXbx"), {QStringLiteral("x"), QStringLiteral("ab")},
                                {QStringLiteral("a")}),
              QStringLiteral("aa")); // "aXbx" -> "aaba" -> "aa"
    // The scan goes on behind each replaced part, so "aaa" becomes "b" plus the one "a" left over.
    // An empty pattern changes nothing. The entry with sharp s matters because that letter can
    // turn into two when its case is changed, and the positions must still be those of the
    // original text.
    struct Case
    {
        const char16_t *s, *oldP, *newP;
        int flags;
        const char16_t *expected;
    } cases[] = {
        {u"aaa", u"aa", u"b", rfReplaceAll, u"ba"},         // no overlaps
        {u"abcABC", u"b", u"xx", rfReplaceAll, u"axxcABC"}, // case-sensitive
        {u"abcABC", u"b", u"xx", rfReplaceAll | rfIgnoreCase, u"axxcAxxC"},
        {u"abab", u"ab", u"", 0, u"ab"}, // first only
        {u"", u"a", u"b", rfReplaceAll, u""},
        {u"abc", u"", u"x", rfReplaceAll, u"abc"},
        {u"\u00dfa\u00dfA", u"a", u"-", rfReplaceAll | rfIgnoreCase, u"\u00df-\u00df-"},
        {u"1-2-3", u"-", u".", rfReplaceAll | rfIgnoreCase, u"1.2.3"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StringReplaceEx(QString::fromUtf16(c.s), QString::fromUtf16(c.oldP),
                                  QString::fromUtf16(c.newP), c.flags),
                  QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.s).toStdString();
}

TEST(SearchText, SmallHelpers)
{
    // One zero is kept when there is nothing else, so a number does not become an empty text.
    EXPECT_EQ(TrimLeadingZeros(QStringLiteral("000")), QStringLiteral("0"));
    EXPECT_EQ(TrimLeadingZeros(QStringLiteral("00123")), QStringLiteral("123"));
    EXPECT_EQ(TrimLeadingZeros(QString()), QString());
    EXPECT_EQ(KeepLettersAndDigits(QStringLiteral("ab-12 \u00c4/x")), QStringLiteral("ab12x"));
    EXPECT_TRUE(IsWholeNumber(QStringLiteral("-12")));
    // One more than the largest 32-bit signed integer, so the range counts as well as the digits.
    EXPECT_FALSE(IsWholeNumber(QStringLiteral("2147483648")));
    EXPECT_FALSE(IsWholeNumber(QStringLiteral(" 12")));
    EXPECT_FALSE(IsWholeNumber(QString()));
    EXPECT_TRUE(StartsWith(QString(), QStringLiteral("x")));
    EXPECT_FALSE(StartsWith(QStringLiteral("a"), QStringLiteral("A")));
}

// A line break before the end must not pass for the end of the number.
TEST(SearchText, NumbersEndWithTheText)
{
    struct Case
    {
        const char *text;
        bool whole;
        bool decimal;
    };
    // Blanks around a decimal number are accepted, but none around a whole number. A line break
    // spoils both, even with a blank after it.
    const Case cases[] = {
        {"12", true, true},       {"12\n", false, false},   {"12\r\n", false, false},
        {"12\n\n", false, false}, {"\n12", false, false},   {"1.5", false, true},
        {"1.5\n", false, false},  {" 1.5 ", false, true},   {" 1.5 \n", false, false},
        {"1.5\n ", false, false}, {"-3e2\n", false, false},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        // Prints line breaks as escapes, so the entries that differ only in them can be told apart
        // in a failure message.
        const std::string shown = ::testing::PrintToString(std::string(c.text));
        EXPECT_EQ(IsWholeNumber(text), c.whole) << shown;
        EXPECT_EQ(IsDecimalNumber(text), c.decimal) << shown;
    }
}

} // namespace
