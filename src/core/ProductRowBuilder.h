#pragma once

#include "core/ArticleNumbers.h"
#include "core/ListFilters.h"
#include "core/ProductData.h"
#include "core/ProductRows.h"
#include "core/Records.h"
#include "core/SearchKeyTable.h"
#include "platform/HashedStringList.h"

#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

class TSharedWork;

// The catalogue tables the rows are built from (line model of the article tables: article i
// is line i of the column tables and line i - 1 of the tree-level tables).
struct TCatalogueArticleTables
{
    const THashedStringList *PartNo = nullptr;
    const THashedStringList *Type = nullptr;
    const THashedStringList *PackingUnit = nullptr;
    const THashedStringList *SortType = nullptr;
    const THashedStringList *Button = nullptr;
    const THashedStringList *Picture = nullptr;
    const THashedStringList *Symbol = nullptr;
    const THashedStringList *XYNo = nullptr;
    const THashedStringList *AccLink = nullptr;
    std::array<const THashedStringList *, 6> TreeNode{}; // levels 1..5
    const THashedStringList *BnnId = nullptr;
    const THashedStringList *ProductStrings = nullptr;
    const THashedStringList *Outdated = nullptr;
    // The article lines in the order of their sort numbers, each line once, worked out
    // beforehand (ArticleOrder); without it the rows are put in that order by sorting them.
    std::span<const std::uint32_t> Order;
    // The sort numbers and tree nodes of the part-number lines, read beforehand from their
    // tables (ArticleNumbers); without them they are read from the tables' texts.
    std::span<const TArticleNumbers> Numbers;

    // The tables by their embedded names, from a look-up that gives each one.
    static TCatalogueArticleTables
    FromTables(const std::function<const THashedStringList *(const char *name)> &table);
};

// Which articles become rows.
enum class TProductRangeKind {
    None,      // no range button selected: no catalogue rows
    Worldwide, // every article
    Region,    // the articles of the region's ARTICLES_ list
    Limited,   // the part numbers listed in the customer's PartNumbers.txt
};

struct TRowBuildOptions
{
    TProductRangeKind Range = TProductRangeKind::Worldwide;
    const THashedStringList *RegionArticles = nullptr;     // Range == Region
    const THashedStringList *VisiblePartNumbers = nullptr; // Range == Limited; null: none
    // The quick-delivery (LFP_) list of the region index.
    const THashedStringList *QuickDelivery = nullptr;
    // The user's language block of the product texts (1..31) and program text 276.
    int LanguageBlock = 1;
    QString PackSizeLabel;
    bool WithOutdatedProducts = false;
    // Customer-key rows: only while the search-key panel is shown.
    bool SearchKeyPanelShown = false;
    bool ShowFastType = false;
    const TSearchKeyTable *SearchKeys = nullptr;
    // The keys by part number, made for SearchKeys; without it the build makes its own.
    const TSearchKeyIndex *SearchKeyIndex = nullptr;
};

