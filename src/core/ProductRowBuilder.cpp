#include "core/ProductRowBuilder.h"

#include "core/KV_Str.h"
#include "core/ProductListColumns.h"
#include "platform/PoolWait.h"
#include "platform/SharedWork.h"
#include "platform/WorkPool.h"

#include <QThreadPool>
#include <algorithm>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace {
constexpr int kProductTextBlocks = 31;
constexpr int kEnglishProductTextBlock = 6; // the phased-out designations are in English
constexpr int kAdditionalProductsAtEndBase = 100000;
constexpr int kOutdatedSortBase = 70000;
// The articles made or completed together by one thread.
constexpr int kArticlesPerPart = 1024;
// How many rows ahead the customer data's look-ups are started.
constexpr int kLookupsAhead = 8;

// Line i of a table; a table shorter than the part-number table reads as empty lines.
QString at(const THashedStringList *table, int i)
{
    if (!table || i < 0 || i >= table->Count())
        return QString();
    return table->Strings(i);
}

// Room for a number of elements that are made later, a range at a time and on any thread;
// those made are destroyed with it.
template <typename T> class TLateArray
{
public:
    explicit TLateArray(size_t count)
        : m_items(static_cast<T *>(::operator new(count * sizeof(T)))), m_made(count, 0)
    {
    }
    ~TLateArray()
    {
        for (size_t i = 0; i < m_made.size(); ++i) {
            if (m_made[i])
                m_items[i].~T();
        }
        ::operator delete(static_cast<void *>(m_items));
    }
    TLateArray(const TLateArray &) = delete;
    TLateArray &operator=(const TLateArray &) = delete;

    // Makes the elements first .. last - 1; ranges of different threads do not overlap.
    void Make(size_t first, size_t last) noexcept
    {
        static_assert(std::is_nothrow_default_constructible_v<T>);
        for (size_t i = first; i < last; ++i) {
            new (m_items + i) T;
            m_made[i] = 1;
        }
    }
    T &operator[](size_t i) { return m_items[i]; }

private:
    T *m_items;
    std::vector<unsigned char> m_made;
};

bool sameTables(const TCatalogueArticleTables &a, const TCatalogueArticleTables &b)
{
    return a.PartNo == b.PartNo && a.Type == b.Type && a.PackingUnit == b.PackingUnit &&
           a.SortType == b.SortType && a.Button == b.Button && a.Picture == b.Picture &&
           a.Symbol == b.Symbol && a.XYNo == b.XYNo && a.AccLink == b.AccLink &&
           a.TreeNode == b.TreeNode && a.BnnId == b.BnnId && a.ProductStrings == b.ProductStrings &&
           a.Outdated == b.Outdated && a.Order.data() == b.Order.data() &&
           a.Order.size() == b.Order.size() && a.Numbers.data() == b.Numbers.data() &&
           a.Numbers.size() == b.Numbers.size();
}

} // namespace

struct TProductRowBuilder::TArticlesAhead
{
    explicit TArticlesAhead(const QList<int> &lines) : TArticlesAhead(size_t(lines.size()))
    {
        Lines = lines;
    }
    // Room for up to `room` rows, the lines to come.
    explicit TArticlesAhead(size_t room)
        : Room(room), Block(TProductRowStore::AllocateRowBlock(room)), Articles(room)
    {
    }

    // What the rows were made from.
    TCatalogueArticleTables Tables;
    TRowBuildOptions Options;
    int SortBase = 0;
    QList<int> Lines;
    size_t Room = 0;
    // Declared before the rows made in it, so that it goes after them.
    TProductRowStore::TRowBlock Block;
    TLateArray<TPreparedArticle> Articles;
    // The store the rows are placed in ahead as its root rows (null: none), the rows so
    // placed with their part numbers' hashes, and per part whether its rows are in the
    // order of their sort numbers, with its first and last one.
    TProductRowStore *Store = nullptr;
    std::vector<TProductNodePtr> Roots;
    std::vector<TPartNoIndex::Entry> Index;
    struct TPartOrder
    {
        bool InOrder = true;
        int First = 0;
        int Last = 0;
    };
    std::vector<TPartOrder> PartOrder;
    bool RootsInSortNumberOrder() const
    {
        for (size_t p = 0; p < PartOrder.size(); ++p) {
            if (!PartOrder[p].InOrder || (p > 0 && PartOrder[p].First < PartOrder[p - 1].Last))
                return false;
        }
        return true;
    }
};

