/*
 * Checks CompareNatural and AppendNaturalSortKey against one table of string pairs, since both
 * must give the same order. Each pair is compared forwards, backwards and through its sort keys,
 * with results reduced to their sign.
 */
#include "platform/NaturalCompare.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

struct Case
{
    const char16_t *a;
    const char16_t *b;
    int expected; // sign
};

int sign(int v)
{
    // Gives -1, 0 or 1, so the table does not depend on how large a comparison result is: for 5 it
    // is 1 - 0, for -5 it is 0 - 1.
    return (v > 0) - (v < 0);
}

TEST(CompareNatural, DigitRunsByValueLettersWithoutCase)
{
    const Case cases[] = {
        {u"9", u"10", -1}, // the number, not the text, decides
        {u"10000", u"9997", 1},
        {u"DSBC-32", u"DSBC-100", -1},
        {u"abc", u"ABC", 0}, // letters without case
        {u"a", u"B", -1},
        {u"007", u"7", 0}, // leading zeros do not count
        {u"x2y", u"x10", -1},
        {u"1a", u"a", -1}, // a digit run sorts before other characters
        {u"", u"a", -1},
        {u"a", u"", 1},
        {u"", u"", 0},
        {u"ab", u"abc", -1},
        {u"123456789012345678901", u"123456789012345678902", -1}, // longer than 64 bits
        {u"99999999999999999999", u"100000000000000000000", -1},
        {u"M5x10", u"M5x9", 1},
    };
    for (const Case &c : cases) {
        const QString a = QString::fromUtf16(c.a);
        const QString b = QString::fromUtf16(c.b);
        EXPECT_EQ(sign(CompareNatural(a, b)), c.expected)
            << a.toStdString() << " / " << b.toStdString();
        EXPECT_EQ(sign(CompareNatural(b, a)), -c.expected) << "reversed";
        // The keys start empty because the function appends. Compared unit by unit, they must rank
        // as the texts do, so "007" and "7" need equal keys.
        std::u32string keyA;
        std::u32string keyB;
        AppendNaturalSortKey(a, keyA);
        AppendNaturalSortKey(b, keyB);
        EXPECT_EQ(sign(keyA.compare(keyB)), c.expected) << "sort key " << a.toStdString();
    }
}

} // namespace
