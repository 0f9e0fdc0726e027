// The typed search over the worldwide sample catalogue: the worst case (an entry that
// matches nothing with the match-code option on, so every pass runs, twice as the window
// runs it), typical hits, and making the search's view of the rows after a change. Last,
// the whole typed search of the main window (filters reset, every row shown, selection).
//
// Yardsticks in the same run, timed in turn with the search: a one-pass scan over the same
// packed heads and texts the search reads, which the worst case reports its ratio to, and
// the former passes (each a walk of its own) for the same entries.
#include "core/CatalogueTables.h"
#include "core/ProductListModel.h"
#include "core/ProductRowBuilder.h"
#include "core/ProductRows.h"
#include "core/SearchPasses.h"
#include "core/SearchText.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/SearchSection.h"
#include "core/forms/SettingsDLG.h"
#include "support/Alternate.h"
#include "support/BenchMain.h"
#include "support/BenchWindow.h"
#include "support/SampleCatalogue.h"
#include "support/SearchPassesReference.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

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
    const TTypedSearchResults r = SearchPasses::FindTypedRow(rows, entry, options);
    return r.First.Found() || (r.WithoutSeparators && r.WithoutSeparators->Found());
}

// The same with the former passes, one walk each.
bool referenceTypedSearch(const QString &entry, const TSearchOptions &options)
{
    using namespace ReferenceSearchPasses;
    static TReferenceSearchRows rows(catalogueRows());
    if (FindRow(rows, entry, options).Found())
        return true;
    return FindRow(rows, SearchText::RemoveTypeCodeSeparators(entry), options).Found();
}

// The yardstick: one pass over the same packed layout the search reads, the heads of the
// match-code and the separator-free forms, testing each row against the entry's forms that
// the worst case compares (the entry and the entry without separators against the
// match-code form, its letters and digits against the separator-free form); only a row whose
// head fits has its text compared.
class TOnePassScan
{
public:
    TOnePassScan(const TSearchRows &rows, const QString &entry)
        : m_rows(rows), m_text(entry.toUpper()),
          m_withoutSeparators(SearchText::RemoveTypeCodeSeparators(m_text)),
          m_compact(SearchText::KeepLettersAndDigits(m_text))
    {
    }
    // The rows of which a form begins with (the separator-free form: equals) the entry's.
    int Matches() const
    {
        const Key a(m_text), b(m_withoutSeparators), c(m_compact);
        const std::uint64_t *matchCode = m_rows.Heads(TSearchRows::MatchCode);
        const std::uint64_t *compact = m_rows.Heads(TSearchRows::Compact);
        const int count = m_rows.Count();
        int n = 0;
        for (int i = 0; i < count; ++i) {
            const std::uint64_t m = matchCode[i];
            if ((m & a.mask) == a.head && begins(m_rows.Text(TSearchRows::MatchCode, i), a))
                ++n;
            if ((m & b.mask) == b.head && begins(m_rows.Text(TSearchRows::MatchCode, i), b))
                ++n;
            if (compact[i] == c.head && m_rows.Text(TSearchRows::Compact, i) == c.text)
                ++n;
        }
        return n;
    }

private:
    struct Key
    {
        explicit Key(QStringView t)
            : text(t), head(TSearchRows::HeadOf(t)),
              mask(t.size() >= 4 ? ~std::uint64_t(0) : (std::uint64_t(1) << (16 * t.size())) - 1)
        {
        }
        QStringView text;
        std::uint64_t head;
        std::uint64_t mask;
    };
    static bool begins(QStringView v, const Key &k)
    {
        return v.size() >= k.text.size() &&
               std::memcmp(v.utf16(), k.text.utf16(), size_t(k.text.size()) * 2) == 0;
    }

    const TSearchRows &m_rows;
    QString m_text;
    QString m_withoutSeparators;
    QString m_compact;
};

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

