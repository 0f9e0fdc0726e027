// The order and the numbers of the articles, worked out when the tables are baked, against
// what the rows of the result list get from the tables' texts without them.
#include "core/ArticleOrder.h"

#include "ResultListFixtures.h"
#include "core/ArticleNumbers.h"
#include "core/CatalogueTables.h"
#include "core/ProductListColumns.h"
#include "core/ProductRowBuilder.h"
#include "support/SampleCatalogue.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::uint32_t> order(const QStringList &partNos, const QStringList &sortTypes)
{
    const THashedStringList partNo(partNos);
    const THashedStringList sortType(sortTypes);
    return ArticleOrder::Compute(partNo, &sortType);
}

TEST(ArticleOrder, StableByTheSortNumbers)
{
    struct Case
    {
        const char *why;
        QStringList sortTypes;
        std::vector<std::uint32_t> expected;
    };
    const QStringList partNos{"header", "a", "b", "c", "d"};
    const Case cases[] = {
        {"by number, not by text", {"h", "10", "9", "100", "1"}, {4, 2, 1, 3}},
        {"equal numbers keep the table's order", {"h", "2", "1", "2", "1"}, {2, 4, 1, 3}},
        {"no number counts as 0", {"h", "x", "-1", "", "0"}, {2, 1, 3, 4}},
        {"missing lines count as 0", {"h", "1"}, {2, 3, 4, 1}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(order(partNos, c.sortTypes), c.expected) << c.why;
    // Without sort types every article counts the same, so the lines stay in the table's order.
    EXPECT_EQ(ArticleOrder::Compute(THashedStringList(partNos), nullptr),
              (std::vector<std::uint32_t>{1, 2, 3, 4}));
    // A table with nothing but its header has no article to order.
    EXPECT_TRUE(order({"header"}, {"h"}).empty());
}

TEST(ArticleOrder, ReadTakesOnlyAnOrderOfTheTablesLines)
{
    const auto read = [](std::vector<std::uint32_t> lines, int partNoCount) {
        const QByteArray bytes = ArticleOrder::ToBytes(lines);
        return ArticleOrder::Read(bytes.constData(), size_t(bytes.size()), partNoCount).size();
    };
    EXPECT_EQ(read({3, 1, 2}, 4), 3u);
    EXPECT_EQ(read({3, 1}, 4), 0u);       // too short for the tables
    EXPECT_EQ(read({3, 1, 2, 4}, 4), 0u); // too long
    EXPECT_EQ(read({3, 1, 4}, 4), 0u);    // a line beyond the tables
    EXPECT_EQ(read({0, 1, 2}, 4), 0u);    // the header line
    EXPECT_EQ(read({1, 1, 2}, 4), 0u);    // a line twice
    // Five bytes are no whole number of 32-bit values. The length is given because the literal
    // contains zero bytes, at which a plain C string would end.
    const QByteArray odd("\x01\x00\x00\x00\x02", 5);
    EXPECT_TRUE(ArticleOrder::Read(odd.constData(), 5, 2).empty());
}

TEST(ArticleOrder, TheBakedOrderIsTheOneOfTheBakedTables)
{
    const std::span<const std::uint32_t> baked = CatalogueTables::ArticleOrder();
    const THashedStringList sortType = CatalogueTables::Load(QStringLiteral("SORTTYPE_"));
    const std::vector<std::uint32_t> computed =
        ArticleOrder::Compute(CatalogueTables::Load(QStringLiteral("PARTNO_")), &sortType);
    // Guards the comparison below, which two empty orders would pass as well.
    ASSERT_GT(computed.size(), 30000u);
    EXPECT_TRUE(std::equal(baked.begin(), baked.end(), computed.begin(), computed.end()));
}

TEST(ArticleNumbers, SortNumberAndTheTreeNodesOfTheLineBefore)
{
    const THashedStringList partNo(QStringList{"header", "a", "b", "c"});
    // The sort number is read at the article's own line: "7" for a, "x" counts as 0 for b, and the
    // missing line for c counts as 0 too.
    const THashedStringList sortType(QStringList{"s", "7", "x"}); // c has no line
    // The tree nodes are read one line higher, so "12" belongs to a, the empty text to b and
    // "40000" to c. Kept in 16 signed bits, 40000 becomes 40000 - 65536 = -25536.
    const THashedStringList level1(QStringList{"12", "", "40000"});
    const THashedStringList level3(QStringList{"1", "2", "-5", "9"});
    // The family number is read at the article's own line and looked up in bnnId, and the position
    // found there is kept: "0002" gives 2 and "0001" gives 1. "0009" is not in that list, so c has
    // no family.
    const THashedStringList xyNo(QStringList{"bnn", "0002", "0001", "0009"});
    const THashedStringList bnnId(QStringList{"0000", "0001", "0002"});
    // A null pointer stands for a tree level without a table.
    const std::vector<TArticleNumbers> n = ArticleNumbers::Compute(
        partNo, &sortType, {&level1, nullptr, &level3, nullptr, nullptr}, &xyNo, &bnnId);
    ASSERT_EQ(n.size(), 4u);
    EXPECT_EQ(n[1].SortNumber, 7);
    EXPECT_EQ(n[2].SortNumber, 0);
    EXPECT_EQ(n[3].SortNumber, 0);
    EXPECT_EQ(n[1].TreeNodes[0], 12); // article i reads line i - 1
    EXPECT_EQ(n[2].TreeNodes[0], 0);
    EXPECT_EQ(n[3].TreeNodes[0], std::int16_t(40000)); // as the row's 16 bits keep it
    EXPECT_EQ(n[3].TreeNodes[2], -5);
    EXPECT_EQ(n[0].TreeNodes[2], 0); // the header has no line before it
    EXPECT_EQ(n[1].FamilyLine, 2);
    EXPECT_EQ(n[2].FamilyLine, 1);
    EXPECT_EQ(n[3].FamilyLine, TArticleNumbers::kNoFamily);
    const QByteArray bytes = ArticleNumbers::ToBytes(n);
    EXPECT_EQ(ArticleNumbers::Read(bytes.constData(), size_t(bytes.size()), 4).size(), 4u);
    // The bytes hold four entries. Read refuses them for a table of five lines instead of giving a
    // part.
    EXPECT_TRUE(ArticleNumbers::Read(bytes.constData(), size_t(bytes.size()), 5).empty());
}

TEST(ArticleNumbers, TheBakedNumbersAreThoseOfTheBakedTables)
{
    const THashedStringList partNo = CatalogueTables::Load(QStringLiteral("PARTNO_"));
    const THashedStringList sortType = CatalogueTables::Load(QStringLiteral("SORTTYPE_"));
    // The first array owns the tables and the second only points into it, so the first has to live
    // until Compute has returned.
    std::array<THashedStringList, 5> levels;
    std::array<const THashedStringList *, 5> treeNodes{};
    for (size_t k = 0; k < levels.size(); ++k) {
        // The tables are numbered from 1, so index 0 loads TreeNode1.
        levels[k] = CatalogueTables::Load(QStringLiteral("TreeNode%1").arg(k + 1));
        treeNodes[k] = &levels[k];
    }
    const THashedStringList xyNo = CatalogueTables::Load(QStringLiteral("XYNO_"));
    const THashedStringList bnnId = CatalogueTables::Load(QStringLiteral("BNN_ID"));
    const std::vector<TArticleNumbers> computed =
        ArticleNumbers::Compute(partNo, &sortType, treeNodes, &xyNo, &bnnId);
    const std::span<const TArticleNumbers> baked = CatalogueTables::ArticleNumbers();
    ASSERT_EQ(baked.size(), computed.size());
    // The comparison ends after five differing lines, so that a wholly different table does not
    // fill the output with a message for every article.
    int wrong = 0;
    for (size_t i = 0; i < computed.size() && wrong < 5; ++i) {
        if (baked[i].SortNumber != computed[i].SortNumber ||
            baked[i].TreeNodes != computed[i].TreeNodes ||
            baked[i].FamilyLine != computed[i].FamilyLine) {
            ADD_FAILURE() << "line " << i;
            ++wrong;
        }
    }
}

// The rows in their order, with what tells rows of one article apart.
QStringList rowsOf(const TProductRowStore &rows)
{
    // Each row becomes one text, so that two lists can be compared in one step and a difference
    // shows readably. Only the root rows are read.
    QStringList out;
    for (int i = 0; i < rows.RootCount(); ++i) {
        const TProductData &d = rows.RootAt(i)->Data;
        QString nodes;
        for (std::int16_t id : d.TreeNodeIds)
            nodes += QString::number(id) + u',';
        out.append(d.PartNo + u'/' + d.TypeCode + u'/' + QString::number(d.SortKey) + u'/' +
                   d.RangeCode + u'/' + nodes + u'/' + d.Description);
    }
    return out;
}

// The rows built over the order and numbers worked out beforehand are the rows the tables'
// texts and the sort give.
TEST(ArticleOrder, SampleRowsAreTheSortedRows)
{
    struct Case
    {
        const char *why;
        TProductRangeKind range;
        const char *region;
        bool outdated;
    };
    const Case cases[] = {
        {"every article", TProductRangeKind::Worldwide, nullptr, false},
        {"a region's articles", TProductRangeKind::Region, "ARTICLES_NAM", false},
        {"with the phased-out rows behind", TProductRangeKind::Worldwide, nullptr, true},
    };
    for (const Case &c : cases) {
        TRowBuildOptions o;
        o.Range = c.range;
        o.RegionArticles = c.region ? &SampleTable(c.region) : nullptr;
        o.QuickDelivery = &SampleTable("LFP_EMEA");
        o.LanguageBlock = 6;
        o.WithOutdatedProducts = c.outdated;
        // The plain base class serves as the sources, so this comparison is about the catalogue's
        // own articles.
        IProductRowSources none;
        // Both builds use the same tables and options. The first also gets the order and numbers
        // worked out beforehand, the second has to read and sort the texts itself.
        TCatalogueArticleTables sorted = SampleArticleTables();
        sorted.Order = CatalogueTables::ArticleOrder();
        sorted.Numbers = CatalogueTables::ArticleNumbers();
        // With an empty order or no numbers, both builds could go the same way and would then
        // agree without proving anything.
        ASSERT_FALSE(sorted.Order.empty());
        ASSERT_FALSE(sorted.Numbers.empty());
        TProductRowStore withOrder;
        TProductRowBuilder(sorted, o, none).Build(withOrder);
        TProductRowStore bySort;
        TProductRowBuilder(SampleArticleTables(), o, none).Build(bySort);
        // Makes sure that the equal lists are not equal just because they are empty.
        EXPECT_GT(bySort.RootCount(), 1000) << c.why;
        EXPECT_EQ(rowsOf(withOrder), rowsOf(bySort)) << c.why;
    }
}

// Additional products on top and customer-key rows, with sort numbers that the order of the
// articles alone does not keep apart from them (negative ones, equal ones).
class AdditionalOnTop : public IProductRowSources
{
public:
    bool ReadAdditionalProducts() override { return true; }
    int AddAdditionalProducts(TProductRowStore &rows, int sortBase, const QString &range) override
    {
        // The keys follow on from the given base, so A0 gets sortBase and A1 gets sortBase + 1.
        // The returned count has to match the rows added.
        for (int k = 0; k < 2; ++k) {
            TProductData d;
            d.PartNo = QStringLiteral("A%1").arg(k);
            d.SortKey = sortBase + k;
            d.RangeCode = range;
            rows.AddRoot(std::move(d));
        }
        return 2;
    }
};

TEST(ArticleOrder, SmallCatalogueWithKeysAndAdditionalProducts)
{
    TSmallCatalogue cat;
    TAddSearchKey k;
    k.Fields[SearchKeyField::CustomerPartNo] = QStringLiteral("C-1");
    k.Fields[SearchKeyField::PartNo] = QStringLiteral("1002304");
    k.Fields[SearchKeyField::ID1] = QStringLiteral("123");
    const TSearchKeyTable keys({k});
    TRowBuildOptions o;
    o.Range = TProductRangeKind::Worldwide;
    o.QuickDelivery = &cat.Lfp;
    // Only the address is kept, so the key table has to outlive both builds.
    o.SearchKeys = &keys;
    o.SearchKeyPanelShown = true;
    o.WithOutdatedProducts = true;
    // The second set mixes negative, equal and unreadable numbers. With x as 0, its lines come in
    // the order 1, 5, 3, 2, 4. The first set gives 3, 4, 2, 5, 1.
    for (const QStringList &sortTypes :
         {QStringList{"s", "5", "3", "1", "2", "4"}, QStringList{"s", "-3", "3", "x", "3", "-3"}}) {
        cat.SortType = THashedStringList(sortTypes);
        const std::vector<std::uint32_t> lines = ArticleOrder::Compute(cat.PartNo, &cat.SortType);
        const std::vector<TArticleNumbers> numbers = ArticleNumbers::Compute(
            cat.PartNo, &cat.SortType, {&cat.Tree1, &cat.Tree2, nullptr, nullptr, nullptr},
            &cat.XYNo, &cat.BnnId);
        TCatalogueArticleTables sorted = cat.Tables();
        // The tables only refer to the two vectors, which therefore have to live until the build
        // is done.
        sorted.Order = lines;
        sorted.Numbers = numbers;
        // The same object serves both builds. It keeps no state, so both get the same additional
        // rows for the same base.
        AdditionalOnTop sources;
        TProductRowStore withOrder;
        TProductRowBuilder(sorted, o, sources).Build(withOrder);
        TProductRowStore bySort;
        TProductRowBuilder(cat.Tables(), o, sources).Build(bySort);
        EXPECT_EQ(withOrder.RootCount(), 10); // 2 additional, 5 articles, 1 key, 2 phased out
        EXPECT_EQ(rowsOf(withOrder), rowsOf(bySort)) << sortTypes.join(u',').toStdString();
    }
}

} // namespace