// What the customer data files add while the rows are built. Each file family has its own
// reader; until one is there its defaults add nothing.
class IProductRowSources
{
public:
    virtual ~IProductRowSources() = default;
    // Product filters: fill filter buttons 1..9 and their part-number lists.
    virtual void ReadProductFilters() {}
    // Whether any filter list, respectively any information column, is loaded; without one
    // the per-row questions below are not asked.
    virtual bool HasFilterLists() const { return false; }
    virtual bool HasInfoColumns() const { return false; }
    // Whether the part number is in the list of visible filter button k (1..9).
    virtual bool InFilterList(const QString &partNo, int k) const
    {
        Q_UNUSED(partNo);
        Q_UNUSED(k);
        return false;
    }
    // Filter buttons 1..9 whose list holds the part number, as bit k.
    virtual std::uint16_t FilterBits(const QString &partNo) const
    {
        std::uint16_t bits = 0;
        for (int k = 1; k <= 9; ++k)
            bits |= InFilterList(partNo, k) ? std::uint16_t(1u << k) : 0;
        return bits;
    }
    // Whether FilterBits and LookupAddInfo may be asked on the threads that make the rows,
    // several at once, between ReadProductFilters and ReleaseFilterLists.
    virtual bool LooksUpOnAnyThread() const { return false; }
    // A hint that FilterBits and LookupAddInfo are soon asked for the part number, on the same
    // thread: what they read can start loading while other rows are filled.
    virtual void PrefetchLookups(const QString &partNo) const { Q_UNUSED(partNo); }
    // The text of information column k (1..9) for the part number.
    virtual QString LookupAddInfo(const QString &partNo, int k) const
    {
        Q_UNUSED(partNo);
        Q_UNUSED(k);
        return QString();
    }
    // Additional products: reads the first file; whether its rows sort on top.
    virtual bool ReadAdditionalProducts() { return false; }
    // Adds the additional products' rows with the sort base and range letter; returns the
    // number of product lines.
    virtual int AddAdditionalProducts(TProductRowStore &rows, int sortBase, const QString &range)
    {
        Q_UNUSED(rows);
        Q_UNUSED(sortBase);
        Q_UNUSED(range);
        return 0;
    }
    // Marks the phased-out legend when phased-out rows are added.
    virtual void ShowOutdatedLegend() {}
    virtual void ReleaseFilterLists() {}
    // The customer tree nodes, with the rows that they list.
    virtual void ReadCustomerTreeNodes(TProductRowStore &rows) { Q_UNUSED(rows); }
    virtual void LayoutLegends() {}
};

// Builds the rows of the result list: catalogue articles of the range (with their
// customer-key rows), additional products and, when asked for, phased-out products, then
// sorts them by the Type column.
class TProductRowBuilder
{
public:
    TProductRowBuilder(const TCatalogueArticleTables &tables, const TRowBuildOptions &options,
                       IProductRowSources &sources);

    // Clears the rows and fills them again.
    void Build(TProductRowStore &rows);

    // The rows of the range's catalogue articles made beforehand, without what the customer
    // data add to them. A build takes them when they were made from the same tables, range,
    // language and quick-delivery list as its own; else it makes its own.
    struct TArticlesAhead;
    using TArticlesAheadPtr = std::shared_ptr<TArticlesAhead>;
    // The rows' memory, for as many rows as the range can take, taken on the calling thread;
    // then the lines of the range and their rows made in it, in parts that any thread may
    // take (false when a part failed or the lines do not fit, which the range's bound rules
    // out). MakeArticlesAhead shares the parts with the workers and waits for them.
    // With a store, the rows are also placed ahead as its root rows, in their order, for a
    // build into that store which adds nothing of its own between them.
    static TArticlesAheadPtr NewArticlesAhead(const TCatalogueArticleTables &tables,
                                              const TRowBuildOptions &options,
                                              TProductRowStore *store = nullptr);
    static std::shared_ptr<TSharedWork> ArticlesAheadWork(const TArticlesAheadPtr &ahead);
    static bool MakeArticlesAhead(const TArticlesAheadPtr &ahead);
    void Build(TProductRowStore &rows, TArticlesAheadPtr ahead);

