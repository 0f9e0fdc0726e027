// The typed search over the worldwide sample catalogue: the worst case (an entry that
// matches nothing with the match-code option on, so every pass runs, twice as the window
// runs it), typical hits, and making the search's view of the rows after a change. Last,
// the whole typed search of the main window (filters reset, every row shown, selection).
#include "core/CatalogueTables.h"
#include "core/ProductRowBuilder.h"
#include "core/ProductRows.h"
#include "core/SearchPasses.h"
#include "core/SearchText.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/SettingsDLG.h"
#include "platform/Registry.h"
#include "support/BenchMain.h"
#include "support/SampleCatalogue.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const THashedStringList &table(const char *name)
{
    return SampleTable(name);
}

// Every article of the worldwide range, as the result list holds them.
const TProductRowStore &catalogueRows()
{
    static TProductRowStore *rows = [] {
        const TCatalogueArticleTables t = SampleArticleTables();
        TRowBuildOptions o;
        o.Range = TProductRangeKind::Worldwide;
        o.QuickDelivery = &table("LFP_EMEA");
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

TSearchOptions typedOptions()
{
    TSearchOptions o;
    o.MatchCode = true;
    return o;
}

// As the window's typed search runs it: the entry, then (match code on) the entry without
// its separators.
bool typedSearch(const QString &entry, const TSearchOptions &options)
{
    TSearchRows &rows = searchRows();
    rows.Sync(catalogueRows());
    if (SearchPasses::FindRow(rows, entry, options).Found())
        return true;
    return SearchPasses::FindRow(rows, SearchText::RemoveTypeCodeSeparators(entry), options)
        .Found();
}

void runTyped(benchmark::State &state, const QString &entry, bool expectFound)
{
    const TSearchOptions options = typedOptions();
    if (typedSearch(entry, options) != expectFound) {
        state.SkipWithError("unexpected result");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(typedSearch(entry, options));
    state.counters["rows"] = searchRows().Count();
}

void BM_TypedNoMatchTypeCode(benchmark::State &state)
{
    runTyped(state, QStringLiteral("ZQX-99-NOTHING"), false);
}
BENCHMARK(BM_TypedNoMatchTypeCode)->Unit(benchmark::kMicrosecond);

void BM_TypedNoMatchPartNo(benchmark::State &state)
{
    runTyped(state, QStringLiteral("99999999"), false);
}
BENCHMARK(BM_TypedNoMatchPartNo)->Unit(benchmark::kMicrosecond);

// A type code typed in full, its row half-way down the list.
void BM_TypedHitTypeCode(benchmark::State &state)
{
    const TProductRowStore &rows = catalogueRows();
    runTyped(state, rows.RootAt(rows.RootCount() / 2)->Data.TypeCode, true);
}
BENCHMARK(BM_TypedHitTypeCode)->Unit(benchmark::kMicrosecond);

// A part number typed in full.
void BM_TypedHitPartNo(benchmark::State &state)
{
    const TProductRowStore &rows = catalogueRows();
    runTyped(state, rows.RootAt(rows.RootCount() / 2)->Data.PartNo, true);
}
BENCHMARK(BM_TypedHitPartNo)->Unit(benchmark::kMicrosecond);

// A hand-over of an X-length template with its length filled in: every pass down to the
// templates runs.
void BM_HandOverTemplate(benchmark::State &state)
{
    const TProductNode *row = catalogueRows().FindFirst(
        [](const TProductNode &n) { return n.Data.TypeCode.contains(QStringLiteral("-    -")); });
    const QString entry = SearchText::InsertXLength(row->Data.TypeCode, QStringLiteral("250"));
    TSearchOptions options;
    options.ShowDetails = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(SearchPasses::FindRow(searchRows(), entry, options).Node);
}
BENCHMARK(BM_HandOverTemplate)->Unit(benchmark::kMicrosecond);

// The view of the rows made again after the rows changed.
void BM_BuildSearchRows(benchmark::State &state)
{
    const TProductRowStore &rows = catalogueRows();
    for (auto _ : state) {
        TSearchRows view(rows);
        benchmark::DoNotOptimize(view.Count());
    }
}
BENCHMARK(BM_BuildSearchRows)->Unit(benchmark::kMillisecond);

// The main window's typed search of an entry that matches nothing, match code on.
void BM_WindowTypedNoMatch(benchmark::State &state)
{
    QTemporaryDir dir;
    RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, dir.path());
    {
        TMainForm form;
        MainForm = &form;
        form.FormCreate();
        Settings->ProductRangeButton(2)->setChecked(true);
        form.FormActivate();
        Settings->CheckBoxMatchcode->setChecked(true);
        Settings->CBLiveIDCodeSearch->setChecked(false);
        form.EditID1->setText(QStringLiteral("ZQX-99-NOTHING"));
        for (auto _ : state)
            form.SearchFromInput(true);
        MainForm = nullptr;
    }
    RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, QString());
}
BENCHMARK(BM_WindowTypedNoMatch)->Unit(benchmark::kMillisecond);

} // namespace

PARDEX_BENCHMARK_MAIN()
