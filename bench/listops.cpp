// Parts-list operations over the worldwide sample catalogue: QuickAdd of 1,000 pasted part
// numbers into an empty list (goal: under 2 s), and sorting a list of 5,000 rows by a text
// column and by the quantity (goal: within three times a stable sort of the same 5,000 texts).
//
// Yardsticks in the same run: for QuickAdd, the 1,000 part-number look-ups alone; for the
// sort, std::stable_sort of the column's 5,000 texts with Qt's case-insensitive comparison,
// timed in turn with the list's sort so that both see the same load.
#include "partslist/ListOps.h"

#include "core/ProductRowBuilder.h"
#include "core/ProductRows.h"
#include "core/SearchPasses.h"
#include "core/SearchRows.h"
#include "partslist/PartsListModel.h"
#include "partslist/QuickAddCatalogue.h"
#include "support/BenchMain.h"
#include "support/SampleCatalogue.h"

#include <QStringList>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <vector>

namespace {

const TProductRowStore &catalogueRows()
{
    static TProductRowStore *rows = [] {
        const TCatalogueArticleTables t = SampleArticleTables();
        TRowBuildOptions o;
        o.Range = TProductRangeKind::Worldwide;
        o.QuickDelivery = &SampleTable("LFP_EMEA");
        o.LanguageBlock = 6;
        o.PackSizeLabel = QStringLiteral("Pack size");
        IProductRowSources none;
        auto *store = new TProductRowStore;
        TProductRowBuilder(t, o, none).Build(*store);
        return store;
    }();
    return *rows;
}

TSearchRows &searchRows()
{
    static TSearchRows rows(catalogueRows());
    return rows;
}

// Every 30th article's part number, 1,000 of them, as pasted from a spreadsheet column.
QStringList pastedPartNos()
{
    QStringList partNos;
    int i = 0;
    catalogueRows().ForEach([&](TProductNode *n) {
        if (!n->Data.IsGroupRow && !n->Data.PartNo.isEmpty() && i++ % 30 == 0)
            partNos << n->Data.PartNo;
        return partNos.size() < 1000;
    });
    return partNos;
}

TResultListQuickAddLookup::Tables tables()
{
    TResultListQuickAddLookup::Tables t;
    t.IdCodeStarts = &SampleTable("LBStartIDCode");
    t.TwoLineIdCodes = &SampleTable("ZweiZeiligerIDCode");
    t.AccessoryLinks = &SampleTable("AccDataLinkToAccArticleIDListPR");
    t.AccessoryGroupIds = &SampleTable("AccGroupID");
    t.AccessoryTexts = &SampleTable("AccTXT");
    return t;
}

// The run as the window makes it: the memo's lines, the layout the paste chose, the rows
// appended to the list.
int quickAdd(const QString &memo, TPartsListModel &list)
{
    const QStringList lines = QuickAdd::MemoLines(memo);
    TQuickAddOptions options;
    QuickAdd::ApplyMemoChange(options.Layout, lines);
    TResultListQuickAddLookup lookup(catalogueRows(), searchRows(), tables(), {});
    TQuickAddRun run(lines, options, lookup);
    run.Run(list, {});
    int found = 0;
    for (const TPartsListRow &r : list.Rows())
        found += r.Links.RowColor != 0x00C0C0C0 ? 1 : 0;
    return found;
}

void BM_QuickAdd1000PartNos(benchmark::State &state)
{
    const QStringList partNos = pastedPartNos();
    const QString memo = partNos.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    int rows = 0;
    int found = 0;
    for (auto _ : state) {
        TPartsListModel list(1);
        found = quickAdd(memo, list);
        rows = list.Count();
    }
    if (partNos.size() != 1000 || rows != 1000 || found != 1000)
        state.SkipWithError("not 1,000 pasted part numbers resolved into 1,000 rows");
    state.counters["lines"] = partNos.size();
    state.counters["rows"] = rows;
    state.counters["found"] = found;
    state.counters["catalogue_rows"] = searchRows().Count();
}
BENCHMARK(BM_QuickAdd1000PartNos)->Unit(benchmark::kMillisecond);

// The yardstick: the 1,000 look-ups alone.
void BM_LookUp1000PartNos(benchmark::State &state)
{
    const QStringList partNos = pastedPartNos();
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (const QString &p : partNos)
            found += SearchPasses::FindProductNode(searchRows(), p) ? 1 : 0;
    }
    if (found != 1000)
        state.SkipWithError("not 1,000 part numbers found");
    state.counters["found"] = found;
}
BENCHMARK(BM_LookUp1000PartNos)->Unit(benchmark::kMillisecond);