    // The row of catalogue article i and, after it, its customer-key rows.
    void AddCatalogueArticleRow(TProductRowStore &rows, int i);
    // The same with the article's table data made beforehand.
    void AddCatalogueArticleRow(TProductRowStore &rows, int i, TProductData &&article);
    // One row per line of the phased-out table.
    void AddOutdatedProductRows(TProductRowStore &rows);

private:
    // An article's row made ahead (on any thread, in the store's block of rows):
    // its node with the shown packing unit and description, and the parts its customer-key
    // rows take.
    struct TPreparedArticle
    {
        // Null once the row is placed ahead as a root row of the store (TArticlesAhead::Roots).
        TProductNodePtr Node;
        TProductNode *Row = nullptr;
        QString PackingUnit;
        QString PackSize;
        bool HasPackSize = false;
        QString Description;          // without the pack size
        std::uint32_t PartNoHash = 0; // TPartNoIndex::Hash
        bool CustomerDataFilled = false;
        // The part number's first key with an ID1 (-1: none, or a row of another kind):
        // keys without one make no customer-key row. Looked up only by a build with keys
        // (not for rows made ahead).
        int FirstKey = -1;
        bool KeysLookedUp = false;
    };
    // From key on, the first key of its part number with an ID1 (-1: none).
    int nextKeyWithId1(int key) const;
    // Fills the prepared article's node (made beforehand) from the article's table data.
    void prepareArticle(TPreparedArticle &prepared, int i, TProductData &&article) const;
    // The customer data, the row and its customer-key rows, in the rows' order.
    void addPreparedArticle(TProductRowStore &rows, TPreparedArticle &&article);
    // The articles of the lines made in a block of their own, over the cores.
    TArticlesAheadPtr newArticles(const QList<int> &lines) const;
    void makeArticles(TArticlesAhead &made) const;
    void makeArticlesOf(TArticlesAhead &made, int first, int last) const;
    // The customer data and the first keys of articles made ahead, over the cores.
    void completeArticles(TArticlesAhead &made) const;
    void completeArticle(TPreparedArticle &a) const;
    bool canTake(const TArticlesAhead &ahead, const QList<int> &lines) const;
    // Whether the rows made ahead are the store's root rows as they are, placed ahead.
    bool canAdoptAsRoots(const TArticlesAhead &ahead, const TProductRowStore &rows) const;
    // The lines of the range, or those the rows made ahead were made from when that range is
    // the same one of the same tables.
    QList<int> linesOfRange(const TArticlesAhead *ahead) const;
    TProductData articleData(int i) const;
    // The article lines the range takes, in the order of their sort numbers when that is
    // known beforehand, else in table order.
    QList<int> articleLinesOfRange() const;
    QList<int> articleLinesOfRangeInTableOrder() const;
    // How many lines the range takes at most, without working them out.
    size_t linesOfRangeAtMost() const;
    void fillCustomerData(TProductData &row) const;
    QString description(const QString &bnn) const;
    // The same from the family's line in BNN_ID (-1: none).
    QString descriptionOfFamily(int family) const;
    QString translateOutdated(QString english) const;
    void prepare();

    TCatalogueArticleTables m_tables;
    TRowBuildOptions m_options;
    IProductRowSources &m_sources;
    int m_sortBase = 0;
    int m_blockLength = 0; // lines per product-text block
    bool m_filters = false;
    bool m_infoColumns = false;
    // The customer data is filled in on the threads that make the rows.
    bool m_fillOnWorkers = false;
    // The keys by part number while customer-key rows are made; the table outlives the
    // build.
    const TSearchKeyIndex *m_keyIndex = nullptr;
    TSearchKeyIndex m_ownKeyIndex;
    QHash<QString, QList<int>> m_englishTextLines;
};

// The catalogue articles' rows made on the workers from the moment their inputs are known,
// for the build that the window's first activation makes. Whatever is left of the work then
// is done by the thread that takes them, which waits only for the parts the workers are
// making.
class TArticleRowsAhead
{
public:
    TArticleRowsAhead() = default;
    TArticleRowsAhead(const TArticleRowsAhead &) = delete;
    TArticleRowsAhead &operator=(const TArticleRowsAhead &) = delete;
    // Waits for the parts still being made: they read the tables of its start.
    ~TArticleRowsAhead();

    // With a store, the rows are placed ahead as its root rows (NewArticlesAhead).
    void Start(const TCatalogueArticleTables &tables, const TRowBuildOptions &options,
               TProductRowStore *store = nullptr);
    // The rows made, once; null when none were started or they were taken.
    TProductRowBuilder::TArticlesAheadPtr Take();

private:
    void giveUp();

    TProductRowBuilder::TArticlesAheadPtr m_rows;
    std::shared_ptr<TSharedWork> m_work;
};

// The country-to-organisation list: per language block of the program texts, the last two
// characters of text 4 upper-cased "=" text 3.
QStringList BuildSalesOrgByCountry(const THashedStringList &programStrings, int languageCount);
