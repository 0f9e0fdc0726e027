// Start-up costs: from the program's start to the first article shown (the windows created
// in their order and the main window's first activation), every catalogue table loaded, and
// the main window created to the end of its creation handler.
#include "app/Splash.h"
#include "core/CatalogueTables.h"
#include "core/ProgramGlobals.h"
#include "core/forms/FirstActivation.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/OpInstr.h"
#include "core/forms/PopupForm.h"
#include "core/forms/SearchSection.h"
#include "partslist/PartsListModel.h"
#include "partslist/PartsLists.h"
#include "partslist/forms/DeleteAll.h"
#include "partslist/forms/ExportImportDialogForm.h"
#include "partslist/forms/PartsListCommands.h"
#include "partslist/forms/QuickAdd.h"
#include "partslist/forms/UnitAlternativeForm.h"
#include "partslist/forms/UnitExportForm.h"
#include "partslist/forms/UnitPartsList.h"
#include "partslist/forms/UnitPartsListEdit.h"
#include "platform/Registry.h"
#include "productinfo/forms/UnitFormAccWindow.h"
#include "services/forms/PDMNotFound.h"
#include "support/BenchMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <vector>

namespace {

TPartsLists *partsLists = nullptr;

// The start as the program's main block runs it, up to the end of the first activation.
void startProgram()
{
    SplashScreen = new TSplashScreen;
    SplashScreen->show();
    SplashScreen->repaint();
    QApplication::processEvents();
    partsLists = new TPartsLists;
    MainForm = new TMainForm(*partsLists);
    MainForm->FormCreate();
    PartListForm = new TPartListForm(*partsLists, MainForm);
    ExportForm = new TExportForm;
    QuickAddForm = new TQuickAddForm;
    WemtalImportExport = new TWemtalImportExport;
    PartsListEditForm = new TPartsListEditForm;
    FormAccWindow = new TFormAccWindow;
    SetWindowsMadeOnFirstUse(true);
    MainForm->show();
    while (MainForm->FirstActivation().FFirstActivationPending)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Each window's reference is cleared as it goes: the main window's end looks at the
// parts-list window.
template <typename T> void freeForm(T *&form)
{
    delete form;
    form = nullptr;
}

void endProgram()
{
    freeForm(FormAccWindow);
    freeForm(FormAlternative);
    freeForm(FormOpInstr);
    freeForm(PDMNotFoundForm);
    freeForm(PopupForm);
    freeForm(PartsListEditForm);
    freeForm(PartsListFormDeleteAllItems);
    freeForm(WemtalImportExport);
    freeForm(QuickAddForm);
    freeForm(ExportForm);
    freeForm(PartListForm);
    freeForm(MainForm);
    freeForm(partsLists);
    freeForm(SplashScreen);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// From the start to the first article shown, in this process, with the sample packages
// beside the program. Argument 0: a first start over an empty settings store; 1: a second
// start that restores a last search and a list of 200 rows. The start's own web requests
// (the version check, the quick datasheet) go to the stand-in and are counted.
void StartToFirstArticle(benchmark::State &state)
{
    if (!BenchEnvironment::RequireSamplePackages(state))
        return;
    QTemporaryDir dir;
    RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, dir.path());
    // The user's folders of its own: the local picture copy is made at the first run.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path() + "/data"));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.path() + "/cache"));
    const QString store = dir.path() + QStringLiteral("/Varko/Pardex.ini");
    const bool secondStart = state.range(0) == 1;
    if (secondStart) {
        startProgram();
        for (int i = 0; i < 200; ++i) {
            MainForm->Search().SearchProduct(MainForm->FTables->FPartNoTable.Strings(1 + i * 150),
                                             false);
            MainForm->ProductListClick();
            MainForm->PartsListCommands().Add2PartsListNew(1, -1, false, false);
        }
        MainForm->close(); // the settings are saved
        endProgram();
    }
    QString shown;
    int restored = 0;
    bool packages = true;
    const int requests = BenchEnvironment::WebRequests();
    for (auto _ : state) {
        state.PauseTiming();
        if (!secondStart)
            QFile::remove(store);
        RegistryConfig::reset();
        state.ResumeTiming();
        startProgram();
        state.PauseTiming();
        shown = MainForm->LabelPartNo->text();
        restored = partsLists->Model(1)->Count();
        packages = packages && MainForm->Language().FPackages.Pictures.available();
        endProgram();
        state.ResumeTiming();
    }
    state.SetLabel(shown.toStdString());
    RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, QString());
    state.counters["list_rows"] = restored;
    state.counters["web_requests"] = BenchEnvironment::WebRequests() - requests;
    if (shown.isEmpty())
        state.SkipWithError("no article was shown");
    else if (!packages)
        state.SkipWithError("the picture package did not open");
    else if (restored != (secondStart ? 200 : 0))
        state.SkipWithError(qPrintable(QStringLiteral("the list holds %1 rows").arg(restored)));
}
// The program itself from its process start to the end of its first activation, as it
// reports it (the time it measures from its start); the sample packages lie beside it.
// Argument 0: first starts over an empty settings store; 1: starts after a first one.
void ProgramStartToFirstArticle(benchmark::State &state)
{
    const QString program = BenchEnvironment::PackageFolder() + QStringLiteral("VarkoPardex");
    if (!QFileInfo(program).isExecutable()) {
        state.SkipWithError("no program beside the benchmarks");
        return;
    }
    QTemporaryDir dir;
    const auto run = [&] {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("PARDEX_STARTUP_TIMING", "1");
        env.insert("PARDEX_WINDOWS_LANGUAGE", "ENG");
        env.insert("XDG_CONFIG_HOME", dir.path() + "/config");
        env.insert("XDG_DATA_HOME", dir.path() + "/data");
        env.insert("XDG_CACHE_HOME", dir.path() + "/cache");
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, {});
        QByteArray out;
        while (!out.contains("first article shown") && p.waitForReadyRead(30000))
            out += p.readAll();
        p.terminate(); // closes the window as the user does: the settings are saved
        p.waitForFinished(30000);
        const int at = out.indexOf("first article shown ");
        return at < 0 ? -1.0 : out.mid(at + 20).split(' ').value(0).toDouble();
    };
    if (state.range(0) == 1)
        run();
    double last = 0;
    for (auto _ : state) {
        if (state.range(0) == 0)
            QDir(dir.path()).removeRecursively();
        last = run();
        if (last < 0) {
            state.SkipWithError("the program reported no start");
            break;
        }
        state.SetIterationTime(last / 1000.0);
    }
    state.counters["last_ms"] = last;
}
BENCHMARK(ProgramStartToFirstArticle)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

