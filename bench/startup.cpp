// Start-up costs: every catalogue table loaded, and the main window created to the end of
// its creation handler.
#include "core/CatalogueTables.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "platform/Registry.h"
#include "support/BenchMain.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <vector>

namespace {

const char *const kTables[] = {"PARTNO_",
                               "ARTICLES_DACH",
                               "ARTICLES_EMEA",
                               "ARTICLES_GCN",
                               "ARTICLES_IN",
                               "ARTICLES_NAM",
                               "ARTICLES_NAS",
                               "ARTICLES_SAM",
                               "ARTICLES_SEA",
                               "ProgramStrings",
                               "AccDataArticleIDtoLink",
                               "BNN_ID",
                               "TYPE_",
                               "PACKINGUNIT_",
                               "SORTTYPE_",
                               "BTN_",
                               "PIC_",
                               "SYM_",
                               "XYNO_",
                               "TREENODES_",
                               "QuobelNodeID",
                               "NodeNames",
                               "TreeNode1",
                               "TreeNode2",
                               "TreeNode3",
                               "TreeNode4",
                               "TreeNode5",
                               "PartNoIDCodeTool",
                               "RelDataSheet",
                               "PRICEUSERS",
                               "PartNo_Quenlot",
                               "LFP_EMEA",
                               "LFP_NAM",
                               "LFP_GCN",
                               "LFP_DACH",
                               "LFP_NAS",
                               "LFP_SEA",
                               "LFP_IN",
                               "LFP_SAM",
                               "AccDataLinkToAccArticleIDListPR",
                               "AccGroupID",
                               "AccTXT",
                               "ZweiZeiligerIDCode",
                               "LBStartIDCode",
                               "ProductStrings",
                               "OUTDATEDPRODUCTS",
                               "UNITID",
                               "VALMAX",
                               "VALMIN",
                               "X_PARTNO"};

double peakRssMiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// The tables are decoded once per program (later loads share them): one iteration is the
// real load. The heap they hold, every hash built, is set against their decoded text.
void LoadAllTables(benchmark::State &state)
{
    std::vector<THashedStringList> lists(std::size(kTables));
    for (auto _ : state) {
        QList<CatalogueTables::TableTarget> targets;
        for (size_t i = 0; i < lists.size(); ++i)
            targets.append({QString::fromLatin1(kTables[i]), &lists[i]});
        CatalogueTables::LoadAll(targets);
        benchmark::DoNotOptimize(lists);
    }
    qint64 lines = 0;
    double decoded = 0;
    double heap = 0;
    for (const THashedStringList &list : lists) {
        lines += list.Count();
        for (int i = 0; i < list.Count(); ++i)
            decoded += double(list.View(i).size() + 1) * sizeof(QChar);
        list.IndexOf(QStringLiteral("\x01"));
        heap += double(list.AllocatedBytes());
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["decoded_MiB"] = decoded / (1024.0 * 1024.0);
    state.counters["heap_MiB"] = heap / (1024.0 * 1024.0);
    state.counters["heap_ratio_to_decoded"] = heap / decoded;
    state.counters["peak_rss_MiB"] = peakRssMiB();
}
BENCHMARK(LoadAllTables)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void CreateMainForm(benchmark::State &state)
{
    QTemporaryDir dir;
    RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, dir.path());
    for (auto _ : state) {
        auto *form = new TMainForm;
        MainForm = form;
        form->FormCreate();
        state.PauseTiming();
        delete form; // also frees the dialogs it created
        state.ResumeTiming();
    }
    state.counters["peak_rss_MiB"] = peakRssMiB();
}
BENCHMARK(CreateMainForm)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

PARDEX_BENCHMARK_MAIN()