TCatalogueArticleTables TCatalogueArticleTables::FromTables(
    const std::function<const THashedStringList *(const char *name)> &table)
{
    TCatalogueArticleTables t;
    t.PartNo = table("PARTNO_");
    t.Type = table("TYPE_");
    t.PackingUnit = table("PACKINGUNIT_");
    t.SortType = table("SORTTYPE_");
    t.Button = table("BTN_");
    t.Picture = table("PIC_");
    t.Symbol = table("SYM_");
    t.XYNo = table("XYNO_");
    t.AccLink = table("AccDataArticleIDtoLink");
    t.TreeNode = {nullptr,
                  table("TreeNode1"),
                  table("TreeNode2"),
                  table("TreeNode3"),
                  table("TreeNode4"),
                  table("TreeNode5")};
    t.BnnId = table("BNN_ID");
    t.ProductStrings = table("ProductStrings");
    t.Outdated = table("OUTDATEDPRODUCTS");
    return t;
}

TProductRowBuilder::TProductRowBuilder(const TCatalogueArticleTables &tables,
                                       const TRowBuildOptions &options, IProductRowSources &sources)
    : m_tables(tables), m_options(options), m_sources(sources)
{
}

void TProductRowBuilder::prepare()
{
    m_blockLength =
        m_tables.ProductStrings ? m_tables.ProductStrings->Count() / kProductTextBlocks : 0;
    m_filters = m_sources.HasFilterLists();
    m_infoColumns = m_sources.HasInfoColumns();
    // Without filter lists or information columns there is nothing to fill in.
    m_fillOnWorkers = (m_filters || m_infoColumns) && m_sources.LooksUpOnAnyThread();
    m_keyIndex = nullptr;
    if (m_options.SearchKeyPanelShown && m_options.SearchKeys && !m_options.SearchKeys->isEmpty()) {
        if (!m_options.SearchKeyIndex) {
            m_ownKeyIndex = TSearchKeyIndex(*m_options.SearchKeys);
            m_keyIndex = &m_ownKeyIndex;
        } else {
            m_keyIndex = m_options.SearchKeyIndex;
        }
    }
}

namespace {
// Only what the articles' own rows are made of: the customer's data come with the build.
TRowBuildOptions articleOptions(const TRowBuildOptions &options)
{
    TRowBuildOptions own = options;
    own.SearchKeyPanelShown = false;
    own.SearchKeys = nullptr;
    own.SearchKeyIndex = nullptr;
    return own;
}
} // namespace

TProductRowBuilder::TArticlesAheadPtr
TProductRowBuilder::NewArticlesAhead(const TCatalogueArticleTables &tables,
                                     const TRowBuildOptions &options, TProductRowStore *store)
{
    IProductRowSources none;
    TProductRowBuilder builder(tables, articleOptions(options), none);
    builder.prepare();
    auto made = std::make_shared<TArticlesAhead>(builder.linesOfRangeAtMost());
    made->Tables = builder.m_tables;
    made->Options = builder.m_options;
    made->SortBase = builder.m_sortBase;
    made->Store = store;
    return made;
}

std::shared_ptr<TSharedWork> TProductRowBuilder::ArticlesAheadWork(const TArticlesAheadPtr &ahead)
{
    struct TMaker
    {
        explicit TMaker(const TArticlesAhead &a) : Builder(a.Tables, a.Options, None) {}
        IProductRowSources None;
        TProductRowBuilder Builder;
    };
    auto maker = std::make_shared<TMaker>(*ahead);
    return std::make_shared<TSharedWork>(
        [ahead, maker] {
            maker->Builder.prepare();
            ahead->Lines = maker->Builder.articleLinesOfRange();
            if (size_t(ahead->Lines.size()) > ahead->Room)
                throw std::length_error("more lines than rows made ahead");
            const int parts = int((ahead->Lines.size() + kArticlesPerPart - 1) / kArticlesPerPart);
            if (ahead->Store) {
                ahead->Roots.resize(size_t(ahead->Lines.size()));
                ahead->Index.resize(size_t(ahead->Lines.size()));
                ahead->PartOrder.resize(size_t(parts));
            }
            return parts;
        },
        [ahead, maker](int part) {
            const int first = part * kArticlesPerPart;
            maker->Builder.makeArticlesOf(
                *ahead, first, qMin<int>(first + kArticlesPerPart, int(ahead->Lines.size())));
        });
}