// 1,000 type codes that match nothing: every pass of the resolution runs for every line.
void BM_QuickAdd1000UnknownTypes(benchmark::State &state)
{
    QStringList lines;
    for (int i = 0; i < 1000; ++i)
        lines << QStringLiteral("1;ZQX-%1-NOTHING").arg(i);
    const QString memo = lines.join(QStringLiteral("\r\n"));
    int rows = 0;
    for (auto _ : state) {
        TPartsListModel list(1);
        if (quickAdd(memo, list) != 0)
            state.SkipWithError("an unknown type code was found");
        rows = list.Count();
    }
    if (rows != 1000)
        state.SkipWithError("not 1,000 grey rows");
    state.counters["rows"] = rows;
}
BENCHMARK(BM_QuickAdd1000UnknownTypes)->Unit(benchmark::kMillisecond);

// --- sorting ------------------------------------------------------------------------------------

// A list of 5,000 catalogue articles as the hand-over makes them, quantities 1..50.
const std::vector<TPartsListRow> &list5000()
{
    static const std::vector<TPartsListRow> rows = [] {
        std::vector<TPartsListRow> out;
        int i = 0;
        catalogueRows().ForEach([&](TProductNode *n) {
            if (n->Data.IsGroupRow || n->Data.PartNo.isEmpty())
                return true;
            TPartsListRow r;
            r.Caption = QString::number(1 + (i * 7919) % 50);
            r.SubItems[SubItem::PartNo] = n->Data.PartNo;
            r.SubItems[SubItem::Type] = n->Data.TypeCode;
            r.SubItems[SubItem::Designation] = n->Data.Description;
            r.SubItems[SubItem::ID1] = n->Data.TypeCode;
            r.SubItems[SubItem::PU] = n->Data.PackingUnit;
            r.SubItems[SubItem::RowNo] = QString::number(++i);
            out.push_back(std::move(r));
            return out.size() < 5000;
        });
        return out;
    }();
    return rows;
}

double micros(const std::function<void()> &f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
        .count();
}

void runSort(benchmark::State &state, int column)
{
    const std::vector<TPartsListRow> &source = list5000();
    QStringList texts;
    for (const TPartsListRow &r : source)
        texts << r.Column(column);
    // Each sorts a fresh copy; the copies are made before the clock starts.
    std::vector<TPartsListRow> rows;
    QStringList copy;
    const auto listSort = [&] {
        ListOps::ApplyOrder(rows, ListOps::SortOrder(rows, column, false));
        benchmark::DoNotOptimize(rows.data());
    };
    const auto textSort = [&] {
        std::stable_sort(copy.begin(), copy.end(), [](const QString &a, const QString &b) {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        });
        benchmark::DoNotOptimize(copy.data());
    };

    std::vector<double> sortTimes, baseTimes;
    for (auto _ : state) {
        state.PauseTiming();
        rows = source;
        copy = texts;
        copy.detach();
        state.ResumeTiming();
        sortTimes.push_back(micros(listSort));
        state.PauseTiming();
        baseTimes.push_back(micros(textSort));
        state.ResumeTiming();
    }
    for (auto *v : {&sortTimes, &baseTimes})
        std::nth_element(v->begin(), v->begin() + long(v->size() / 2), v->end());
    const double sort = sortTimes[sortTimes.size() / 2];
    const double base = baseTimes[baseTimes.size() / 2];

    std::vector<TPartsListRow> check = source;
    ListOps::ApplyOrder(check, ListOps::SortOrder(check, column, false));
    bool ordered = check.size() == 5000;
    for (size_t i = 1; ordered && i < check.size(); ++i)
        ordered = ListOps::CompareRows(check[i - 1], check[i], column, false) <= 0;
    if (source.size() != 5000 || !ordered)
        state.SkipWithError("not a sorted list of 5,000 rows");
    state.counters["rows"] = static_cast<double>(source.size());
    state.counters["sort_us"] = sort;
    state.counters["stable_sort_texts_us"] = base;
    state.counters["ratio"] = sort / base;
}

void BM_Sort5000ByType(benchmark::State &state)
{
    runSort(state, PartsListColumn::Type);
}
BENCHMARK(BM_Sort5000ByType)->Unit(benchmark::kMillisecond);

void BM_Sort5000ByQuantity(benchmark::State &state)
{
    runSort(state, PartsListColumn::Quantity);
}
BENCHMARK(BM_Sort5000ByQuantity)->Unit(benchmark::kMillisecond);

} // namespace

PARDEX_BENCHMARK_MAIN()
