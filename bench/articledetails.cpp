// The article panel with the whole sample catalogue and the sample picture package: the
// main window created and activated, then ShowArticleDetails for one article whose picture
// and symbol come from the package, and for the articles under one another as the arrow
// keys walk them. Goal: under 5 ms per article, so that walking the list stays smooth.
#include "core/Deployment.h"
#include "core/ProductListModel.h"
#include "core/ProductRows.h"
#include "core/ProgramGlobals.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/ProductListView.h"
#include "platform/Registry.h"
#include "support/BenchMain.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

struct ActivatedWindow
{
    ActivatedWindow()
    {
        // A miss in the package must not reach a network: nothing listens there.
        Deployment::setOverride(QStringLiteral("WebBase"), QStringLiteral("http://127.0.0.1:9/"));
        RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, settings.path());
        form = std::make_unique<TMainForm>();
        MainForm = form.get();
        form->FormCreate();
        // The sample packages are written next to the program, one folder up.
        ProgramFolder =
            QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/..")) + u'/';
        form->FLocalDataFolder = local.path() + u'/';
        form->FormActivate();
        form->resize(1400, 900);
        form->show();
        QApplication::processEvents();
    }
    ~ActivatedWindow()
    {
        form.reset();
        RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, QString());
        Deployment::clearOverrides();
    }

    // Result rows whose picture and symbol are in the package, in the list's order.
    std::vector<QModelIndex> packagedRows(int count) const
    {
        std::vector<QModelIndex> rows;
        const TPicturePackage &pictures = form->FPackages.Pictures;
        const TProductRowStore &store = form->FProductListModel->Rows();
        for (int i = 0; i < store.RootCount() && static_cast<int>(rows.size()) < count; ++i) {
            const TProductNode *node = store.RootAt(i);
            using K = TPicturePackage::Kind;
            if (!pictures.PictureMemberName(K::Picture, node->Data.PartNo).isEmpty() &&
                !pictures.PictureMemberName(K::SmallSymbol, node->Data.PartNo).isEmpty())
                rows.push_back(form->FProductListModel->IndexFromNode(node, 0));
        }
        return rows;
    }

    void focus(const QModelIndex &index)
    {
        form->ProductList->selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    QTemporaryDir settings;
    QTemporaryDir local;
    std::unique_ptr<TMainForm> form;
};

void ShowArticleDetailsFromThePackage(benchmark::State &state)
{
    ActivatedWindow window;
    const std::vector<QModelIndex> rows = window.packagedRows(1);
    if (rows.empty()) {
        state.SkipWithError("no article of the package in the result list");
        return;
    }
    window.focus(rows.front());
    for (auto _ : state)
        window.form->ShowArticleDetails(false);
    state.counters["picture"] = !window.form->FSmallPicture.isNull();
    state.counters["symbol"] = !window.form->FSymbolPicture.isNull();
}
BENCHMARK(ShowArticleDetailsFromThePackage)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The arrow keys: each step focuses the next article, and the panel follows it.
void WalkArticlesWithTheArrowKeys(benchmark::State &state)
{
    ActivatedWindow window;
    const std::vector<QModelIndex> rows = window.packagedRows(50);
    if (rows.empty()) {
        state.SkipWithError("no article of the package in the result list");
        return;
    }
    size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        window.focus(rows[next]);
        next = (next + 1) % rows.size();
        state.ResumeTiming();
        window.form->ShowArticleDetails(false);
    }
    state.counters["articles"] = static_cast<double>(rows.size());
}
BENCHMARK(WalkArticlesWithTheArrowKeys)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

PARDEX_BENCHMARK_MAIN()
