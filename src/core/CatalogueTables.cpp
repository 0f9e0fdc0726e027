/*
 * Hands out the tables linked into the program as lists, and fills the program's table fields from
 * them. The first access reads the directory into one registry that lasts until the process ends;
 * Load makes a table's list from its image on first request and keeps it there for later loads.
 * The baked article order and numbers come from the same registry. TCatalogueTables takes its
 * lists in two steps, at the start and at the first activation, and then picks among them by
 * range, region or name.
 */
#include "core/CatalogueTables.h"

#include "core/ArticleNumbers.h"
#include "core/ArticleOrder.h"
#include "core/CatalogueImages.h"
#include "core/ProductRowBuilder.h"
#include "core/Records.h"
#include "platform/Exceptions.h"

#include <QHash>
#include <QThreadPool>
#include <map>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

// The baked tables in the program file (catalogue_tables_data.cpp, made by the build).
extern "C" const char pardex_catalogue_tables[];
// Marks the end of the data; the distance between the two symbols is the size given to
// CatalogueImages::Open.
extern "C" const char pardex_catalogue_tables_end[];

namespace {

struct TTables
{
    // Guards lists only. The two entry maps are filled before tables() first returns and are not
    // changed afterwards, so they are read without the lock.
    std::mutex mutex;
    // Names in upper case; a table's list is made at its first load.
    std::map<QString, CatalogueImages::TEntry> entries;
    // What was worked out from the tables when they were baked, by name.
    std::map<QString, CatalogueImages::TEntry> derived;
    std::map<QString, THashedStringList> lists;
};

// The static is initialised once even when several threads arrive together. If Open raises, it
// stays unset and the next call tries again. The object is never deleted, so no destructor at
// program end can take it from a thread that is still loading.
TTables &tables()
{
    static TTables *const t = [] {
        auto *made = new TTables;
        const auto size = size_t(pardex_catalogue_tables_end - pardex_catalogue_tables);
        for (CatalogueImages::TEntry &e : CatalogueImages::Open(pardex_catalogue_tables, size)) {
            // Baked data is kept apart by its '#', so Exists, Names and Load do not see it.
            auto &into = e.name.startsWith(u'#') ? made->derived : made->entries;
            // std::move is only a cast here, so toUpper still reads the full name; the entry is
            // moved inside emplace. Of two names that differ only in case, the first stays.
            into.emplace(e.name.toUpper(), std::move(e));
        }
        return made;
    }();
    return *t;
}

} // namespace

bool CatalogueTables::Exists(const QString &name)
{
    return tables().entries.count(name.toUpper()) != 0;
}

// The names come out sorted, since they are the keys of a std::map.
QStringList CatalogueTables::Names()
{
    QStringList names;
    for (const auto &[name, entry] : tables().entries)
        names.append(name);
    return names;
}

THashedStringList CatalogueTables::Load(const QString &name)
{
    TTables &t = tables();
    const QString key = name.toUpper();
    const auto entry = t.entries.find(key);
    if (entry == t.entries.end())
        throw EResNotFound(QStringLiteral("Resource %1 not found").arg(name));
    // Held while the list is made, so two threads asking for the same table cannot both build it;
    // the second waits and finds it. The returned copy is also made before the lock is released.
    const std::lock_guard lock(t.mutex);
    auto list = t.lists.find(key);
    if (list == t.lists.end())
        list =
            t.lists
                .emplace(key, THashedStringList::FromImage(entry->second.image, entry->second.size))
                .first;
    return list->second;
}

// Worked out at the first call and then kept, an empty result included. The baked name is looked
// up as it stands among upper-case keys, so it must be in upper case itself to be found.
std::span<const std::uint32_t> CatalogueTables::ArticleOrder()
{
    static const std::span<const std::uint32_t> order = [] {
        const TTables &t = tables();
        const auto e = t.derived.find(QString::fromLatin1(ArticleOrder::kBakedName));
        // Without PARTNO_ there is no line count to give to Read, and Load would raise.
        if (e == t.derived.end() || !Exists(QStringLiteral("PARTNO_")))
            return std::span<const std::uint32_t>();
        return ArticleOrder::Read(e->second.image, e->second.size,
                                  Load(QStringLiteral("PARTNO_")).Count());
    }();
    return order;
}

