// The reverse accessory search over the worldwide sample catalogue, for the accessory that
// the most link groups list (so the most articles link to it). Goal: under 50 ms.
//
// Yardstick in the same run: one walk over the same rows that splits every article's link
// ids once, the least the search has to do per row.
#include "productinfo/ReverseAccessories.h"

#include "core/ProductRowBuilder.h"
#include "core/ProductRows.h"
#include "support/BenchMain.h"
#include "support/SampleCatalogue.h"

#include <QHash>
#include <benchmark/benchmark.h>

namespace {

const TProductRowStore &catalogueRows()
{
    static TProductRowStore *rows = [] {
        TRowBuildOptions o;
        o.Range = TProductRangeKind::Worldwide;
        o.QuickDelivery = &SampleTable("LFP_EMEA");
        o.LanguageBlock = 6;
        IProductRowSources none;
        auto *store = new TProductRowStore;
        TProductRowBuilder(SampleArticleTables(), o, none).Build(*store);
        return store;
    }();
    return *rows;
}

const THashedStringList &linkTable()
{
    return SampleTable("AccDataLinkToAccArticleIDListPR");
}

// The accessory listed by the most groups, and in how many.
std::pair<QString, int> mostCommonAccessory()
{
    QHash<QString, int> groups;
    const THashedStringList &links = linkTable();
    for (int line = 1; line < links.Count(); ++line) {
        const QStringList fields = links[line].split(u',');
        for (qsizetype i = 1; i < fields.size(); ++i)
            ++groups[fields[i]];
    }
    std::pair<QString, int> best;
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        if (it.value() > best.second || (it.value() == best.second && it.key() < best.first))
            best = {it.key(), it.value()};
    }
    return best;
}

constexpr int kCatalogueRows = 30000;

void ReverseSearchOfTheMostCommonAccessory(benchmark::State &state)
{
    const TProductRowStore &rows = catalogueRows();
    const auto [partNo, groups] = mostCommonAccessory();
    size_t entries = 0;
    for (auto _ : state) {
        const ReverseAccessories::TResult r =
            ReverseAccessories::BuildIsAccessoryOfTree(linkTable(), rows, partNo);
        entries = r.Entries.size();
        benchmark::DoNotOptimize(entries);
    }
    if (rows.Count() < kCatalogueRows || groups < 2 || entries == 0)
        state.SkipWithError("not the sample catalogue's most common accessory");
    state.counters["rows"] = rows.Count();
    state.counters["groups"] = groups;
    state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(ReverseSearchOfTheMostCommonAccessory)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void YardstickSplitEveryArticlesLinks(benchmark::State &state)
{
    const TProductRowStore &rows = catalogueRows();
    qsizetype ids = 0;
    for (auto _ : state) {
        ids = 0;
        rows.ForEach([&ids](const TProductNode *node) {
            ids += node->Data.AccLinkIds.split(u',').size();
            return true;
        });
        benchmark::DoNotOptimize(ids);
    }
    if (rows.Count() < kCatalogueRows)
        state.SkipWithError("not the sample catalogue");
    state.counters["rows"] = rows.Count();
    state.counters["ids"] = static_cast<double>(ids);
}
BENCHMARK(YardstickSplitEveryArticlesLinks)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

PARDEX_BENCHMARK_MAIN()
