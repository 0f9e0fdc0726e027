// The language switch with the whole sample catalogue loaded: the main window created and
// activated, then switched between two languages whose sample packages exist (each switch
// closes and opens both language packages and relabels every window). And the description
// of every article rewritten for another language, as the result list does it per row.
#include "core/CatalogueTables.h"
#include "core/ProgramGlobals.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "platform/Registry.h"
#include "support/BenchMain.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kEnglishGB = 10; // Datasheets.EN.DAT, Catalog.EN.CAT
constexpr int kGerman = 4;     // Datasheets.DE.DAT, Catalog.DE.CAT

struct ActivatedWindow
{
    ActivatedWindow()
    {
        RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, settings.path());
        form = std::make_unique<TMainForm>();
        MainForm = form.get();
        form->FormCreate();
        // The sample packages are written next to the program, one folder up.
        ProgramFolder =
            QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/..")) + u'/';
        form->FLocalDataFolder = local.path() + u'/';
        form->FormActivate();
    }
    ~ActivatedWindow()
    {
        form.reset();
        RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, QString());
    }

    QTemporaryDir settings;
    QTemporaryDir local;
    std::unique_ptr<TMainForm> form;
};

void LanguageSwitch(benchmark::State &state)
{
    ActivatedWindow window;
    TMainForm &f = *window.form;
    int entry = kGerman;
    for (auto _ : state) {
        f.LanguageCB->setCurrentIndex(entry);
        f.LanguageCB_Change(f.LanguageCB);
        entry = entry == kGerman ? kEnglishGB : kGerman;
    }
    state.counters["datasheets"] = f.FPackages.Datasheets.available();
    state.counters["catalogue"] = f.FPackages.Catalog.available();
}
BENCHMARK(LanguageSwitch)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void DescriptionsOfAllArticles(benchmark::State &state)
{
    ActivatedWindow window;
    TMainForm &f = *window.form;
    f.LanguageCB->setCurrentIndex(kGerman);
    f.LanguageCB_Change(f.LanguageCB);
    const THashedStringList &keys = f.FTables->FXYNoTable; // the product-text id of each article
    const QString old = QStringLiteral("Standard cylinder, double-acting (PU: 10)");
    qint64 rows = 0;
    for (auto _ : state) {
        const TProductDescriptions descriptions = f.ProductDescriptions();
        for (int i = 1; i < keys.Count(); ++i) {
            QString d = descriptions.Rewrite(keys[i], old);
            benchmark::DoNotOptimize(d);
        }
        rows = keys.Count() - 1;
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(DescriptionsOfAllArticles)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

PARDEX_BENCHMARK_MAIN()