bool TProductRowBuilder::MakeArticlesAhead(const TArticlesAheadPtr &ahead)
{
    const std::shared_ptr<TSharedWork> work = ArticlesAheadWork(ahead);
    TSharedWork::Offer(work, WorkPool::Instance()->maxThreadCount());
    return work->JoinAndWait();
}

// The memory of the rows and of their prepared parts is taken in one block each on the
// calling thread (the memory pools of other threads grow page by page, each time under a
// lock that every page fault of the process waits for).
TProductRowBuilder::TArticlesAheadPtr TProductRowBuilder::newArticles(const QList<int> &lines) const
{
    auto made = std::make_shared<TArticlesAhead>(lines);
    made->Tables = m_tables;
    made->Options = articleOptions(m_options);
    made->SortBase = m_sortBase;
    return made;
}

void TProductRowBuilder::makeArticles(TArticlesAhead &made) const
{
    QList<int> parts;
    for (int c = 0; c < made.Lines.size(); c += kArticlesPerPart)
        parts.append(c);
    PoolWait::BlockingMap(parts, [&](int first) {
        makeArticlesOf(made, first,
                       qMin<int>(first + kArticlesPerPart, static_cast<int>(made.Lines.size())));
    });
}

void TProductRowBuilder::makeArticlesOf(TArticlesAhead &made, int first, int last) const
{
    // Reading the article's columns touches a dozen shared texts per row, and each row is a
    // fresh block of memory: both are done for all rows at once over the cores; the threads
    // that fill a part make its rows in place, and take the first touch of its pages.
    // The lines are read, never written: a write access would detach the shared list on
    // several threads at once.
    const QList<int> &lines = made.Lines;
    TProductNode *const block = made.Block.get();
    made.Articles.Make(size_t(first), size_t(last));
    for (int k = first; k < last; ++k) {
        TPreparedArticle &a = made.Articles[size_t(k)];
        a.Node = TProductRowStore::MakeRowAt(block + k);
        a.Row = a.Node.get();
        prepareArticle(a, lines[k], articleData(lines[k]));
        completeArticle(a);
    }
    if (!made.Store || first >= last)
        return;
    TArticlesAhead::TPartOrder &order = made.PartOrder[size_t(first / kArticlesPerPart)];
    order.First = made.Articles[size_t(first)].Row->Data.SortKey;
    int previous = order.First;
    for (int k = first; k < last; ++k) {
        TPreparedArticle &a = made.Articles[size_t(k)];
        TProductNode &row = *a.Row;
        order.InOrder = order.InOrder && previous <= row.Data.SortKey;
        previous = row.Data.SortKey;
        row.HasPlaceholder = !row.Data.AccLinkIds.isEmpty();
        made.Store->PlaceAsRootAhead(row, k);
        made.Index[size_t(k)] = {&row, a.PartNoHash};
        made.Roots[size_t(k)] = std::move(a.Node);
    }
    order.Last = previous;
}

void TProductRowBuilder::completeArticle(TPreparedArticle &a) const
{
    if (m_fillOnWorkers && !a.CustomerDataFilled) {
        fillCustomerData(a.Row->Data);
        a.CustomerDataFilled = true;
    }
    if (m_keyIndex && !a.KeysLookedUp) {
        const TProductData &d = a.Row->Data;
        a.FirstKey = d.ButtonCode == u"F" || d.ButtonCode == u"X"
                         ? nextKeyWithId1(m_keyIndex->FirstKey(d.PartNo))
                         : -1;
        a.KeysLookedUp = true;
    }
}

void TProductRowBuilder::completeArticles(TArticlesAhead &made) const
{
    if (!m_fillOnWorkers && !m_keyIndex)
        return;
    QList<int> parts;
    for (int c = 0; c < made.Lines.size(); c += kArticlesPerPart)
        parts.append(c);
    PoolWait::BlockingMap(parts, [&](int first) {
        const int last = qMin<int>(first + kArticlesPerPart, static_cast<int>(made.Lines.size()));
        for (int k = first; k < last; ++k) {
            // The look-ups wait for memory of large tables: those of a later row start first.
            if (m_fillOnWorkers && k + kLookupsAhead < last)
                m_sources.PrefetchLookups(
                    made.Articles[size_t(k + kLookupsAhead)].Row->Data.PartNo);
            completeArticle(made.Articles[size_t(k)]);
        }
    });
}