BENCHMARK(StartToFirstArticle)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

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

// The tables are read in place from the program file (later loads share one list each): one
// iteration is the first load, timed only when no benchmark before it in the run loaded them
// (--benchmark_filter=LoadAllTables). The heap they hold, every line read and looked up once,
// is set against their decoded text.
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
    int empty = 0;
    for (const THashedStringList &list : lists) {
        lines += list.Count();
        empty += list.Count() == 0 ? 1 : 0;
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
    state.counters["tables"] = double(lists.size());
    if (empty > 0)
        state.SkipWithError(qPrintable(QStringLiteral("%1 tables were not loaded").arg(empty)));
}
BENCHMARK(LoadAllTables)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void CreateMainForm(benchmark::State &state)
{
    QTemporaryDir dir;
    RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, dir.path());
    int articles = 0;
    for (auto _ : state) {
        auto *form = new TMainForm;
        MainForm = form;
        form->FormCreate();
        state.PauseTiming();
        articles = form->FTables->FPartNoTable.Count() - 1;
        delete form; // also frees the dialogs it created
        MainForm = nullptr;
        state.ResumeTiming();
    }
    state.counters["peak_rss_MiB"] = peakRssMiB();
    // The creation loads the part-number table.
    state.counters["articles"] = articles;
    if (articles <= 0)
        state.SkipWithError("the part-number table was not loaded");
}
BENCHMARK(CreateMainForm)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

PARDEX_BENCHMARK_MAIN()