// The worst case against the yardstick and the former passes, in turn in the same run.
void runWorstCase(benchmark::State &state, const QString &entry)
{
    runTyped(state, entry, false);
    const TSearchOptions options = typedOptions();
    const TOnePassScan scan(searchRows(), entry);
    if (scan.Matches() != 0) {
        state.SkipWithError("the yardstick found the entry");
        return;
    }
    const TAlternateMedians search =
        AlternateMedians({{}, [&] { benchmark::DoNotOptimize(typedSearch(entry, options)); }},
                         {{}, [&] { benchmark::DoNotOptimize(scan.Matches()); }}, 2000);
    const TAlternateMedians former = AlternateMedians(
        {{}, [&] { benchmark::DoNotOptimize(referenceTypedSearch(entry, options)); }},
        {{}, [&] { benchmark::DoNotOptimize(scan.Matches()); }}, 500);
    state.counters["search_us"] = search.First;
    state.counters["scan_us"] = search.Second;
    state.counters["ratio_to_scan"] = search.Ratio();
    state.counters["cpu_ratio_to_scan"] = search.CpuRatio();
    state.counters["former_us"] = former.First;
    state.counters["former_ratio_to_scan"] = former.Ratio();
}

void BM_TypedNoMatchTypeCode(benchmark::State &state)
{
    runWorstCase(state, QStringLiteral("ZQX-99-NOTHING"));
}
BENCHMARK(BM_TypedNoMatchTypeCode)->Unit(benchmark::kMicrosecond);

void BM_TypedNoMatchPartNo(benchmark::State &state)
{
    runTyped(state, QStringLiteral("99999999"), false);
}

// The former passes for the worst case, for comparison with BM_TypedNoMatchTypeCode.
void BM_FormerTypedNoMatchTypeCode(benchmark::State &state)
{
    const TSearchOptions options = typedOptions();
    for (auto _ : state)
        benchmark::DoNotOptimize(referenceTypedSearch(QStringLiteral("ZQX-99-NOTHING"), options));
}
BENCHMARK(BM_FormerTypedNoMatchTypeCode)->Unit(benchmark::kMicrosecond);

// The yardstick on its own.
void BM_OnePassScan(benchmark::State &state)
{
    const TOnePassScan scan(searchRows(), QStringLiteral("ZQX-99-NOTHING"));
    for (auto _ : state)
        benchmark::DoNotOptimize(scan.Matches());
    state.counters["rows"] = searchRows().Count();
}
BENCHMARK(BM_OnePassScan)->Unit(benchmark::kMicrosecond);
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

// The main window's typed search of an entry that matches nothing, match code on. With
// newObject, an object comes and goes in the window before each search, so that the
// window's index of its components is made again (the worst case for the article display).
void windowTypedNoMatch(benchmark::State &state, bool newObject)
{
    TBenchWindow window;
    if (!window.Ready(state))
        return;
    TMainForm &form = window.Form();
    Settings->CheckBoxMatchcode->setChecked(true);
    Settings->CBLiveIDCodeSearch->setChecked(false);
    form.EditID1->setText(QStringLiteral("ZQX-99-NOTHING"));
    const int before = BenchEnvironment::WebRequests();
    bool found = false;
    for (auto _ : state) {
        if (newObject)
            delete new QObject(&form);
        form.Search().SearchFromInput(true);
        found = found || form.Search().FocusedProductNode() != nullptr;
    }
    if (!BenchEnvironment::RequireNoWebRequests(state, before))
        return;
    state.counters["rows_searched"] = form.FProductListModel->Rows().RootCount();
    if (found)
        state.SkipWithError("the entry was found");
}

void BM_WindowTypedNoMatch(benchmark::State &state)
{
    windowTypedNoMatch(state, false);
}
BENCHMARK(BM_WindowTypedNoMatch)->Unit(benchmark::kMillisecond);

void BM_WindowTypedNoMatchAfterNewObject(benchmark::State &state)
{
    windowTypedNoMatch(state, true);
}
BENCHMARK(BM_WindowTypedNoMatchAfterNewObject)->Unit(benchmark::kMillisecond);

} // namespace

PARDEX_BENCHMARK_MAIN()