bool TProductRowBuilder::canTake(const TArticlesAhead &ahead, const QList<int> &lines) const
{
    return sameTables(ahead.Tables, m_tables) &&
           ahead.Options.QuickDelivery == m_options.QuickDelivery &&
           ahead.Options.PackSizeLabel == m_options.PackSizeLabel &&
           ahead.Options.LanguageBlock == m_options.LanguageBlock && ahead.Lines == lines;
}

bool TProductRowBuilder::canAdoptAsRoots(const TArticlesAhead &ahead,
                                         const TProductRowStore &rows) const
{
    // Without keys' rows between them, with the customer data filled in already (or none to
    // fill) and no rows before them.
    const bool customerDataDone = m_fillOnWorkers || (!m_filters && !m_infoColumns);
    return ahead.Store == &rows && !m_keyIndex && customerDataDone && rows.Count() == 0 &&
           ahead.SortBase == m_sortBase && ahead.Roots.size() == size_t(ahead.Lines.size());
}

QList<int> TProductRowBuilder::linesOfRange(const TArticlesAhead *ahead) const
{
    const bool sameRange = ahead && sameTables(ahead->Tables, m_tables) &&
                           ahead->Options.Range == m_options.Range &&
                           ahead->Options.RegionArticles == m_options.RegionArticles &&
                           m_options.Range != TProductRangeKind::Limited;
    return sameRange ? ahead->Lines : articleLinesOfRange();
}

void TProductRowBuilder::Build(TProductRowStore &rows)
{
    Build(rows, nullptr);
}

void TProductRowBuilder::Build(TProductRowStore &rows, TArticlesAheadPtr ahead)
{
    rows.Clear();
    rows.IndexRowsAsAdded();
    m_sortBase = 0;
    m_sources.ReadProductFilters();
    prepare();

    const bool additionalOnTop = m_sources.ReadAdditionalProducts();
    if (additionalOnTop)
        m_sortBase = m_sources.AddAdditionalProducts(rows, 0, QStringLiteral("C"));

    // The articles' rows first (made ahead, or now over the cores), the rest (customer data,
    // keys, the tree) in order.
    const QList<int> lines = linesOfRange(ahead.get());
    const size_t count = static_cast<size_t>(lines.size());
    TArticlesAheadPtr articles = ahead && canTake(*ahead, lines) ? std::move(ahead) : nullptr;
    ahead.reset();
    if (!articles) {
        articles = newArticles(lines);
        makeArticles(*articles);
    } else {
        completeArticles(*articles);
    }
    const int sortShift = m_sortBase - articles->SortBase;
    const bool asRoots = canAdoptAsRoots(*articles, rows);
    rows.AdoptRowBlock(std::move(articles->Block));
    if (asRoots) {
        rows.AdoptRoots(std::move(articles->Roots), std::move(articles->Index),
                        articles->RootsInSortNumberOrder());
    } else {
        rows.Reserve(static_cast<int>(count) + rows.RootCount());
        for (size_t k = 0; k < count; ++k) {
            TPreparedArticle &a = articles->Articles[k];
            if (!a.Node)
                a.Node = std::move(articles->Roots[k]);
            a.Node->Data.SortKey += sortShift;
            addPreparedArticle(rows, std::move(a));
        }
    }

    if (!additionalOnTop)
        m_sources.AddAdditionalProducts(rows, kAdditionalProductsAtEndBase, QStringLiteral("Z"));
    if (m_options.WithOutdatedProducts) {
        m_sources.ShowOutdatedLegend();
        AddOutdatedProductRows(rows);
    }
    m_sources.ReleaseFilterLists();
    m_sources.ReadCustomerTreeNodes(rows);
    rows.SortBySortNumber();
    m_sources.LayoutLegends();
}

