// Product-tree costs in the main window over the full sample catalogue: building the tree,
// a click on the root and on a family node (the result list reduced and laid out again),
// and a keystroke in the tree filter (the tree filtered, opened and laid out again).
#include "core/ProductListModel.h"
#include "core/ProductTreeModel.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/ProductListView.h"
#include "core/forms/ResultFilters.h"
#include "core/forms/SettingsDLG.h"
#include "platform/Registry.h"
#include "support/BenchMain.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// One main window for the whole program, started as a user starts it.
TMainForm &window()
{
    static QTemporaryDir dir;
    static std::unique_ptr<TMainForm> form;
    if (!form) {
        RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, dir.path());
        qputenv("PARDEX_WINDOWS_LANGUAGE", "ENG");
        form = std::make_unique<TMainForm>();
        MainForm = form.get();
        form->FormCreate();
        Settings->ProductRangeButton(2)->setChecked(true);
        form->resize(1400, 900);
        form->show();
        form->FormActivate();
        form->ListFilterTimer->stop();
        QCoreApplication::processEvents();
    }
    return *form;
}

TProductTreeNode *findNode(TMainForm &f, bool (*accept)(const TProductTreeNode &))
{
    TProductTreeNode *found = nullptr;
    f.FProductTreeModel->ForEach([&](TProductTreeNode *n) {
        if (!found && accept(*n))
            found = n;
    });
    return found;
}

TProductTreeNode *family(TMainForm &f)
{
    return findNode(f, [](const TProductTreeNode &n) {
        return n.Data.IsHeading && n.Data.Caption.startsWith(u"Standard cylinders KZB");
    });
}

TProductTreeNode *leaf(TMainForm &f)
{
    return findNode(
        f, [](const TProductTreeNode &n) { return n.ChildCount() == 0 && n.Data.NodeId < 8000; });
}

void click(TMainForm &f, TProductTreeNode *node)
{
    const QModelIndex index = f.FProductTreeModel->IndexFromNode(node);
    f.ProductTree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    f.ProductTreeWasClicked(false, true);
    f.ProductList->doItemsLayout();
}

void BuildTree(benchmark::State &state)
{
    TMainForm &f = window();
    for (auto _ : state) {
        f.BuildProductTree();
        f.ProductTree->doItemsLayout();
    }
    state.counters["nodes"] = f.FProductTreeModel->Count();
}
BENCHMARK(BuildTree)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

// From a leaf's few rows to the node's many: the hiding pass and the list's new layout.
void ClickNode(benchmark::State &state, TProductTreeNode *(*target)(TMainForm &))
{
    TMainForm &f = window();
    f.BuildProductTree();
    TProductTreeNode *from = leaf(f);
    TProductTreeNode *to = target(f);
    for (auto _ : state) {
        state.PauseTiming();
        click(f, from);
        state.ResumeTiming();
        click(f, to);
    }
    state.counters["rows_shown"] = f.FShownRowCount;
}
void ClickRoot(benchmark::State &state)
{
    ClickNode(state, [](TMainForm &f) { return f.FProductTreeModel->First(); });
}
void ClickFamily(benchmark::State &state)
{
    ClickNode(state, family);
}
BENCHMARK(ClickRoot)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(ClickFamily)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

// One more letter typed into the tree filter, applied when its timer fires.
void TreeFilterKeystroke(benchmark::State &state)
{
    TMainForm &f = window();
    f.BuildProductTree();
    f.Filters().EditTreeSearchEnter();
    for (auto _ : state) {
        state.PauseTiming();
        f.Filters().EditTreeSearch->setText(QStringLiteral("va"));
        f.Filters().TreeFilterTimerTimer();
        f.ProductTree->doItemsLayout();
        state.ResumeTiming();
        f.Filters().EditTreeSearch->setText(QStringLiteral("val"));
        f.Filters().TreeFilterTimerTimer();
        f.ProductTree->doItemsLayout();
    }
}
BENCHMARK(TreeFilterKeystroke)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

} // namespace

PARDEX_BENCHMARK_MAIN()
