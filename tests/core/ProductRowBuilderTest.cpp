/*
 * Checks how catalogue tables, options and customer data become the rows of the result list. A
 * small catalogue covers fields, ranges, customer keys and outdated products one by one; a
 * generated sample catalogue covers whole ranges. The largest part compares builds with each
 * other: rows made ahead, on this thread or on workers, must end up as the rows of a build that
 * makes its own, or be ignored when they were made with other options. For that, rows are
 * flattened to texts, so a difference names the row.
 */
#include "core/ProductRowBuilder.h"

#include "ResultListFixtures.h"
#include "core/ArticleOrder.h"
#include "core/CatalogueTables.h"
#include "core/LanguageChoice.h"
#include "core/ProductListColumns.h"
#include "core/ProductListModel.h"
#include "support/SampleCatalogue.h"

#include <QSet>
#include <gtest/gtest.h>
#include <map>

namespace {

// Customer data that marks filter list 2 for part number "9" and loads information
// column 3 with a default.
class TestSources : public IProductRowSources
{
public:
    bool HasFilterLists() const override { return true; }
    bool HasInfoColumns() const override { return true; }
    bool InFilterList(const QString &partNo, int k) const override
    {
        return k == 2 && partNo == u"9";
    }
    // Puts the part number into the text, so a look-up made with another row's number shows up in
    // the comparisons.
    QString LookupAddInfo(const QString &partNo, int k) const override
    {
        return k == 3 ? QStringLiteral("info of ") + partNo : QString();
    }
};

// The same, asked on the threads that make the rows.
class AnyThreadSources : public TestSources
{
public:
    // Lets the builder call the look-ups from other threads; the answers inherited here depend on
    // their arguments alone.
    bool LooksUpOnAnyThread() const override { return true; }
};

TAddSearchKey key(const char *custPartNo, const char *partNo, const char *id1, const char *id2,
                  const char *picture = "")
{
    TAddSearchKey k;
    // Filled by position: the customer's number, the article's, the two ID codes, an empty field,
    // the picture, another empty field and the texts t1 to t4, which return as AddInfo 1 to 4 of a
    // key's row.
    k.Fields = {QString::fromLatin1(custPartNo),
                QString::fromLatin1(partNo),
                QString::fromLatin1(id1),
                QString::fromLatin1(id2),
                QString(),
                QString::fromLatin1(picture),
                QString(),
                QStringLiteral("t1"),
                QStringLiteral("t2"),
                QStringLiteral("t3"),
                QStringLiteral("t4")};
    return k;
}

class RowBuilder : public ::testing::Test
{
protected:
    // The options hold a pointer into cat, which is a member of the same fixture and so lives as
    // long as they do.
    RowBuilder()
    {
        options.Range = TProductRangeKind::Worldwide;
        options.QuickDelivery = &cat.Lfp;
        options.LanguageBlock = 1;
        options.PackSizeLabel = QStringLiteral("Pack size");
    }

    void build()
    {
        TProductRowBuilder builder(cat.Tables(), options, sources);
        builder.Build(rows);
    }

    // Root rows in their order.
    QStringList partNos() const
    {
        QStringList list;
        for (int i = 0; i < rows.RootCount(); ++i)
            list.append(rows.RootAt(i)->Data.PartNo);
        return list;
    }

    // A missing row fails the test without ending it: an empty row stands in so that the remaining
    // checks still run. The reference points into rows and belongs to the build just made.
    const TProductData &row(const char *partNo) const
    {
        const TProductNode *n = rows.FindByPartNo(QString::fromLatin1(partNo));
        EXPECT_NE(n, nullptr) << partNo;
        static const TProductData none;
        return n ? n->Data : none;
    }

