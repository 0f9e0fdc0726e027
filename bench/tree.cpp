// Product-tree costs in the main window over the full sample catalogue: building the tree,
// a click on the root and on a family node (the result list reduced and laid out again),
// and a keystroke in the tree filter (the tree filtered, opened and laid out again). The
// nodes clicked show articles whose pictures are in the sample picture package; a click
// that reaches for the web fails the benchmark.
#include "core/ProductListModel.h"
#include "core/ProductTreeModel.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/ProductListView.h"
#include "core/forms/ProductTreePane.h"
#include "core/forms/ResultFilters.h"
#include "core/forms/SearchSection.h"
#include "support/BenchMain.h"
#include "support/BenchWindow.h"

#include <QLineEdit>
#include <QTimer>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

// One main window for the whole program, started as a user starts it.
TBenchWindow &window()
{
    static TBenchWindow *w = [] {
        TBenchWindowOptions o;
        o.Shown = true;
        auto *made = new TBenchWindow(o); // lives to the end of the program
        made->Form().Tree().ListFilterTimer->stop();
        return made;
    }();
    return *w;
}

bool ready(benchmark::State &state)
{
    const int before = BenchEnvironment::WebRequests();
    return window().Ready(state) && BenchEnvironment::RequireNoWebRequests(state, before);
}

void click(TMainForm &f, TProductTreeNode *node)
{
    const QModelIndex index = f.Tree().FProductTreeModel->IndexFromNode(node);
    f.ProductTree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    f.Tree().ProductTreeWasClicked(false, true);
    f.ProductList->doItemsLayout();
}

// The first node in tree order that `accept` takes and whose click shows its article from
// the package alone (the sample package holds the pictures of the most used articles only).
TProductTreeNode *findNode(TMainForm &f, bool (*accept)(const TProductTreeNode &))
{
    std::vector<TProductTreeNode *> nodes;
    f.Tree().FProductTreeModel->ForEach([&](TProductTreeNode *n) {
        if (accept(*n))
            nodes.push_back(n);
    });
    for (TProductTreeNode *n : nodes) {
        const int before = BenchEnvironment::WebRequests();
        click(f, n);
        if (BenchEnvironment::WebRequests() == before)
            return n;
    }
    return nullptr;
}

TProductTreeNode *family(TMainForm &f)
{
    return findNode(f, [](const TProductTreeNode &n) {
        return n.Data.IsHeading && n.Data.Caption.startsWith(u"Standard cylinders");
    });
}

TProductTreeNode *leaf(TMainForm &f)
{
    return findNode(
        f, [](const TProductTreeNode &n) { return n.ChildCount() == 0 && n.Data.NodeId < 8000; });
}

int shownTreeNodes(const TMainForm &f)
{
    int shown = 0;
    f.Tree().FProductTreeModel->ForEach([&](TProductTreeNode *n) { shown += n->Hidden ? 0 : 1; });
    return shown;
}

void BuildTree(benchmark::State &state)
{
    if (!ready(state))
        return;
    TMainForm &f = window().Form();
    for (auto _ : state) {
        f.Tree().BuildProductTree();
        f.ProductTree->doItemsLayout();
    }
    state.counters["nodes"] = f.Tree().FProductTreeModel->Count();
    if (!f.Tree().FProductTreeModel->First() || f.Tree().FProductTreeModel->Count() < 2)
        state.SkipWithError("the tree has no nodes below its root");
}
BENCHMARK(BuildTree)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

// From a leaf's few rows to the node's many: the hiding pass and the list's new layout.
// `expectAll`: the node shows nearly every row (the root: all but those the list's filters
// hide, such as the phased-out articles), else some but far fewer.
void ClickNode(benchmark::State &state, TProductTreeNode *(*target)(TMainForm &), bool expectAll)
{
    if (!ready(state))
        return;
    TMainForm &f = window().Form();
    f.Tree().BuildProductTree();
    TProductTreeNode *from = leaf(f);
    TProductTreeNode *to = target(f);
    if (!from || !to) {
        state.SkipWithError("no node to click whose article is in the picture package");
        return;
    }
    const int before = BenchEnvironment::WebRequests();
    for (auto _ : state) {
        state.PauseTiming();
        click(f, from);
        state.ResumeTiming();
        click(f, to);
    }
    if (!BenchEnvironment::RequireNoWebRequests(state, before))
        return;
    const int all = f.FProductListModel->Rows().RootCount();
    state.SetLabel(to->Data.Caption.toStdString());
    state.counters["rows_shown"] = f.Search().FShownRowCount;
    const int shown = f.Search().FShownRowCount;
    if (expectAll ? shown < all * 0.95 : shown <= 0 || shown > all / 2)
        state.SkipWithError(qPrintable(
            QStringLiteral("%1 of %2 rows shown").arg(f.Search().FShownRowCount).arg(all)));
}
void ClickRoot(benchmark::State &state)
{
    ClickNode(
        state, [](TMainForm &f) { return f.Tree().FProductTreeModel->First(); }, true);
}
void ClickFamily(benchmark::State &state)
{
    ClickNode(state, family, false);
}
BENCHMARK(ClickRoot)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(ClickFamily)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

// One more letter typed into the tree filter, applied when its timer fires.
void TreeFilterKeystroke(benchmark::State &state)
{
    if (!ready(state))
        return;
    TMainForm &f = window().Form();
    f.Tree().BuildProductTree();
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
    const int shown = shownTreeNodes(f);
    state.counters["nodes_shown"] = shown;
    if (shown <= 0 || shown >= f.Tree().FProductTreeModel->Count())
        state.SkipWithError("the filter did not narrow the tree");
}
BENCHMARK(TreeFilterKeystroke)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

} // namespace

PARDEX_BENCHMARK_MAIN()
