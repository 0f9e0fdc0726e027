/*
 * Checks the text helpers of KV_Str at their edges: cutting a text into fields and tokens, taking
 * a file name out of a path, replacing, comparing endings and removing white space. Each test but
 * one walks a table of inputs and expected results. The cutting functions count from 1 and answer
 * with an empty text when there is no such piece, so an empty result can mean an empty piece or
 * none at all.
 */
#include "core/KV_Str.h"

#include <gtest/gtest.h>

using namespace KV_Str;

namespace {

// The separator is a single character here, while TokenCase has a text of any length.
struct FieldCase
{
    const char16_t *text;
    char16_t sep;
    int n;
    const char16_t *expected;
};

TEST(KV_Str, GetField)
{
    const FieldCase cases[] = {
        {u"a;b;c", u';', 2, u"b"},
        {u"a;b;c", u';', 3, u"c"}, // last field runs to the end
        {u"a;b;c", u';', 4, u""},  // past the last field
        {u"a;b;c", u';', 0, u""},  // N = 0 never matches
        {u"a;b;", u';', 3, u""},   // empty last field after a trailing separator
        {u"", u';', 1, u""},
        {u"abc", u';', 1, u"abc"}, // no separator: field 1 is the whole text
        {u"a;;b", u';', 2, u""},   // empty middle field
        {u"a;;b", u';', 3, u"b"},
        {u"x|y", u'|', 2, u"y"},
    };
    // GetField takes its number as an 8-bit value, so a case can hold only 0 to 255; a larger n
    // would be cut down by the cast.
    for (const auto &c : cases)
        EXPECT_EQ(
            GetField(QString::fromUtf16(c.text), QChar(c.sep), static_cast<std::uint8_t>(c.n)),
            QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.text).toStdString() << " N=" << c.n;
}

TEST(KV_Str, GetFieldCountsPast255SeparatorsWithoutWrapping)
{
    // The text runs on to 300, so field 255, the highest that can be asked for, still has a
    // separator behind it. The result must end there and not run on with "256;257".
    QString text;
    for (int i = 1; i <= 300; ++i)
        text += QString::number(i) + u';';
    EXPECT_EQ(GetField(text, u';', 255), QStringLiteral("255"));
}

// n stays a full int for GetToken, which lets the table ask for negative and very large numbers.
struct TokenCase
{
    const char16_t *text;
    const char16_t *sep;
    int n;
    const char16_t *expected;
};

TEST(KV_Str, GetToken)
{
    const TokenCase cases[] = {
        {u"x--y--z", u"--", 2, u"y"},
        {u"x--y--z", u"--", 3, u"z"},
        {u"x--y--z", u"--", 4, u""}, // used up: empty from here on
        {u"x--y--z", u"--", 0, u""},
        {u"x--y--z", u"--", -1, u""},
        {u"a;;b", u";", 2, u""}, // adjacent separators give an empty token
        {u"a;;b", u";", 3, u"b"},
        {u"a;b", u"", 1, u"a;b"}, // empty separator: token 1 is the whole text
        {u"a;b", u"", 2, u""},
        {u"aXb", u"x", 1, u"aXb"}, // case-sensitive
        {u"a;", u";", 2, u""},     // a trailing separator leaves nothing
        {u"", u";", 1, u""},
        {u"a;b", u";", 2147483647, u""}, // ends with the text, not after n steps
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetToken(QString::fromUtf16(c.text), QString::fromUtf16(c.sep), c.n),
                  QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.text).toStdString() << " N=" << c.n;
}

// FetchToken changes both arguments: the first token moves to token, and text keeps what follows
// the separator. Without a separator the whole text becomes the token and nothing remains, so
// calling it until text is empty comes to an end.
TEST(KV_Str, FetchToken)
{
    struct Case
    {
        const char16_t *text, *sep, *token, *rest;
    } cases[] = {
        {u"key=value", u"=", u"key", u"value"},
        {u"value", u"=", u"value", u""},
        {u"", u"=", u"", u""},
        {u"a--b--c", u"--", u"a", u"b--c"},
        {u"=x", u"=", u"", u"x"},
        {u"a=b", u"", u"a=b", u""},
    };
    for (const auto &c : cases) {
        QString text = QString::fromUtf16(c.text);
        // Starts with a value so that the empty-text case proves the token is overwritten and not
        // left as it was.
        QString token = QStringLiteral("old");
        FetchToken(text, QString::fromUtf16(c.sep), token);
        EXPECT_EQ(token, QString::fromUtf16(c.token));
        EXPECT_EQ(text, QString::fromUtf16(c.rest));
    }
}

// The count is the number of separators plus one, less one if the text ends with a separator:
// "a;;b" gives 3, "a;b;" gives 2. In "a---b" the first two dashes are the match and the third
// belongs to the second token.
TEST(KV_Str, CountTokens)
{
    struct Case
    {
        const char16_t *text, *sep;
        int expected;
    } cases[] = {
        {u"", u";", 0},   {u"abc", u";", 1},   {u"a;b;", u";", 2},
        {u";;", u";", 2}, {u"a;;b", u";", 3},  {u";", u";", 1},
        {u"abc", u"", 1}, {u"a--b", u"--", 2}, {u"a---b", u"--", 2}, // matches do not overlap
    };
    for (const auto &c : cases)
        EXPECT_EQ(CountTokens(QString::fromUtf16(c.text), QString::fromUtf16(c.sep)), c.expected)
            << QString::fromUtf16(c.text).toStdString();
}

// Only the last extension goes, and only within the part after the last folder mark. Backslash,
// slash and the colon of a drive all count as such a mark, so "C:file.prx" gives "file". A name
// that is nothing but an extension, or a path that ends in a folder, gives an empty text.
TEST(KV_Str, ExtractFileNameWithoutExt)
{
    struct Case
    {
        const char16_t *path, *expected;
    } cases[] = {
        {u"C:\\Lists\\Project.tar.gz", u"Project.tar"},
        {u"C:\\old.dir\\file", u"file"}, // a dot in a folder is no extension
        {u"name", u"name"},
        {u".x", u""},
        {u"C:\\Lists\\", u""},
        {u"C:file.prx", u"file"},
        {u"/home/user/list.prx", u"list"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ExtractFileNameWithoutExt(QString::fromUtf16(c.path)),
                  QString::fromUtf16(c.expected));
}

// Each "a" in "aaa" becomes "aa", six letters in all; searching the inserted text again would
// never finish. An empty pattern matches nothing, so the text comes back unchanged.
TEST(KV_Str, ReplaceAll)
{
    struct Case
    {
        const char16_t *text, *pattern, *replacement, *expected;
    } cases[] = {
        {u"a.b.c", u".", u"..", u"a..b..c"}, {u"abc", u"", u"x", u"abc"},
        {u"AbA", u"a", u"x", u"AbA"},     // case-sensitive
        {u"aaa", u"a", u"aa", u"aaaaaa"}, // brought-in text is not searched again
        {u"xyxy", u"xy", u"", u""},          {u"abc", u"abc", u"z", u"z"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReplaceAll(QString::fromUtf16(c.text), QString::fromUtf16(c.pattern),
                             QString::fromUtf16(c.replacement)),
                  QString::fromUtf16(c.expected));
}

// An empty suffix fits any text, even an empty one, and a suffix longer than the text never fits.
// Ignoring case covers plain Latin letters only, so an umlaut must match exactly.
TEST(KV_Str, EndsWith)
{
    struct Case
    {
        const char16_t *text, *suffix;
        bool ignoreCase, expected;
    } cases[] = {
        {u"Item]", u"]", true, true},  {u"abc", u"ABC", true, true},
        {u"ab", u"abc", true, false},  {u"any", u"", false, true},
        {u"", u"", true, true},        {u"abc", u"ab", false, false},
        {u"abc", u"BC", false, false}, {u"\u00e4bc", u"\u00c4BC", true, false}, // only a..z fold
    };
    for (const auto &c : cases)
        EXPECT_EQ(EndsWith(QString::fromUtf16(c.text), QString::fromUtf16(c.suffix), c.ignoreCase),
                  c.expected)
            << QString::fromUtf16(c.text).toStdString() << " / "
            << QString::fromUtf16(c.suffix).toStdString();
}

// White space here is wider than ASCII: no-break, ideographic and em spaces go, and so do the line
// and paragraph separators and the next-line control. The first literal is written in pieces
// because a hex escape takes in all hex digits after it: "\x0b5" would be one character instead of
// two.
TEST(KV_Str, RemoveWhiteSpace)
{
    struct Case
    {
        const char16_t *text, *expected;
    } cases[] = {
        {u"1 2\t3\r\n4\x0b"
         u"5\x0c"
         u"6",
         u"123456"},
        {u"a\u00a0b\u3000c\u0085d", u"abcd"},
        {u"a\u2028b\u2029c\u2003d", u"abcd"},
        {u"A-1,.;_", u"A-1,.;_"},
        {u"", u""},
        {u"\u200b", u"\u200b"}, // zero-width space is a format character, not a separator
    };
    for (const auto &c : cases)
        EXPECT_EQ(RemoveWhiteSpace(QString::fromUtf16(c.text)), QString::fromUtf16(c.expected));
}

} // namespace