    TSmallCatalogue cat;
    TRowBuildOptions options;
    TestSources sources;
    TProductRowStore rows;
};

// The rows stand by sort number rather than by part number: 1 belongs to 1002306, 2 to 77, 3 to
// 1002304, 4 to 9 and 5 to 10000.
TEST_F(RowBuilder, WorldwideTakesEveryArticleSortedByType)
{
    build();
    // Sort numbers 5, 3, 1, 2, 4.
    EXPECT_EQ(partNos(), (QStringList{"1002306", "77", "1002304", "9", "10000"}));
}

TEST_F(RowBuilder, RegionCursorStartsAtTheListsFirstLine)
{
    options.Range = TProductRangeKind::Region;
    options.RegionArticles = &cat.Region; // 10000, 1002306, 9
    build();
    // Compared as sets, since the point is which articles are taken; 10000 is the list's first
    // line and would be missing if the cursor began one line late.
    const QStringList regional = partNos();
    EXPECT_EQ(QSet<QString>(regional.begin(), regional.end()),
              (QSet<QString>{"10000", "1002306", "9"}));

    // A list that ends early takes nothing once its cursor has passed the end.
    const THashedStringList shortList(QStringList{"1002304"});
    options.RegionArticles = &shortList;
    build();
    EXPECT_EQ(partNos(), QStringList{"1002304"});
}

TEST_F(RowBuilder, ArticleFields)
{
    build();
    const TProductData &plain = row("10000");
    EXPECT_EQ(plain.TypeCode, u"DSBC-32");
    EXPECT_EQ(plain.RangeCode, u"W");
    EXPECT_EQ(plain.ButtonCode, u"");
    EXPECT_EQ(plain.SortKey, 5);
    EXPECT_EQ(plain.PictureName, u"p1");
    EXPECT_EQ(plain.Description, u"B1 text 1");
    EXPECT_EQ(plain.PackingUnit, u"1");
    // Node ids are read as numbers; a text that is none, such as the one of 1002304 below, gives
    // 0.
    EXPECT_EQ(plain.TreeNodeIds[1], 12);
    EXPECT_EQ(plain.TreeNodeIds[2], 13);
    EXPECT_EQ(plain.AddInfo[3], u"info of 10000");
    EXPECT_FALSE(rows.FindByPartNo(QStringLiteral("10000"))->HasPlaceholder);

    // Pack size "1;3": packing unit 1, the pack size after the description.
    const TProductData &packed = row("1002304");
    EXPECT_EQ(packed.PackingUnit, u"1");
    EXPECT_EQ(packed.Description, u"B1 text 2 (Pack size:3)");
    EXPECT_EQ(packed.RangeCode, u"A"); // in the region's quick-delivery list
    EXPECT_EQ(packed.ButtonCode, u"F");
    EXPECT_EQ(packed.TreeNodeIds[1], 0); // "x" is no number
    EXPECT_EQ(packed.AccLinkIds, u"0,1");
    EXPECT_TRUE(rows.FindByPartNo(QStringLiteral("1002304"))->HasPlaceholder);

    EXPECT_EQ(row("1002306").Description, u"XXX"); // family not in BNN_ID
    EXPECT_EQ(row("1002306").RangeCode, u"X");
    EXPECT_EQ(row("77").RangeCode, u"KZU");
    EXPECT_TRUE(row("9").InFilterList[2]);
    EXPECT_FALSE(row("9").InFilterList[1]);
}

// Customer keys add rows for articles of kind F or X, right behind the article. Of the four keys
// two qualify: C-3 has no ID1 and C-4 belongs to an article of neither kind, so five articles
// become seven rows.
TEST_F(RowBuilder, CustomerKeyRowsFollowTheirArticle)
{
    const TSearchKeyTable keys({key("C-1", "1002304", "123", "456"),
                                key("C-2", "1002304", "789", "", "keypic"),
                                key("C-3", "1002304", "", "x"),  // no ID1: no row
                                key("C-4", "10000", "5", "6")}); // no F/X article
    options.SearchKeys = &keys;
    options.SearchKeyPanelShown = true;
    build();
    EXPECT_EQ(rows.RootCount(), 7);
    QList<const TProductData *> ofArticle;
    for (int i = 0; i < rows.RootCount(); ++i) {
        if (rows.RootAt(i)->Data.PartNo == u"1002304")
            ofArticle.append(&rows.RootAt(i)->Data);
    }
    ASSERT_EQ(ofArticle.size(), 3);
    EXPECT_EQ(ofArticle[0]->TypeCode, u"DSNU-10");
    EXPECT_EQ(ofArticle[1]->TypeCode, u"123 | 456");
    EXPECT_EQ(ofArticle[2]->TypeCode, u"789");
    // The key rows share the article's sort number, so the order among the three is the article
    // first and then the keys in their own order.
    for (const TProductData *r : ofArticle)
        EXPECT_EQ(r->SortKey, 3);
    const TProductData &keyRow = *ofArticle[1];
    EXPECT_EQ(keyRow.RangeCode, u"F"); // never the quick-delivery "A"
    EXPECT_EQ(keyRow.ButtonCode, u"F");
    EXPECT_EQ(keyRow.Description, u"B1 text 2 3"); // pack size after a blank
    EXPECT_EQ(keyRow.PackingUnit, u"1");
    EXPECT_EQ(keyRow.AddInfo[1], u"t1");
    EXPECT_EQ(keyRow.AddInfo[4], u"t4");
    EXPECT_EQ(keyRow.AddInfo[3], u"t3"); // from the key, not from the column
    EXPECT_EQ(keyRow.PictureName, u"p2");
    // A picture named in the key replaces the article's, which the key without one has taken over.
    EXPECT_EQ(ofArticle[2]->PictureName, u"keypic");

    // The index made for the keys before gives the same rows in the same order.
    QStringList typeCodes;
    for (int i = 0; i < rows.RootCount(); ++i)
        typeCodes.append(rows.RootAt(i)->Data.TypeCode);
    const TSearchKeyIndex index(keys);
    options.SearchKeyIndex = &index;
    build();
    QStringList withIndex;
    for (int i = 0; i < rows.RootCount(); ++i)
        withIndex.append(rows.RootAt(i)->Data.TypeCode);
    EXPECT_EQ(withIndex, typeCodes);

    // Now the rows of both keys carry the kind T in place of the article's F; the article itself
    // is not counted.
    options.ShowFastType = true;
    build();
    int fastType = 0;
    rows.ForEach([&](TProductNode *n) {
        fastType += n->Data.ButtonCode == u"T";
        return true;
    });
    EXPECT_EQ(fastType, 2);

    // Hiding the panel drops the key rows, though the keys and their index are still set.
    options.SearchKeyPanelShown = false;
    build();
    EXPECT_EQ(rows.RootCount(), 5);
}

// Two outdated products are added behind the five articles, numbered from 70000 so that they sort
// last.
TEST_F(RowBuilder, OutdatedRowsWhenAskedFor)
{
    options.WithOutdatedProducts = true;
    build();
    ASSERT_EQ(rows.RootCount(), 7);
    const TProductData &old = row("555");
    EXPECT_EQ(old.TypeCode, u"OLD-1");
    EXPECT_EQ(old.Description, u"B1 text 2"); // the English designation translated
    EXPECT_EQ(old.ButtonCode, u"O");
    EXPECT_EQ(old.RangeCode, u"Y");
    EXPECT_EQ(old.PackingUnit, u"1");
    EXPECT_EQ(old.SortKey, 70000);
    EXPECT_EQ(old.TreeNodeIds[1], 9999);
    EXPECT_EQ(row("556").Description, u"Unknown text");
    EXPECT_EQ(row("556").SortKey, 70001);
    // They sort after every catalogue article.
    EXPECT_EQ(partNos().mid(5), (QStringList{"555", "556"}));
}

TEST_F(RowBuilder, OutdatedTranslationComparesWithTheReplacedText)
{
    // English line 0 translates to "Standard cylinder", which line 1 translates again.
    cat.ProductStrings.Put(0, QStringLiteral("Standard cylinder"));
    cat.ProductStrings.Put(5 * 3 + 0, QStringLiteral("Foot mounting"));
    options.WithOutdatedProducts = true;
    build();
    EXPECT_EQ(row("555").Description, u"B1 text 1");
}

TEST_F(RowBuilder, LimitedAndNoRange)
{
    const THashedStringList visible(QStringList{"77", "9", "123456"});
    options.Range = TProductRangeKind::Limited;
    options.VisiblePartNumbers = &visible;
    build();
    EXPECT_EQ(partNos(), (QStringList{"77", "9"}));

    options.VisiblePartNumbers = nullptr; // no PartNumbers.txt: nothing
    build();
    EXPECT_EQ(rows.RootCount(), 0);

    // The catalogue's articles are left out, while outdated products are still added when asked
    // for.
    options.Range = TProductRangeKind::None;
    options.WithOutdatedProducts = true;
    build();
    EXPECT_EQ(partNos(), (QStringList{"555", "556"}));
}

// Customer data as TestSources, with one additional product sorted on top of the catalogue.
class SourcesWithAdditionalOnTop : public TestSources
{
public:
    bool ReadAdditionalProducts() override { return true; }
    int AddAdditionalProducts(TProductRowStore &rows, int sortBase, const QString &range) override
    {
        // Adds the product for a range text beginning with C; for another it adds nothing and
        // returns 0.
        if (!range.startsWith(u'C'))
            return 0;
        TProductData d;
        d.PartNo = QStringLiteral("A-1");
        d.SortKey = sortBase;
        rows.AddRoot(std::move(d));
        return 10;
    }
};

// Every root row's fields that the build sets, in the rows' order.
QStringList rowTexts(const TProductRowStore &rows)
{
    // Joined to one text per row, so that two builds compare as lists and a mismatch prints the
    // row.
    QStringList texts;
    for (int i = 0; i < rows.RootCount(); ++i) {
        const TProductData &d = rows.RootAt(i)->Data;
        texts.append(QStringList{d.PartNo, d.TypeCode, d.Description, d.PackingUnit, d.RangeCode,
                                 d.ButtonCode, QString::number(d.SortKey), d.AddInfo[3],
                                 d.InFilterList[2] ? QStringLiteral("in 2") : QString()}
                         .join(u'|'));
    }
    return texts;
}

// The same with each root row's place in the tree, whether it offers expansion and where its
// part number's look-up leads, and the number of rows.
QStringList treeTexts(const TProductRowStore &rows)
{
    QStringList texts = rowTexts(rows);
    for (int i = 0; i < rows.RootCount(); ++i) {
        const TProductNode *n = rows.RootAt(i);
        // Where several rows share a part number the look-up leads to one of them, and both builds
        // have to choose the same one. A failed look-up is written as -1.
        const TProductNode *found = rows.FindByPartNo(n->Data.PartNo);
        texts[i] += QStringLiteral("|row %1 %2 %3 found %4")
                        .arg(n->Row())
                        .arg(n->Parent() == &rows.Top())
                        .arg(n->HasPlaceholder)
                        .arg(found ? found->Row() : -1);
    }
    texts.append(QString::number(rows.Count()));
    return texts;
}

// A build takes rows made ahead if they fit its options and otherwise makes its own; in both cases
// the result must equal a plain build. The test varies sources, placing and options in turn. The
// lambdas read options by reference, so what counts is its state at the moment of the call.
TEST_F(RowBuilder, RowsMadeAheadGiveTheSameRowsOrAreLeftWhenTheyDoNotFit)
{
    const TSearchKeyTable keys({key("C-1", "1002304", "123", "456")});
    options.SearchKeys = &keys;
    options.SearchKeyPanelShown = true;
    SourcesWithAdditionalOnTop onTop;
    AnyThreadSources anyThread;
    // Builds into a store of its own; with a null second argument the builder makes the rows
    // itself.
    const auto buildWith = [&](IProductRowSources &from,
                               TProductRowBuilder::TArticlesAheadPtr ahead) {
        TProductRowStore store;
        TProductRowBuilder(cat.Tables(), options, from).Build(store, std::move(ahead));
        return rowTexts(store);
    };
    const auto ahead = [&](const TRowBuildOptions &madeWith) {
        TProductRowBuilder::TArticlesAheadPtr made =
            TProductRowBuilder::NewArticlesAhead(cat.Tables(), madeWith);
        EXPECT_TRUE(TProductRowBuilder::MakeArticlesAhead(made));
        return made;
    };

    // The customer data, the keys' rows and the sort numbers after additional products on
    // top come with the build, whatever the rows were made ahead with.
    for (IProductRowSources *from :
         std::initializer_list<IProductRowSources *>{&sources, &onTop, &anyThread}) {
        const QStringList own = buildWith(*from, nullptr);
        EXPECT_EQ(buildWith(*from, ahead(options)), own);
    }
    // Placed ahead as the store's root rows: taken as they are, or row by row where the
    // build adds rows before or between them or customer data on its own thread.
    const auto placedAhead = [&](IProductRowSources &from, const TRowBuildOptions &madeWith,
                                 TArticleRowsAhead *onWorkers) {
        // The rows are placed in the very store that the build then fills, so the same store is
        // given to both calls.
        TProductRowStore store;
        TProductRowBuilder::TArticlesAheadPtr made;
        if (onWorkers) {
            // The worker path takes two calls: Start begins the making and Take hands over the
            // result, which must then be there.
            onWorkers->Start(cat.Tables(), madeWith, &store);
            made = onWorkers->Take();
        } else {
            made = TProductRowBuilder::NewArticlesAhead(cat.Tables(), madeWith, &store);
            EXPECT_TRUE(TProductRowBuilder::MakeArticlesAhead(made));
        }
        EXPECT_NE(made, nullptr);
        TProductRowBuilder(cat.Tables(), options, from).Build(store, std::move(made));
        const QStringList first = treeTexts(store);
        // A later build of the same store makes its own rows.
        TProductRowBuilder(cat.Tables(), options, from).Build(store);
        EXPECT_EQ(treeTexts(store), first);
        return first;
    };
    // Sources without overrides stand for a build with no customer data, where nothing has to be
    // looked up or put between the articles but the keys' rows.
    IProductRowSources none;
    TArticleRowsAhead placedOnWorkers;
    // With the panel shown a key's row comes between the articles; without it the articles stay
    // together.
    for (const bool keysShown : {true, false}) {
        options.SearchKeyPanelShown = keysShown;
        for (IProductRowSources *from :
             std::initializer_list<IProductRowSources *>{&sources, &onTop, &anyThread, &none}) {
            TProductRowStore fresh;
            TProductRowBuilder(cat.Tables(), options, *from).Build(fresh);
            const QStringList own = treeTexts(fresh);
            EXPECT_EQ(placedAhead(*from, options, nullptr), own) << keysShown;
            EXPECT_EQ(placedAhead(*from, options, &placedOnWorkers), own) << keysShown;
        }
    }
    options.SearchKeyPanelShown = true;

    const QStringList own = buildWith(sources, nullptr);
    EXPECT_EQ(buildWith(anyThread, nullptr), own);
    ASSERT_EQ(own.size(), 6); // five articles and a key's row
    TProductRowStore ownStore;
    TProductRowBuilder(cat.Tables(), options, sources).Build(ownStore);
    const QStringList ownTree = treeTexts(ownStore);

    // Rows made for another language, pack-size text, quick-delivery list or range are not
    // taken.
    std::vector<TRowBuildOptions> others(4, options);
    others[0].LanguageBlock = 2;
    others[1].PackSizeLabel = QStringLiteral("Other");
    const THashedStringList noQuickDelivery;
    others[2].QuickDelivery = &noQuickDelivery;
    others[3].Range = TProductRangeKind::Region;
    others[3].RegionArticles = &cat.Region;
    for (const TRowBuildOptions &other : others) {
        TProductRowStore store;
        TProductRowBuilder(cat.Tables(), other, sources).Build(store);
        // First makes sure that the changed option does alter the rows; otherwise taking the wrong
        // ones would go unnoticed.
        ASSERT_NE(rowTexts(store), own);
        EXPECT_EQ(buildWith(sources, ahead(other)), own);
        EXPECT_EQ(placedAhead(sources, other, nullptr), ownTree);
    }

    // Rows made for one region's list are not taken for another region's.
    TRowBuildOptions region = options;
    region.Range = TProductRangeKind::Region;
    region.RegionArticles = &cat.Region;
    const THashedStringList otherRegion(QStringList{"1002304"});
    TRowBuildOptions other = region;
    other.RegionArticles = &otherRegion;
    // Tried both ways round: the list used for making ahead is once longer and once shorter than
    // the one built with.
    for (const auto &[madeWith, builtWith] : {std::pair{region, other}, std::pair{other, region}}) {
        TProductRowStore fresh;
        TProductRowBuilder(cat.Tables(), builtWith, sources).Build(fresh);
        TProductRowStore fromAhead;
        TProductRowBuilder(cat.Tables(), builtWith, sources).Build(fromAhead, ahead(madeWith));
        EXPECT_EQ(rowTexts(fromAhead), rowTexts(fresh));
    }

    // Made on the workers: taken once.
    TArticleRowsAhead onWorkers;
    // Nothing was started yet, so there is nothing to take; the second Take below is empty again
    // because the first handed the rows over.
    EXPECT_EQ(onWorkers.Take(), nullptr);
    onWorkers.Start(cat.Tables(), options);
    const TProductRowBuilder::TArticlesAheadPtr taken = onWorkers.Take();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(onWorkers.Take(), nullptr);
    EXPECT_EQ(buildWith(sources, taken), own);
}

// The rows as the list's view finds them: per shown row its part number, the row its index
// names and its children's part numbers.
QStringList shownTexts(const TProductListModel &model, const QModelIndex &parent = {})
{
    // Goes by the model's own row counts, so rows it does not show are left out, and calls itself
    // for rows with children.
    QStringList texts;
    for (int r = 0; r < model.rowCount(parent); ++r) {
        const QModelIndex index = model.index(r, 0, parent);
        const TProductNode *node = model.NodeFromIndex(index);
        // The third value asks the model the way back from node to index; it agrees with the
        // second when both directions match.
        texts.append(QStringLiteral("%1 at %2 of %3")
                         .arg(node->Data.PartNo)
                         .arg(r)
                         .arg(model.IndexFromNode(node).row()));
        if (model.rowCount(index) > 0)
            texts.append(QStringLiteral("(") + shownTexts(model, index).join(u',') + u')');
    }
    return texts;
}

TEST(SalesOrgByCountry, OneEntryPerLanguageBlock)
{
    // Five lines per block, of which the number and the locale show in the result: "0200" and
    // "en-us_us" become US=0200. Blocks 0 and 2 are alike and both stay in the list, since entry n
    // belongs to block n.
    QStringList lines;
    for (int b = 0; b < 3; ++b)
        lines << "name"
              << "=="
              << "1,1" << (b == 1 ? "0200" : "0080") << (b == 1 ? "en-us_us" : "de-de_de");
    const QStringList list = BuildSalesOrgByCountry(THashedStringList(lines), 3);
    EXPECT_EQ(list, (QStringList{"DE=0080", "US=0200", "DE=0080"}));
}

// The generated sample catalogue.
class SampleRows : public ::testing::Test
{
protected:
    static const THashedStringList &table(const char *name) { return SampleTable(name); }