// Works like ArticleOrder, with a result of its own that is kept from the first call on.
std::span<const TArticleNumbers> CatalogueTables::ArticleNumbers()
{
    static const std::span<const TArticleNumbers> numbers = [] {
        const TTables &t = tables();
        const auto e = t.derived.find(QString::fromLatin1(ArticleNumbers::kBakedName));
        if (e == t.derived.end() || !Exists(QStringLiteral("PARTNO_")))
            return std::span<const TArticleNumbers>();
        return ArticleNumbers::Read(e->second.image, e->second.size,
                                    Load(QStringLiteral("PARTNO_")).Count());
    }();
    return numbers;
}

// A missing table does not stop the rest, and its target keeps what it held. Only the last missing
// one is named: if the tables at 2 and 5 are absent, the error names 5. Any other exception ends
// the loop at once.
void CatalogueTables::LoadAll(const QList<TableTarget> &targets)
{
    qsizetype missing = -1;
    for (qsizetype i = 0; i < targets.size(); ++i) {
        try {
            *targets[i].target = Load(targets[i].name);
        } catch (const EResNotFound &) {
            missing = i;
        }
    }
    if (missing >= 0)
        throw EResNotFound(QStringLiteral("Resource %1 not found").arg(targets[missing].name));
}

namespace {
// A pool of its own lets WaitForPreload wait for the preload alone and not for unrelated work in
// the global pool. One thread is enough, as Load makes lists one at a time under its lock.
QThreadPool *preloadPool()
{
    static QThreadPool *const pool = [] {
        auto *p = new QThreadPool;
        p->setMaxThreadCount(1);
        return p;
    }();
    return pool;
}
} // namespace

void CatalogueTables::PreloadAll()
{
    // A table's first load reads its header from the program file: those page faults are
    // taken on another core while the windows are made.
    const QStringList names = Names();
    // The names are captured by value because the job outlives this call. Names() has already run
    // on the calling thread, so a damaged directory raises there and not in the worker.
    preloadPool()->start([names] {
        for (const QString &name : names) {
            // The try is inside the loop, so one table that fails does not keep the others from
            // loading.
            try {
                Load(name);
            } catch (const Exception &) {
                // The load that needs the table reports it.
            }
        }
    });
}

// Returns at once when no preload was started or it has already finished.
void CatalogueTables::WaitForPreload()
{
    preloadPool()->waitForDone();
}

void CatalogueTables::ReleaseReadPages()
{
    // Only whole pages of the tables: the program file's pages are never written, so that
    // none is lost, and a page beside the tables is left alone.
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    // Start is rounded up and end down. Tables are aligned to 4096 bytes, but system pages can be
    // larger: with 16384-byte pages and tables from 20480 to 70000, first is 32768 and last 65536,
    // so two pages are released.
    const auto first = (std::uintptr_t(pardex_catalogue_tables) + page - 1) & ~(page - 1);
    const auto last = std::uintptr_t(pardex_catalogue_tables_end) & ~(page - 1);
    // When the tables cover no whole page, last can lie below first and the unsigned length would
    // wrap to a huge value.
    if (last > first)
        madvise(reinterpret_cast<void *>(first), last - first, MADV_DONTNEED);
}

// --- the program's tables --------------------------------------------------------------------

