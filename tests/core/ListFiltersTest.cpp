// The list filters: the wildcard test of the filter boxes and the combined row test.
#include "core/ListFilters.h"

#include "core/ProductListColumns.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <span>
#include <vector>

namespace {

struct WildcardCase
{
    const char *text;
    const char *filter;
    bool matches;
};

class Wildcard : public ::testing::TestWithParam<WildcardCase>
{
};

TEST_P(Wildcard, MatchesAnywhereInTheText)
{
    const WildcardCase c = GetParam();
    EXPECT_EQ(MatchesWildcard(QString::fromUtf8(c.text), QString::fromUtf8(c.filter)), c.matches)
        << "text '" << c.text << "' filter '" << c.filter << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Wildcard,
    ::testing::Values(
        // "?" stands for exactly one character.
        WildcardCase{"ABCD-32", "AB?D", true}, WildcardCase{"ABXY-32", "AB?D", false},
        WildcardCase{"AC", "A?C", false}, WildcardCase{"", "?", false},
        // The filter may stand anywhere: the pattern is "*32*".
        WildcardCase{"ABCD-32", "32", true}, WildcardCase{"ABXY-32", "32", true},
        // The filter is upper-cased; the text is compared as it is.
        WildcardCase{"ABCD-32", "ab?d", true}, WildcardCase{"abcd", "AB", false},
        // An empty filter matches everything, also an empty text.
        WildcardCase{"ABC", "", true}, WildcardCase{"", "", true},
        // "*" inside the filter, and the backtracking to the last "*".
        WildcardCase{"DSBC-32-100", "DSBC*100", true},
        WildcardCase{"DSBC-32-100", "100*DSBC", false}, WildcardCase{"AAB", "AB", true},
        WildcardCase{"ABABAC", "ABAC", true}, WildcardCase{"XAYBZ", "A*B", true},
        WildcardCase{"XAYZ", "A*B", false},
        // Letters beyond ASCII are upper-cased too.
        WildcardCase{"MAGNETVENTIL Ä", "ventil ä", true}));

TProductData row(const char *typeCode, const char *description = "", const char *range = "")
{
    TProductData r;
    r.PartNo = QStringLiteral("100");
    r.TypeCode = QString::fromUtf8(typeCode);
    r.Description = QString::fromUtf8(description);
    r.RangeCode = QString::fromLatin1(range);
    return r;
}

TAddSearchKey key(const char *partNo, const char *id1, const char *id2 = "")
{
    TAddSearchKey k;
    k.Fields[SearchKeyField::CustomerPartNo] = QStringLiteral("C-1");
    k.Fields[SearchKeyField::PartNo] = QString::fromLatin1(partNo);
    k.Fields[SearchKeyField::ID1] = QString::fromLatin1(id1);
    k.Fields[SearchKeyField::ID2] = QString::fromLatin1(id2);
    return k;
}

TEST(RowPassesFilters, EveryFilterThatIsOnMustHold)
{
    TProductData r = row("DSBC-32-100", "Standard cylinder", "A");
    r.AddInfo[3] = QStringLiteral("stock item");
    r.InFilterList[2] = true;

    TListFilters none;
    EXPECT_FALSE(none.AnyOn());
    EXPECT_TRUE(RowPassesFilters(r, none));

    struct Case
    {
        const char *why;
        std::function<void(TListFilters &)> set;
        bool passes;
    };
    const Case cases[] = {
        {"type matches", [](TListFilters &f) { f.TypeCode = WildcardPattern("32-1"); }, true},
        {"type differs", [](TListFilters &f) { f.TypeCode = WildcardPattern("ADN"); }, false},
        // The description is upper-cased before the comparison.
        {"designation in lower case",
         [](TListFilters &f) { f.Designation = WildcardPattern("standard"); }, true},
        {"information column", [](TListFilters &f) { f.AddInfo[3] = WildcardPattern("STOCK"); },
         true},
        {"other information column",
         [](TListFilters &f) { f.AddInfo[4] = WildcardPattern("STOCK"); }, false},
        {"empty filter text", [](TListFilters &f) { f.TypeCode = WildcardPattern(""); }, true},
        {"core range", [](TListFilters &f) { f.CoreRange = true; }, true},
        {"product filter of the row", [](TListFilters &f) { f.ProductFilter[2] = true; }, true},
        {"two product filters",
         [](TListFilters &f) { f.ProductFilter[2] = f.ProductFilter[5] = true; }, false},
        {"all that hold together",
         [](TListFilters &f) {
             f.TypeCode = WildcardPattern("DSBC");
             f.Designation = WildcardPattern("cyl?nder");
             f.CoreRange = true;
             f.ProductFilter[2] = true;
         },
         true},
        {"one of them fails",
         [](TListFilters &f) {
             f.TypeCode = WildcardPattern("DSBC");
             f.Designation = WildcardPattern("valve");
             f.CoreRange = true;
         },
         false},
    };
    for (const Case &c : cases) {
        TListFilters f;
        c.set(f);
        EXPECT_TRUE(f.AnyOn()) << c.why;
        EXPECT_EQ(RowPassesFilters(r, f), c.passes) << c.why;
    }

    TProductData outside = r;
    outside.RangeCode = QStringLiteral("W");
    TListFilters core;
    core.CoreRange = true;
    EXPECT_FALSE(RowPassesFilters(outside, core));
}

TEST(RowPassesFilters, CustomerKeys)
{
    const TSearchKeyTable keys(
        {key("100", ""), key("200", "K-ID1"), key("300", "ID1", "ID2"), key("200", "K-ID2")});
    const TSearchKeyIndex index(keys);
    TListFilters f;
    f.CustomerKeys = &index;

    struct Case
    {
        const char *partNo;
        const char *typeCode;
        const char *button;
        bool filter;   // the customer-key filter
        bool treeNode; // the rows of the search-key tree node
    };
    const Case cases[] = {
        {"100", "ANY", "", true, true},          // a key without ID1 takes every row
        {"200", "K-ID1", "F", true, true},       // ID1 is the type code
        {"200", "OTHER", "F", false, false},     // an ident-code row needs its codes
        {"200", "OTHER", "", false, true},       // other kinds match on the part number
        {"300", "ID1 | ID2", "X", true, true},   // ID1 and ID2 with the separator
        {"300", "ID1", "X", false, false},       // the key has an ID2
        {"300", "ID1 - ID2", "X", false, false}, // another separator
        {"200", "K-ID2", "X", true, true},       // a later key of the same part number
        {"400", "ID1", "", false, false},        // no key of the part number
    };
    for (const Case &c : cases) {
        TProductData r = row(c.typeCode);
        r.PartNo = QString::fromLatin1(c.partNo);
        r.ButtonCode = QString::fromLatin1(c.button);
        EXPECT_EQ(RowPassesFilters(r, f), c.filter) << c.partNo << " " << c.typeCode;
        EXPECT_EQ(index.MatchesRowOfAnyKind(r), c.treeNode) << c.partNo << " " << c.typeCode;
    }
}

TEST(SearchKeyIndex, ChainsOfEveryPartNumberInTheKeysOrder)
{
    // Many part numbers, some with several keys far apart, and texts that differ only in
    // case or length: each part number's chain is its keys in order, and nothing else.
    QList<TAddSearchKey> list;
    for (int k = 0; k < 5000; ++k) {
        const int n = (k * 7919) % 1700;
        const QByteArray partNo = QByteArray(n % 3 == 0   ? "p"
                                             : n % 3 == 1 ? "P"
                                                          : "") +
                                  QByteArray::number(n);
        list.append(key(partNo.constData(), ""));
    }
    const TSearchKeyTable keys(list);
    std::vector<std::uint32_t> hashes;
    for (int k = 0; k < keys.size(); ++k)
        hashes.push_back(TSearchKeyIndex::PartNoHash(keys.Field(k, SearchKeyField::PartNo)));
    std::map<QString, std::vector<int>> expected;
    for (int k = 0; k < keys.size(); ++k)
        expected[keys.Field(k, SearchKeyField::PartNo).toString()].push_back(k);
    // Made from the keys, with their hashes given, and with hashes of another count (not taken).
    const std::vector<std::uint32_t> tooFew(hashes.begin(), hashes.end() - 1);
    for (const std::span<const std::uint32_t> given :
         {std::span<const std::uint32_t>(), std::span<const std::uint32_t>(hashes),
          std::span<const std::uint32_t>(tooFew)}) {
        const TSearchKeyIndex index(keys, given);
        for (const auto &[partNo, chain] : expected) {
            std::vector<int> found;
            for (int k = index.FirstKey(partNo); k >= 0; k = index.NextKey(k))
                found.push_back(k);
            EXPECT_EQ(found, chain) << partNo.toStdString() << " " << given.size();
        }
        for (const char *absent : {"", "p1", "P0", "17000", "p0 "})
            EXPECT_EQ(index.FirstKey(QString::fromLatin1(absent)), -1) << absent;
    }
    EXPECT_EQ(TSearchKeyIndex().FirstKey(u"p0"), -1);
    EXPECT_EQ(TSearchKeyIndex(TSearchKeyTable()).FirstKey(u"p0"), -1);
}

} // namespace
