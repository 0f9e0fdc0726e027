// The typed search over the worldwide sample catalogue: the worst case (an entry that
// matches nothing with the match-code option on, so every pass runs, twice as the window
// runs it), typical hits, and making the search's view of the rows after a change. Last,
// the whole typed search of the main window (filters reset, every row shown, selection).
//
// Yardsticks in the same run: a one-pass scan of the fields the worst case compares
// (contiguous UTF-16, one span array, first unit then memcmp), which the worst case reports
// its ratio to, and the former passes (each a walk of its own) for the same entries.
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
#include "support/SearchPassesReference.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <functional>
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

// The yardstick: every row's match-code form and separator-free type code side by side in
// one UTF-16 buffer with one array of spans, each compared with the entry's form by its first
// unit and then memcmp.
class TOnePassScan
{
public:
    explicit TOnePassScan(const TSearchRows &rows)
    {
        for (int i = 0; i < rows.Count(); ++i) {
            for (TSearchRows::Form f : {TSearchRows::MatchCode, TSearchRows::Compact}) {
                const QStringView t = rows.Text(f, i);
                m_spans.push_back({std::uint32_t(m_text.size()), std::uint32_t(t.size())});
                m_text.insert(m_text.end(), t.utf16(), t.utf16() + t.size());
            }
        }
        m_text.push_back(0); // the first unit of an empty last field
    }
    // The rows of which a field begins with the entry's form for that field.
    int Matches(QStringView matchCode, QStringView compact) const
    {
        const char16_t *text = m_text.data();
        const Span *spans = m_spans.data();
        const size_t rows = m_spans.size() / 2;
        const char16_t m0 = matchCode[0].unicode();
        const char16_t c0 = compact[0].unicode();
        const auto mn = std::uint32_t(matchCode.size());
        const auto cn = std::uint32_t(compact.size());
        int n = 0;
        for (size_t r = 0; r < rows; ++r) {
            const Span a = spans[2 * r];
            const Span b = spans[2 * r + 1];
            if (text[a.offset] == m0 && a.length >= mn &&
                std::memcmp(text + a.offset, matchCode.utf16(), mn * 2) == 0)
                ++n;
            if (text[b.offset] == c0 && b.length >= cn &&
                std::memcmp(text + b.offset, compact.utf16(), cn * 2) == 0)
                ++n;
        }
        return n;
    }

private:
    struct Span
    {
        std::uint32_t offset;
        std::uint32_t length;
    };
    std::vector<Span> m_spans;
    std::vector<char16_t> m_text;
};

const TOnePassScan &onePassScan()
{
    static const TOnePassScan scan(searchRows());
    return scan;
}

// The median time of a call in microseconds, over rounds taken in turn with another call so
// that both see the same load.
template <typename F, typename G> std::pair<double, double> medianMicros(F f, G g, int rounds)
{
    std::vector<double> a, b;
    for (int r = 0; r < rounds; ++r) {
        for (auto [call, times] :
             {std::pair<std::function<void()>, std::vector<double> *>{f, &a},
              std::pair<std::function<void()>, std::vector<double> *>{g, &b}}) {
            const auto start = std::chrono::steady_clock::now();
            call();
            times->push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count());
        }
    }
    for (auto *v : {&a, &b})
        std::nth_element(v->begin(), v->begin() + long(v->size() / 2), v->end());
    return {a[a.size() / 2], b[b.size() / 2]};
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

// The worst case against the yardstick and the former passes, in turn in the same run.
void runWorstCase(benchmark::State &state, const QString &entry)
{
    runTyped(state, entry, false);
    const TSearchOptions options = typedOptions();
    const QString upper = entry.toUpper();
    const QString compact = SearchText::KeepLettersAndDigits(upper);
    if (onePassScan().Matches(SearchText::RemoveTypeCodeSeparators(upper), compact) != 0)
        state.SkipWithError("the yardstick found the entry");
    const auto [search, scan] =
        medianMicros([&] { benchmark::DoNotOptimize(typedSearch(entry, options)); },
                     [&] {
                         benchmark::DoNotOptimize(onePassScan().Matches(
                             SearchText::RemoveTypeCodeSeparators(upper), compact));
                     },
                     2000);
    const auto [former, scan2] =
        medianMicros([&] { benchmark::DoNotOptimize(referenceTypedSearch(entry, options)); },
                     [&] {
                         benchmark::DoNotOptimize(onePassScan().Matches(
                             SearchText::RemoveTypeCodeSeparators(upper), compact));
                     },
                     500);
    state.counters["search_us"] = search;
    state.counters["scan_us"] = scan;
    state.counters["ratio_to_scan"] = search / scan;
    state.counters["former_us"] = former;
    state.counters["former_ratio_to_scan"] = former / scan2;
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
    const QString upper = QStringLiteral("ZQX99NOTHING");
    for (auto _ : state)
        benchmark::DoNotOptimize(onePassScan().Matches(upper, upper));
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
        for (auto _ : state) {
            if (newObject)
                delete new QObject(&form);
            form.SearchFromInput(true);
        }
        MainForm = nullptr;
    }
    RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, QString());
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