QList<int> TProductRowBuilder::articleLinesOfRange() const
{
    const int articles = m_tables.PartNo ? m_tables.PartNo->Count() : 0;
    const bool ordered = !m_tables.Order.empty() && m_tables.Order.size() == size_t(articles - 1);
    // Every article: the order is all of them.
    if (ordered && m_options.Range == TProductRangeKind::Worldwide)
        return QList<int>(m_tables.Order.begin(), m_tables.Order.end());
    QList<int> lines = articleLinesOfRangeInTableOrder();
    if (!ordered)
        return lines;
    // The same lines in the order the rows are sorted in, so that the sort finds them there.
    std::vector<bool> taken(size_t(articles), false);
    for (int i : lines)
        taken[size_t(i)] = true;
    lines.clear();
    for (const std::uint32_t i : m_tables.Order) {
        if (i < taken.size() && taken[i])
            lines.append(int(i));
    }
    return lines;
}

size_t TProductRowBuilder::linesOfRangeAtMost() const
{
    const int articles = m_tables.PartNo ? m_tables.PartNo->Count() : 0;
    size_t most = size_t(qMax(articles - 1, 0));
    // The region list's cursor takes at most one line per entry.
    if (m_options.Range == TProductRangeKind::None)
        most = 0;
    else if (m_options.Range == TProductRangeKind::Region)
        most = m_options.RegionArticles ? qMin(most, size_t(m_options.RegionArticles->Count())) : 0;
    return most;
}

QList<int> TProductRowBuilder::articleLinesOfRangeInTableOrder() const
{
    QList<int> lines;
    const int articles = m_tables.PartNo ? m_tables.PartNo->Count() : 0;
    int regionCursor = 0;
    for (int i = 1; i < articles; ++i) {
        const QStringView partNo = m_tables.PartNo->View(i);
        switch (m_options.Range) {
        case TProductRangeKind::None:
            break;
        case TProductRangeKind::Worldwide:
            lines.append(i);
            break;
        case TProductRangeKind::Region:
            // One cursor through the region list, which lists its articles in the order of
            // the part-number table; it starts at the list's first line and takes nothing
            // once it has passed the list's end.
            if (m_options.RegionArticles && regionCursor < m_options.RegionArticles->Count() &&
                m_options.RegionArticles->View(regionCursor) == partNo) {
                lines.append(i);
                ++regionCursor;
            }
            break;
        case TProductRangeKind::Limited:
            if (m_options.VisiblePartNumbers && m_options.VisiblePartNumbers->contains(partNo))
                lines.append(i);
            break;
        }
    }
    return lines;
}

QString TProductRowBuilder::description(const QString &bnn) const
{
    return descriptionOfFamily(m_tables.BnnId ? m_tables.BnnId->IndexOf(bnn) : -1);
}

QString TProductRowBuilder::descriptionOfFamily(int f) const
{
    const int line = (m_options.LanguageBlock - 1) * m_blockLength + f;
    if (f < 0 || line < 0 || line >= m_tables.ProductStrings->Count())
        return QStringLiteral("XXX");
    return m_tables.ProductStrings->Strings(line);
}

TProductData TProductRowBuilder::articleData(int i) const
{
    // Built in one initialisation: the table texts are shared, not copied.
    const QString &button = at(m_tables.Button, i);
    const QString &bnn = at(m_tables.XYNo, i);
    TProductData d{.AccLinkIds = at(m_tables.AccLink, i),
                   .PartNo = at(m_tables.PartNo, i),
                   .TypeCode = at(m_tables.Type, i),
                   .PackingUnit = {},
                   .PictureName = at(m_tables.Picture, i),
                   .SymbolName = at(m_tables.Symbol, i),
                   .ButtonCode = button,
                   .Bnn = bnn,
                   .RangeCode = button.isEmpty() ? QStringLiteral("W") : button,
                   .Description = {},
                   .AddInfo = {},
                   .SortKey = m_sortBase,
                   .TreeNodeIds = {},
                   .IsGroupRow = false,
                   .IsChildRow = false,
                   .InFilterList = {}};
    if (m_tables.PartNo && m_tables.Numbers.size() == size_t(m_tables.PartNo->Count())) {
        const TArticleNumbers &n = m_tables.Numbers[size_t(i)];
        d.SortKey += n.SortNumber;
        for (size_t k = 1; k <= 5; ++k)
            d.TreeNodeIds[k] = n.TreeNodes[k - 1];
        d.Description = n.FamilyLine == TArticleNumbers::kLookUp
                            ? description(bnn)
                            : descriptionOfFamily(n.FamilyLine);
        return d;
    }
    d.Description = description(bnn);
    d.SortKey += at(m_tables.SortType, i).toInt();
    for (size_t k = 1; k <= 5; ++k)
        d.TreeNodeIds[k] = ArticleNumbers::NodeId(at(m_tables.TreeNode[k], i - 1));
    return d;
}

