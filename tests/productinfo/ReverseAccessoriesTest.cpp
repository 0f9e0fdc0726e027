// The reverse accessory search: a small link table and result list that show its rules, the
// cap of 500 entries, and the sample catalogue compared with a plain reading of the rules.
#include "productinfo/ReverseAccessories.h"

#include "core/ProductRowBuilder.h"
#include "core/ProductRows.h"
#include "support/SampleCatalogue.h"

#include <QHash>
#include <gtest/gtest.h>

using namespace ReverseAccessories;

namespace {

TProductData article(const QString &partNo, const QString &links, bool group = false)
{
    TProductData d;
    d.PartNo = partNo;
    d.TypeCode = QStringLiteral("T-") + partNo;
    d.Description = QStringLiteral("D ") + partNo;
    d.AccLinkIds = links;
    d.IsGroupRow = group;
    return d;
}

// Line k + 1 is link group k: 900 is listed by groups 0 and 2.
const THashedStringList kLinks(QStringList{QStringLiteral("linkGroupId,articleIdAccListSorted"),
                                           QStringLiteral("G1,900,901"), QStringLiteral("G2,902"),
                                           QStringLiteral("G3,900"), QString(),
                                           QStringLiteral("900"), QStringLiteral("G6,903")});

TEST(ReverseAccessories, GroupsAndArticlesThatLinkToThem)
{
    EXPECT_EQ(GroupsListing(kLinks, u"900"), (std::vector<int>{0, 2}));
    // The group id itself and a line of one field list nothing.
    EXPECT_TRUE(GroupsListing(kLinks, u"G1").empty());

    TProductRowStore rows;
    TProductNode *first = rows.AddRoot(article("100", "0"));
    rows.Add(first, article("500", "4,0")); // a child row is visited too
    rows.AddRoot(article("200", "1, 2"));   // linked through the second group
    TProductNode *hidden = rows.AddRoot(article("300", "2"));
    rows.SetHidden(*hidden, true);         // hidden by a filter: found all the same
    rows.AddRoot(article("G", "0", true)); // group rows are passed over
    rows.AddRoot(article("AB1", "0,2"));   // both groups: listed once
    rows.AddRoot(article("ab1", "2"));     // the same part number in other case
    rows.AddRoot(article("400", "1"));     // links only elsewhere
    rows.AddRoot(article("600", QString()));

    const TResult r = BuildIsAccessoryOfTree(kLinks, rows, QStringLiteral("900"));
    EXPECT_TRUE(r.ListReplaced);
    QStringList found;
    for (const TEntry &e : r.Entries)
        found << e.PartNo;
    EXPECT_EQ(found, QStringList({"100", "500", "200", "300", "AB1"}));
    EXPECT_EQ(r.Entries[0], (TEntry{"100", "T-100", "D 100"}));

    // No group lists it: the window keeps what it shows.
    const TResult none = BuildIsAccessoryOfTree(kLinks, rows, QStringLiteral("777"));
    EXPECT_FALSE(none.ListReplaced);
    EXPECT_TRUE(none.Entries.empty());
    // A group lists it but no article links to that group: the list is emptied.
    const TResult empty = BuildIsAccessoryOfTree(kLinks, rows, QStringLiteral("903"));
    EXPECT_TRUE(empty.ListReplaced);
    EXPECT_TRUE(empty.Entries.empty());
}

TEST(ReverseAccessories, CapOf500)
{
    for (const int articles : {499, 500, 620}) {
        TProductRowStore rows;
        for (int i = 0; i < articles; ++i)
            rows.AddRoot(article(QString::number(10000 + i), QStringLiteral("0")));
        const TResult r = BuildIsAccessoryOfTree(kLinks, rows, QStringLiteral("901"));
        EXPECT_EQ(r.Entries.size(), static_cast<size_t>(std::min(articles, kMaxEntries)))
            << articles;
        EXPECT_EQ(CountText(static_cast<int>(r.Entries.size())),
                  articles < 500 ? u"  [499]" : u"  [>500]")
            << articles;
    }
}

TEST(ReverseAccessories, CaptionsAndMessage)
{
    const TCaptions c = Captions("900", "AB-1", "Fitting", "is Accessory of..", 3);
    EXPECT_EQ(c.Window, u"900 AB-1 Fitting is Accessory of..  [3]");
    EXPECT_EQ(c.Headline, u" 900 - AB-1 is Accessory of..  [3]");
    EXPECT_EQ(NotAccessoryText("900", "AB-1", "Fitting", "is NOT an accessory of a product."),
              u"900 - AB-1 - Fitting\r\n\r\nis NOT an accessory of a product.");
}

// The sample catalogue against a plain reading of the rules: split every line and every
// row's ids, compare texts, look through the entries for a duplicate.
struct TPlainRow
{
    const TProductData *Data;
    QStringList Ids;
};

std::vector<TEntry> plainReading(const THashedStringList &links, const std::vector<TPlainRow> &rows,
                                 const QString &partNo)
{
    QStringList ids;
    for (int line = 1; line < links.Count(); ++line) {
        const QStringList fields = links[line].split(u',');
        if (fields.size() >= 2 && fields.mid(1).contains(partNo))
            ids << QString::number(line - 1);
    }
    std::vector<TEntry> entries;
    for (const TPlainRow &row : rows) {
        const TProductData &d = *row.Data;
        if (d.IsGroupRow || d.AccLinkIds.isEmpty())
            continue;
        for (const QString &id : ids) {
            const bool listed = std::any_of(entries.begin(), entries.end(), [&](const TEntry &e) {
                return e.PartNo.compare(d.PartNo, Qt::CaseInsensitive) == 0;
            });
            if (row.Ids.contains(id) && !listed)
                entries.push_back({d.PartNo, d.TypeCode, d.Description});
        }
        if (entries.size() >= 500)
            break;
    }
    return entries;
}

TEST(ReverseAccessories, SampleCatalogue)
{
    TProductRowStore rows;
    TRowBuildOptions o;
    o.Range = TProductRangeKind::Worldwide;
    o.QuickDelivery = &SampleTable("LFP_EMEA");
    o.LanguageBlock = 6;
    IProductRowSources none;
    TProductRowBuilder(SampleArticleTables(), o, none).Build(rows);
    const THashedStringList &links = SampleTable("AccDataLinkToAccArticleIDListPR");
    ASSERT_GT(links.Count(), 100);

    std::vector<TPlainRow> plain;
    rows.ForEach([&plain](const TProductNode *node) {
        plain.push_back({&node->Data, node->Data.AccLinkIds.split(u',')});
        return true;
    });

    // Accessories of a few articles and of many, from groups spread over the table.
    int compared = 0;
    for (int line = 1; line < links.Count(); line += links.Count() / 12) {
        const QString partNo = links[line].section(u',', -1);
        const std::vector<TEntry> expected = plainReading(links, plain, partNo);
        const TResult r = BuildIsAccessoryOfTree(links, rows, partNo);
        EXPECT_TRUE(r.ListReplaced) << partNo.toStdString();
        EXPECT_EQ(r.Entries, expected) << partNo.toStdString();
        compared += !expected.empty();
    }
    EXPECT_GT(compared, 6);
}

} // namespace