void TCatalogueTables::LoadStartTables()
{
    // FProgramStringsPerLanguage is not set here. While it is 0, ProgramString reads the same line
    // for every language.
    CatalogueTables::LoadAll({{QStringLiteral("PARTNO_"), &FPartNoTable},
                              {QStringLiteral("ARTICLES_DACH"), &FArticlesDACH},
                              {QStringLiteral("ARTICLES_EMEA"), &FArticlesEMEA},
                              {QStringLiteral("ARTICLES_GCN"), &FArticlesGCN},
                              {QStringLiteral("ARTICLES_IN"), &FArticlesIN},
                              {QStringLiteral("ARTICLES_NAM"), &FArticlesNAM},
                              {QStringLiteral("ARTICLES_NAS"), &FArticlesNAS},
                              {QStringLiteral("ARTICLES_SAM"), &FArticlesSAM},
                              {QStringLiteral("ARTICLES_SEA"), &FArticlesSEA},
                              {QStringLiteral("ProgramStrings"), &FProgramStrings}});
}

void TCatalogueTables::LoadFirstActivationTables(QList<TXLengthInfo> &xLengthInfos)
{
    if (FFirstActivationTablesLoaded)
        return;
    // These four are needed only to fill xLengthInfos, so they get no fields.
    THashedStringList units, maxima, minima, partNos;
    CatalogueTables::LoadAll({
        {QStringLiteral("AccDataArticleIDtoLink"), &FAccLinkTable},
        {QStringLiteral("BNN_ID"), &FBnnIdTable},
        {QStringLiteral("TYPE_"), &FTypeTable},
        {QStringLiteral("PACKINGUNIT_"), &FPackingUnitTable},
        {QStringLiteral("SORTTYPE_"), &FSortTypeTable},
        {QStringLiteral("BTN_"), &FButtonTable},
        {QStringLiteral("PIC_"), &FPictureTable},
        {QStringLiteral("SYM_"), &FSymbolTable},
        {QStringLiteral("XYNO_"), &FXYNoTable},
        {QStringLiteral("TREENODES_"), &FTreeNodesTable},
        {QStringLiteral("QuobelNodeID"), &FShopNodeIdTable},
        {QStringLiteral("NodeNames"), &FNodeNamesTable},
        {QStringLiteral("TreeNode1"), &FTreeNode1Table},
        {QStringLiteral("TreeNode2"), &FTreeNode2Table},
        {QStringLiteral("TreeNode3"), &FTreeNode3Table},
        {QStringLiteral("TreeNode4"), &FTreeNode4Table},
        {QStringLiteral("TreeNode5"), &FTreeNode5Table},
        {QStringLiteral("PartNoIDCodeTool"), &FIdCodeToolTable},
        {QStringLiteral("RelDataSheet"), &FRelDataSheetTable},
        {QStringLiteral("PRICEUSERS"), &FPriceUsers},
        {QStringLiteral("PartNo_Quenlot"), &FQuenlotPartNoTable},
        {QStringLiteral("LFP_EMEA"), &FLfpEMEA},
        {QStringLiteral("LFP_NAM"), &FLfpNAM},
        {QStringLiteral("LFP_GCN"), &FLfpGCN},
        {QStringLiteral("LFP_DACH"), &FLfpDACH},
        {QStringLiteral("LFP_NAS"), &FLfpNAS},
        {QStringLiteral("LFP_SEA"), &FLfpSEA},
        {QStringLiteral("LFP_IN"), &FLfpIN},
        {QStringLiteral("LFP_SAM"), &FLfpSAM},
        {QStringLiteral("AccDataLinkToAccArticleIDListPR"), &FAccGroupArticlesTable},
        {QStringLiteral("AccGroupID"), &FAccGroupIdTable},
        {QStringLiteral("AccTXT"), &FAccTextTable},
        {QStringLiteral("ZweiZeiligerIDCode"), &FTwoLineIdCodeTable},
        {QStringLiteral("LBStartIDCode"), &FIdCodeStartTable},
        {QStringLiteral("ProductStrings"), &FProductStrings},
        {QStringLiteral("OUTDATEDPRODUCTS"), &FOutdatedProducts},
        {QStringLiteral("UNITID"), &units},
        {QStringLiteral("VALMAX"), &maxima},
        {QStringLiteral("VALMIN"), &minima},
        {QStringLiteral("X_PARTNO"), &partNos},
    });
    // Must follow LoadAll, whose assignment replaces the whole list and would drop these added
    // prefixes.
    for (const char *start : {"HM", "KM", "KS", "FE", "EA"})
        FIdCodeStartTable.Add(QString::fromLatin1(start));

    // The length tables are parallel records, the header line being record 0.
    const int records =
        qMin(qMin(units.Count(), maxima.Count()), qMin(minima.Count(), partNos.Count()));
    // Reached only after all loads succeeded; a missing table leaves the caller's list as it was.
    xLengthInfos.clear();
    xLengthInfos.reserve(records);
    // Starting at 0 keeps the header record, so that index i in xLengthInfos is line i of each
    // table.
    for (int i = 0; i < records; ++i)
        xLengthInfos.append(TXLengthInfo{partNos[i], minima[i], maxima[i], units[i]});
    // Set last, so that a call that raised is repeated in full by the next one.
    FFirstActivationTablesLoaded = true;
}