void TProductRowBuilder::fillCustomerData(TProductData &row) const
{
    if (m_filters) {
        const std::uint16_t bits = m_sources.FilterBits(row.PartNo);
        for (size_t k = 1; k <= 9; ++k)
            row.InFilterList[k] = (bits & (1u << k)) != 0;
    }
    if (m_infoColumns) {
        // Set at once: a row's block is made once, not grown text by text.
        std::array<QString, 10> texts{std::as_const(row.AddInfo)[0]};
        for (int k = 1; k <= 9; ++k)
            texts[size_t(k)] = m_sources.LookupAddInfo(row.PartNo, k);
        row.AddInfo.SetTexts(std::move(texts));
    }
}

void TProductRowBuilder::AddCatalogueArticleRow(TProductRowStore &rows, int i)
{
    AddCatalogueArticleRow(rows, i, articleData(i));
}

void TProductRowBuilder::AddCatalogueArticleRow(TProductRowStore &rows, int i,
                                                TProductData &&article)
{
    TPreparedArticle prepared;
    prepared.Node = TProductNodePtr(new TProductNode);
    prepared.Row = prepared.Node.get();
    prepareArticle(prepared, i, std::move(article));
    addPreparedArticle(rows, std::move(prepared));
}

void TProductRowBuilder::prepareArticle(TPreparedArticle &a, int i, TProductData &&article) const
{
    TProductData &d = a.Node->Data;
    d = std::move(article);
    const QString &packing = at(m_tables.PackingUnit, i);
    const qsizetype semicolon = packing.indexOf(u';');
    a.HasPackSize = semicolon >= 0;
    a.PackSize = a.HasPackSize ? packing.mid(semicolon + 1) : QString();
    a.PackingUnit = a.HasPackSize ? packing.left(semicolon) : packing;
    if (m_options.QuickDelivery && m_options.QuickDelivery->contains(d.PartNo))
        d.RangeCode = QStringLiteral("A");
    // The row as it is shown; customer-key rows start from the text without the pack size.
    a.Description = d.Description;
    d.PackingUnit = a.PackingUnit;
    if (a.HasPackSize)
        d.Description += QStringLiteral(" (") + m_options.PackSizeLabel + u':' + a.PackSize + u')';
    a.PartNoHash = TPartNoIndex::Hash(d.PartNo);
}

int TProductRowBuilder::nextKeyWithId1(int key) const
{
    while (key >= 0 && m_options.SearchKeys->Field(key, SearchKeyField::ID1).isEmpty())
        key = m_keyIndex->NextKey(key);
    return key;
}

void TProductRowBuilder::addPreparedArticle(TProductRowStore &rows, TPreparedArticle &&article)
{
    TProductData &d = article.Node->Data;
    if (!article.CustomerDataFilled) {
        fillCustomerData(d);
        article.CustomerDataFilled = true;
    }
    completeArticle(article);

    // Customer-key rows copy the article as it was before its own pack-size text was added.
    TProductData keyBase;
    const TSearchKeyTable *keyTable = m_options.SearchKeys;
    const int firstKey = m_keyIndex ? article.FirstKey : -1;
    const bool withKeys = firstKey >= 0;
    if (withKeys) {
        keyBase = d;
        keyBase.PackingUnit = QString();
        keyBase.Description = article.Description;
    }

    const bool expandable = !d.AccLinkIds.isEmpty();
    rows.Add(nullptr, std::move(article.Node), article.PartNoHash)->HasPlaceholder = expandable;

    if (!withKeys)
        return;
    for (int k = firstKey; k >= 0; k = nextKeyWithId1(m_keyIndex->NextKey(k))) {
        const TSearchKey key = keyTable->at(k);
        TProductData r = keyBase;
        const QString &id1 = key.Text(SearchKeyField::ID1);
        const QString &id2 = key.Text(SearchKeyField::ID2);
        r.TypeCode = id2.isEmpty() ? id1 : id1 + QStringLiteral(" | ") + id2;
        r.RangeCode = keyBase.ButtonCode;
        for (size_t t = 1; t <= 4; ++t)
            r.AddInfo[t] = key.Text(SearchKeyField::FirstAddText + static_cast<int>(t) - 1);
        // Columns 5..9 keep the files' texts copied with the article.
        if (m_options.ShowFastType)
            r.ButtonCode = QStringLiteral("T");
        if (!key.Text(SearchKeyField::PicturePath).isEmpty())
            r.PictureName = key.Text(SearchKeyField::PicturePath);
        r.PackingUnit = article.PackingUnit;
        if (article.HasPackSize)
            r.Description += u' ' + article.PackSize;
        rows.AddRoot(std::move(r))->HasPlaceholder = expandable;
    }
}

