// Result-list costs over the embedded sample catalogue: building every row of the worldwide
// range and showing it (model reset and the view's layout), sorting by the part-number
// column, and the memory a row takes.
#include "core/CatalogueTables.h"
#include "core/ProductListColumns.h"
#include "core/ProductListModel.h"
#include "core/ProductRowBuilder.h"
#include "core/forms/ProductListView.h"
#include "support/BenchMain.h"
#include "support/SampleCatalogue.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

const THashedStringList &table(const char *name)
{
    return SampleTable(name);
}

// As the program's tables give them: with the order and the numbers of the articles baked
// beside them.
TCatalogueArticleTables tables()
{
    TCatalogueArticleTables t = SampleArticleTables();
    t.Order = CatalogueTables::ArticleOrder();
    t.Numbers = CatalogueTables::ArticleNumbers();
    return t;
}

TRowBuildOptions worldwide()
{
    TRowBuildOptions o;
    o.Range = TProductRangeKind::Worldwide;
    o.QuickDelivery = &table("LFP_EMEA");
    o.LanguageBlock = 6;
    o.PackSizeLabel = QStringLiteral("Pack size");
    return o;
}

// The list as the main window has it: the view over the model, sized like a window's.
struct ShownList
{
    ShownList()
    {
        view.setModel(&model);
        view.setUniformRowHeights(true);
        view.setTreePosition(ProductListColumns::kType);
        view.resize(1000, 600);
    }
    void build()
    {
        IProductRowSources none;
        TProductRowBuilder builder(tables(), worldwide(), none);
        model.BeginRebuild();
        builder.Build(model.Rows());
        model.EndRebuild();
        view.doItemsLayout();
    }
    TProductListModel model;
    TProductListView view;
};

// The catalogue's articles: the part-number table's lines after its header. The worldwide
// range shows a row for each.
int articles()
{
    return table("PARTNO_").Count() - 1;
}

bool everyArticle(benchmark::State &state, int rows)
{
    state.counters["rows"] = rows;
    if (rows >= articles())
        return true;
    state.SkipWithError(
        qPrintable(QStringLiteral("%1 rows for %2 articles").arg(rows).arg(articles())));
    return false;
}

// The first activation: an empty list filled and shown.
void BuildAndShowWorldwideRows(benchmark::State &state)
{
    tables(); // tables loaded once, as the window holds them
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto list = std::make_unique<ShownList>();
        state.ResumeTiming();
        list->build();
        state.PauseTiming();
        rows = list->model.rowCount();
        list.reset();
        state.ResumeTiming();
    }
    everyArticle(state, rows);
}
BENCHMARK(BuildAndShowWorldwideRows)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

// A rebuild (language or range change): the previous rows are released first.
void RebuildAndShowWorldwideRows(benchmark::State &state)
{
    tables();
    ShownList list;
    list.build();
    for (auto _ : state)
        list.build();
    everyArticle(state, list.model.rowCount());
}
BENCHMARK(RebuildAndShowWorldwideRows)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

void SortByPartNoColumn(benchmark::State &state)
{
    ShownList list;
    list.build();
    for (auto _ : state) {
        state.PauseTiming();
        list.model.sort(ProductListColumns::kType, Qt::AscendingOrder); // back to the build order
        list.view.doItemsLayout();
        state.ResumeTiming();
        list.model.sort(ProductListColumns::kPartNo, Qt::AscendingOrder);
        list.view.doItemsLayout();
    }
    everyArticle(state, list.model.rowCount());
}
BENCHMARK(SortByPartNoColumn)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

void MemoryPerRow(benchmark::State &state)
{
    tables();
    double heapPerRow = 0;
    double indexPerRow = 0;
    int rowCount = 0;
    for (auto _ : state) {
        const size_t before = mallinfo2().uordblks;
        auto rows = std::make_unique<TProductRowStore>();
        IProductRowSources none;
        TProductRowBuilder(tables(), worldwide(), none).Build(*rows);
        const size_t built = mallinfo2().uordblks;
        rows->FindByPartNo(QStringLiteral("10000")); // builds the look-up index
        const size_t indexed = mallinfo2().uordblks;
        heapPerRow = static_cast<double>(built - before) / rows->Count();
        indexPerRow = static_cast<double>(indexed - built) / rows->Count();
        rowCount = rows->RootCount();
        benchmark::DoNotOptimize(rows);
    }
    if (!everyArticle(state, rowCount))
        return;
    state.counters["sizeof_TProductData"] = sizeof(TProductData);
    state.counters["sizeof_TProductNode"] = sizeof(TProductNode);
    state.counters["heap_bytes_per_row"] = heapPerRow;
    state.counters["index_bytes_per_row"] = indexPerRow;
}
BENCHMARK(MemoryPerRow)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

PARDEX_BENCHMARK_MAIN()
