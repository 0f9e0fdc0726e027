// The language switch with the whole sample catalogue loaded: the main window created and
// activated, then switched between two languages whose sample packages exist (each switch
// closes and opens both language packages and relabels every window). And the description
// of every article rewritten for another language, as the result list does it per row.
#include "core/forms/LanguageSwitch.h"

#include "core/CatalogueTables.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "support/BenchMain.h"
#include "support/BenchWindow.h"

#include <QApplication>
#include <QComboBox>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kEnglishGB = 10; // Datasheets.EN.DAT, Catalog.EN.CAT
constexpr int kGerman = 4;     // Datasheets.DE.DAT, Catalog.DE.CAT

TBenchWindowOptions firstStartRange()
{
    TBenchWindowOptions o;
    o.Worldwide = false; // the range the settings give a first start
    return o;
}

void LanguageSwitch(benchmark::State &state)
{
    TBenchWindow window(firstStartRange());
    if (!window.Ready(state))
        return;
    TMainForm &f = window.Form();
    int entry = kGerman;
    int without = 0; // switches after which a language package was not open
    const int before = BenchEnvironment::WebRequests();
    for (auto _ : state) {
        f.LanguageCB->setCurrentIndex(entry);
        f.Language().LanguageCB_Change(f.LanguageCB);
        entry = entry == kGerman ? kEnglishGB : kGerman;
        without += f.Language().FPackages.Datasheets.available() &&
                           f.Language().FPackages.Catalog.available()
                       ? 0
                       : 1;
    }
    if (!BenchEnvironment::RequireNoWebRequests(state, before))
        return;
    state.counters["switches_without_packages"] = without;
    if (without > 0)
        state.SkipWithError("a switch did not open both packages of its language");
}
BENCHMARK(LanguageSwitch)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void DescriptionsOfAllArticles(benchmark::State &state)
{
    TBenchWindow window(firstStartRange());
    if (!window.Ready(state))
        return;
    TMainForm &f = window.Form();
    f.LanguageCB->setCurrentIndex(kGerman);
    f.Language().LanguageCB_Change(f.LanguageCB);
    const THashedStringList &keys = f.FTables->FXYNoTable; // the product-text id of each article
    const QString old = QStringLiteral("Standard cylinder, double-acting (PU: 10)");
    qint64 rows = 0;
    for (auto _ : state) {
        const TProductDescriptions descriptions = f.Language().ProductDescriptions();
        for (int i = 1; i < keys.Count(); ++i) {
            QString d = descriptions.Rewrite(keys[i], old);
            benchmark::DoNotOptimize(d);
        }
        rows = keys.Count() - 1;
    }
    state.counters["rows"] = static_cast<double>(rows);
    if (rows < window.CatalogueArticles())
        state.SkipWithError("fewer product-text ids than articles");
}
BENCHMARK(DescriptionsOfAllArticles)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

PARDEX_BENCHMARK_MAIN()