QString TProductRowBuilder::translateOutdated(QString text) const
{
    // Each line of the English block that equals the current text replaces it by the same
    // line of the user's block; later lines compare with the replaced text.
    const int target = (m_options.LanguageBlock - 1) * m_blockLength;
    int from = 0;
    for (;;) {
        const auto it = m_englishTextLines.constFind(text);
        if (it == m_englishTextLines.constEnd())
            return text;
        const auto next = std::lower_bound(it->begin(), it->end(), from);
        if (next == it->end())
            return text;
        const int line = target + *next;
        if (line < 0 || line >= m_tables.ProductStrings->Count())
            return text;
        text = m_tables.ProductStrings->Strings(line);
        from = *next + 1;
    }
}

void TProductRowBuilder::AddOutdatedProductRows(TProductRowStore &rows)
{
    if (!m_tables.Outdated)
        return;
    m_englishTextLines.clear();
    if (m_tables.ProductStrings &&
        m_tables.ProductStrings->Count() >= kEnglishProductTextBlock * m_blockLength) {
        const int englishStart = (kEnglishProductTextBlock - 1) * m_blockLength;
        for (int k = 0; k < m_blockLength; ++k)
            m_englishTextLines[m_tables.ProductStrings->Strings(englishStart + k)].append(k);
    }
    const THashedStringList &lines = *m_tables.Outdated;
    for (int m = 0; m < lines.Count(); ++m) {
        const QString line = lines.Strings(m);
        TProductData d;
        d.PartNo = KV_Str::GetField(line, u';', 1);
        d.TypeCode = KV_Str::GetField(line, u';', 2);
        d.Description = translateOutdated(KV_Str::GetField(line, u';', 3));
        fillCustomerData(d);
        d.RangeCode = QStringLiteral("Y");
        d.PackingUnit = QStringLiteral("1");
        d.SortKey = kOutdatedSortBase + m;
        d.ButtonCode = QStringLiteral("O");
        d.TreeNodeIds[1] = kOutdatedProductsNodeId;
        rows.AddRoot(std::move(d));
    }
}

TArticleRowsAhead::~TArticleRowsAhead()
{
    giveUp();
}

void TArticleRowsAhead::giveUp()
{
    if (m_work)
        m_work->GiveUp();
    m_work.reset();
    m_rows.reset();
}

void TArticleRowsAhead::Start(const TCatalogueArticleTables &tables,
                              const TRowBuildOptions &options, TProductRowStore *store)
{
    giveUp();
    // Rows that could not be made ahead are made by the build, which reports the cause.
    try {
        m_rows = TProductRowBuilder::NewArticlesAhead(tables, options, store);
        m_work = TProductRowBuilder::ArticlesAheadWork(m_rows);
    } catch (...) {
        m_rows.reset();
        return;
    }
    TSharedWork::Offer(m_work, WorkPool::Instance()->maxThreadCount());
}

TProductRowBuilder::TArticlesAheadPtr TArticleRowsAhead::Take()
{
    if (!m_work)
        return nullptr;
    // What the workers have not taken yet is made here.
    const bool made = m_work->JoinAndWait();
    m_work.reset();
    TProductRowBuilder::TArticlesAheadPtr rows = std::exchange(m_rows, nullptr);
    return made ? rows : nullptr;
}

QStringList BuildSalesOrgByCountry(const THashedStringList &programStrings, int languageCount)
{
    QStringList list;
    if (languageCount <= 0)
        return list;
    const int perBlock = programStrings.Count() / languageCount;
    for (int b = 0; b < languageCount; ++b) {
        const QString &text4 = at(&programStrings, b * perBlock + 4);
        list.append(text4.right(2).toUpper() + u'=' + at(&programStrings, b * perBlock + 3));
    }
    return list;
}