// The pointer refers to a field of this object and must not outlive it. Callers have to expect
// nullptr for every range outside 3 to 10.
const THashedStringList *TCatalogueTables::ArticlesOfRange(int range) const
{
    switch (range) {
    case 3:
        return &FArticlesDACH;
    case 4:
        return &FArticlesEMEA;
    case 5:
        return &FArticlesGCN;
    case 6:
        return &FArticlesIN;
    case 7:
        return &FArticlesNAM;
    case 8:
        return &FArticlesNAS;
    case 9:
        return &FArticlesSAM;
    case 10:
        return &FArticlesSEA;
    default:
        return nullptr;
    }
}

// Region indexes are numbered differently from the ranges of ArticlesOfRange: NAM is region 1 but
// range 7, GCN region 2 but range 5, while DACH is 3 in both. The lists are filled by
// LoadFirstActivationTables.
const THashedStringList &TCatalogueTables::LfpOfRegion(int regionIndex) const
{
    switch (regionIndex) {
    case 1:
        return FLfpNAM;
    case 2:
        return FLfpGCN;
    case 3:
        return FLfpDACH;
    case 4:
        return FLfpNAS;
    case 5:
        return FLfpSEA;
    case 6:
        return FLfpIN;
    case 7:
        return FLfpSAM;
    default:
        return FLfpEMEA;
    }
}

// Needs both loading steps done, as it draws on tables of each. The names are matched here with
// case, unlike in Load, and a name not listed gives a null pointer.
TCatalogueArticleTables TCatalogueTables::ArticleTables() const
{
    const QHash<QByteArray, const THashedStringList *> byName = {
        {"PARTNO_", &FPartNoTable},
        {"TYPE_", &FTypeTable},
        {"PACKINGUNIT_", &FPackingUnitTable},
        {"SORTTYPE_", &FSortTypeTable},
        {"BTN_", &FButtonTable},
        {"PIC_", &FPictureTable},
        {"SYM_", &FSymbolTable},
        {"XYNO_", &FXYNoTable},
        {"AccDataArticleIDtoLink", &FAccLinkTable},
        {"TreeNode1", &FTreeNode1Table},
        {"TreeNode2", &FTreeNode2Table},
        {"TreeNode3", &FTreeNode3Table},
        {"TreeNode4", &FTreeNode4Table},
        {"TreeNode5", &FTreeNode5Table},
        {"BNN_ID", &FBnnIdTable},
        {"ProductStrings", &FProductStrings},
        {"OUTDATEDPRODUCTS", &FOutdatedProducts}};
    TCatalogueArticleTables tables = TCatalogueArticleTables::FromTables(
        [&](const char *name) { return byName.value(QByteArray(name)); });
    // Both describe the lines of PARTNO_ as baked, so they fit only while FPartNoTable keeps its
    // lines and their order.
    tables.Order = CatalogueTables::ArticleOrder();
    tables.Numbers = CatalogueTables::ArticleNumbers();
    return tables;
}
