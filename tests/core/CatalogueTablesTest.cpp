// The program's catalogue tables without a window: what the two load steps fill, and the
// lists chosen by product range and by region.
#include "core/CatalogueTables.h"

#include "core/Records.h"

#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// The list holds the embedded table of that name.
void expectTable(const THashedStringList *list, const char *name)
{
    const THashedStringList table = CatalogueTables::Load(QString::fromLatin1(name));
    ASSERT_NE(list, nullptr) << name;
    ASSERT_GT(table.Count(), 0) << name;
    EXPECT_EQ(list->lines(), table.lines()) << name;
}

const TCatalogueTables &loaded()
{
    static const TCatalogueTables tables = [] {
        TCatalogueTables t;
        QList<TXLengthInfo> xLengths;
        t.LoadStartTables();
        t.LoadFirstActivationTables(xLengths);
        return t;
    }();
    return tables;
}

TEST(CatalogueTables, ProductRangesPickTheirRegionalArticles)
{
    const struct
    {
        int range;
        const char *table; // null: no regional list
    } cases[] = {
        {2, nullptr}, // worldwide: every article
        {3, "ARTICLES_DACH"}, {4, "ARTICLES_EMEA"}, {5, "ARTICLES_GCN"},
        {6, "ARTICLES_IN"},   {7, "ARTICLES_NAM"},  {8, "ARTICLES_NAS"},
        {9, "ARTICLES_SAM"},  {10, "ARTICLES_SEA"}, {11, nullptr}, // beyond the buttons
    };
    for (const auto &c : cases) {
        if (c.table)
            expectTable(loaded().ArticlesOfRange(c.range), c.table);
        else
            EXPECT_EQ(loaded().ArticlesOfRange(c.range), nullptr) << c.range;
    }
}

TEST(CatalogueTables, RegionsPickTheirQuickDeliveryList)
{
    const struct
    {
        int region;
        const char *table;
    } cases[] = {
        {0, "LFP_EMEA"},  {1, "LFP_NAM"}, {2, "LFP_GCN"}, {3, "LFP_DACH"}, {4, "LFP_NAS"},
        {5, "LFP_SEA"},   {6, "LFP_IN"},  {7, "LFP_SAM"}, {8, "LFP_EMEA"}, // any other index: EMEA
        {-1, "LFP_EMEA"},
    };
    for (const auto &c : cases)
        expectTable(&loaded().LfpOfRegion(c.region), c.table);
}

TEST(CatalogueTables, FirstActivationTablesLoadOnce)
{
    TCatalogueTables t;
    QList<TXLengthInfo> xLengths{{"stale", "1", "2", "mm"}};
    t.LoadFirstActivationTables(xLengths);
    EXPECT_TRUE(t.FirstActivationTablesLoaded());

    // The length limits are parallel records of four tables; the stale entry is gone.
    const THashedStringList partNos = CatalogueTables::Load(QStringLiteral("X_PARTNO"));
    const THashedStringList minima = CatalogueTables::Load(QStringLiteral("VALMIN"));
    const THashedStringList maxima = CatalogueTables::Load(QStringLiteral("VALMAX"));
    const THashedStringList units = CatalogueTables::Load(QStringLiteral("UNITID"));
    ASSERT_EQ(xLengths.size(),
              qMin(qMin(partNos.Count(), minima.Count()), qMin(maxima.Count(), units.Count())));
    ASSERT_GT(xLengths.size(), 1);
    const qsizetype last = xLengths.size() - 1;
    EXPECT_EQ(xLengths[last].PartNo, partNos[last]);
    EXPECT_EQ(xLengths[last].Min, minima[last]);
    EXPECT_EQ(xLengths[last].Max, maxima[last]);
    EXPECT_EQ(xLengths[last].Unit, units[last]);

    // The ident-code prefixes get the five built-in ones after the table's own.
    const int prefixes = CatalogueTables::Load(QStringLiteral("LBStartIDCode")).Count() + 5;
    EXPECT_EQ(t.FIdCodeStartTable.Count(), prefixes);
    EXPECT_EQ(t.FIdCodeStartTable[prefixes - 1], QStringLiteral("EA"));
    expectTable(&t.FTwoLineIdCodeTable, "ZweiZeiligerIDCode");

    // A second call leaves the tables and the limits as the program changed them.
    t.FTwoLineIdCodeTable.Add(QStringLiteral("8012345"));
    xLengths.clear();
    t.LoadFirstActivationTables(xLengths);
    EXPECT_TRUE(xLengths.isEmpty());
    EXPECT_EQ(t.FIdCodeStartTable.Count(), prefixes);
    EXPECT_GE(t.FTwoLineIdCodeTable.IndexOf(u"8012345"), 0);
}

// Whether the page of that address is in the process's memory (the page map's present bit).
bool resident(const void *address)
{
    QFile map(QStringLiteral("/proc/self/pagemap"));
    if (!map.open(QIODevice::ReadOnly))
        return true;
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    quint64 entry = 0;
    map.seek(qint64(std::uintptr_t(address) / page * sizeof entry));
    map.read(reinterpret_cast<char *>(&entry), sizeof entry);
    return (entry >> 63) != 0;
}

TEST(CatalogueTables, ReleasedPagesAreReadAgainAsTheyWere)
{
    const THashedStringList table = CatalogueTables::Load(QStringLiteral("TYPE_"));
    ASSERT_GT(table.Count(), 1000);
    // Copies of every line, and a line as the rows hold it: in place in the table.
    QStringList copies;
    for (int i = 0; i < table.Count(); ++i)
        copies.append(table.View(i).toString());
    const QString held = table.Strings(table.Count() / 2);
    const QStringView last = table.View(table.Count() - 1);
    ASSERT_TRUE(resident(last.data()));

    CatalogueTables::ReleaseReadPages();
    EXPECT_FALSE(resident(last.data()));

    EXPECT_EQ(held, copies[table.Count() / 2]);
    for (int i = 0; i < table.Count(); ++i)
        ASSERT_EQ(table.View(i), copies[i]) << i;
    // The baked hash is read again too.
    for (int i = 0; i < table.Count(); i += 97) {
        const int found = table.IndexOf(copies[i]);
        ASSERT_GE(found, 0) << i;
        EXPECT_EQ(table.View(found).compare(copies[i], Qt::CaseInsensitive), 0) << i;
    }
}

} // namespace