    static TCatalogueArticleTables tables() { return SampleArticleTables(); }

    // A null region means the worldwide range. The base class serves as sources, so the rows hold
    // catalogue data alone.
    void build(const char *region, const char *lfp)
    {
        TRowBuildOptions o;
        o.Range = region ? TProductRangeKind::Region : TProductRangeKind::Worldwide;
        o.RegionArticles = region ? &table(region) : nullptr;
        o.QuickDelivery = &table(lfp);
        o.LanguageBlock = 6;
        o.PackSizeLabel = QStringLiteral("Pack size");
        IProductRowSources none;
        TProductRowBuilder(tables(), o, none).Build(rows);
    }

    TProductRowStore rows;
};

TEST_F(SampleRows, EveryArticleOfTheRangeIsARow)
{
    build(nullptr, "LFP_EMEA");
    // The article table has one line more than there are articles; the region lists have no such
    // line and are compared in full.
    EXPECT_EQ(rows.RootCount(), table("PARTNO_").Count() - 1);
    for (const char *region : {"ARTICLES_DACH", "ARTICLES_EMEA", "ARTICLES_GCN", "ARTICLES_IN",
                               "ARTICLES_NAM", "ARTICLES_NAS", "ARTICLES_SAM", "ARTICLES_SEA"}) {
        build(region, "LFP_EMEA");
        EXPECT_EQ(rows.RootCount(), table(region).Count()) << region;
        EXPECT_NE(rows.FindByPartNo(table(region)[0]), nullptr) << region << ": first article";
    }
}

TEST_F(SampleRows, RowsPlacedAheadAreTheRowsOfANormalBuild)
{
    // The catalogue's rows come in the order of their sort numbers: the store takes them as
    // they are, for every article and for a region's.
    for (const char *region : {static_cast<const char *>(nullptr), "ARTICLES_DACH"}) {
        TRowBuildOptions o;
        o.Range = region ? TProductRangeKind::Region : TProductRangeKind::Worldwide;
        o.RegionArticles = region ? &table(region) : nullptr;
        o.QuickDelivery = &table("LFP_EMEA");
        o.LanguageBlock = 6;
        o.PackSizeLabel = QStringLiteral("Pack size");
        IProductRowSources none;
        TProductRowBuilder(tables(), o, none).Build(rows);
        TProductRowStore placed;
        auto made = TProductRowBuilder::NewArticlesAhead(tables(), o, &placed);
        ASSERT_TRUE(TProductRowBuilder::MakeArticlesAhead(made));
        TProductRowBuilder(tables(), o, none).Build(placed, std::move(made));
        EXPECT_EQ(treeTexts(placed), treeTexts(rows)) << (region ? region : "worldwide");
    }
}

TEST_F(SampleRows, RowsPlacedAheadShowInTheListAsANormalBuild)
{
    TRowBuildOptions o;
    o.QuickDelivery = &table("LFP_EMEA");
    o.LanguageBlock = 6;
    // With the articles' order worked out beforehand, as the program's tables carry it.
    const std::vector<std::uint32_t> order =
        ArticleOrder::Compute(table("PARTNO_"), &table("SORTTYPE_"));
    TCatalogueArticleTables ordered = tables();
    ordered.Order = order;
    IProductRowSources none;
    TProductListModel own;
    TProductListModel placed;
    own.BeginRebuild();
    TProductRowBuilder(ordered, o, none).Build(own.Rows());
    own.EndRebuild();
    // The making runs before BeginRebuild; the build that adopts the rows lies between
    // BeginRebuild and EndRebuild like the normal one.
    auto made = TProductRowBuilder::NewArticlesAhead(ordered, o, &placed.Rows());
    ASSERT_TRUE(TProductRowBuilder::MakeArticlesAhead(made));
    placed.BeginRebuild();
    TProductRowBuilder(ordered, o, none).Build(placed.Rows(), std::move(made));
    placed.EndRebuild();
    // Adopted with their shown places, which the list takes as they are.
    EXPECT_TRUE(placed.Rows().ShownAsAdopted());
    EXPECT_FALSE(own.Rows().ShownAsAdopted());

    // Each step changes what is shown; both lists follow it alike.
    const auto odd = [](const TProductNode &n) { return n.Row() % 2 == 1; };
    // The order matters, as the steps act on what those before them left: the empty first step
    // compares the untouched lists, and the child is added, kept through hiding and then deleted.
    const std::vector<std::function<void(TProductListModel &)>> steps = {
        [](TProductListModel &) {},
        [&](TProductListModel &m) { m.SetRootRowsHidden(odd); },
        [](TProductListModel &m) { m.ShowAllRows(); },
        [](TProductListModel &m) {
            TProductData child;
            child.PartNo = QStringLiteral("c");
            m.AddRow(m.Rows().RootAt(2), std::move(child));
        },
        [&](TProductListModel &m) { m.SetRootRowsHidden(odd); },
        [](TProductListModel &m) { m.DeleteChildren(m.Rows().RootAt(2)); },
        [](TProductListModel &m) { m.SetRowHidden(m.Rows().RootAt(0), true); },
        [](TProductListModel &m) { m.ShowAllRows(); },
    };
    for (size_t k = 0; k < steps.size(); ++k) {
        steps[k](own);
        steps[k](placed);
        EXPECT_EQ(shownTexts(placed), shownTexts(own)) << "step " << k;
    }
    // Once the steps have changed what is shown, the adopted places no longer hold.
    EXPECT_FALSE(placed.Rows().ShownAsAdopted());
}

TEST_F(SampleRows, QuickDeliveryRangeAndSortOrder)
{
    build("ARTICLES_DACH", "LFP_DACH");
    const THashedStringList &lfp = table("LFP_DACH");
    const THashedStringList &range = table("ARTICLES_DACH");
    // Worked out from the two lists alone: quick-delivery numbers outside the region have no row
    // to mark.
    int expected = 0;
    for (const QString &p : lfp.lines())
        expected += range.contains(p);
    int quick = 0;
    int previous = -1;
    bool sorted = true;
    for (int i = 0; i < rows.RootCount(); ++i) {
        const TProductData &d = rows.RootAt(i)->Data;
        quick += d.RangeCode == u"A";
        sorted = sorted && d.SortKey >= previous;
        previous = d.SortKey;
    }
    // Without this, an empty overlap would let the next check pass as 0 equals 0.
    EXPECT_GT(expected, 0);
    EXPECT_EQ(quick, expected);
    EXPECT_TRUE(sorted);
    EXPECT_EQ(rows.RootAt(0)->Data.Description.isEmpty(), false);
}

} // namespace
