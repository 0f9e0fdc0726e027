// The article panel with the whole sample catalogue and the sample picture package: the
// main window created and activated, then ShowArticleDetails for one article whose picture
// and symbol come from the package, and for the articles under one another as the arrow
// keys walk them. Goal: under 5 ms per article, so that walking the list stays smooth.
#include "core/ProductListModel.h"
#include "core/ProductRows.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/ProductListView.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "support/BenchMain.h"
#include "support/BenchWindow.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

struct ActivatedWindow
{
    ActivatedWindow() : window(shown()) {}
    static TBenchWindowOptions shown()
    {
        TBenchWindowOptions o;
        o.Worldwide = false; // the range the settings give a first start
        o.Shown = true;
        return o;
    }
    TMainForm &form() const { return window.Form(); }

    // Result rows whose picture and symbol are in the package, in the list's order, every
    // article shown as a search shows them.
    std::vector<QModelIndex> packagedRows(int count) const
    {
        form().FProductListModel->ShowAllRows();
        std::vector<QModelIndex> rows;
        const TPicturePackage &pictures = form().Language().FPackages.Pictures;
        const TProductRowStore &store = form().FProductListModel->Rows();
        for (int i = 0; i < store.RootCount() && static_cast<int>(rows.size()) < count; ++i) {
            const TProductNode *node = store.RootAt(i);
            using K = TPicturePackage::Kind;
            const QModelIndex index = form().FProductListModel->IndexFromNode(node, 0);
            if (index.isValid() &&
                !pictures.PictureMemberName(K::Picture, node->Data.PartNo).isEmpty() &&
                !pictures.PictureMemberName(K::SmallSymbol, node->Data.PartNo).isEmpty())
                rows.push_back(index);
        }
        return rows;
    }

    void focus(const QModelIndex &index)
    {
        form().ProductList->selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    TBenchWindow window;
};

// The rows of the package, as many as asked, else the benchmark fails.
bool packaged(benchmark::State &state, const ActivatedWindow &window,
              const std::vector<QModelIndex> &rows, int count)
{
    if (!window.window.Ready(state))
        return false;
    state.counters["articles"] = static_cast<double>(rows.size());
    if (static_cast<int>(rows.size()) < count) {
        state.SkipWithError(
            qPrintable(QStringLiteral("%1 articles of the package in the result list, not %2")
                           .arg(rows.size())
                           .arg(count)));
        return false;
    }
    return true;
}

void ShowArticleDetailsFromThePackage(benchmark::State &state)
{
    ActivatedWindow window;
    const std::vector<QModelIndex> rows = window.packagedRows(1);
    if (!packaged(state, window, rows, 1))
        return;
    window.focus(rows.front());
    const int before = BenchEnvironment::WebRequests();
    for (auto _ : state)
        window.form().Detail().ShowArticleDetails(false);
    if (!BenchEnvironment::RequireNoWebRequests(state, before))
        return;
    if (window.form().Detail().FSmallPicture.isNull() ||
        window.form().Detail().FSymbolPicture.isNull())
        state.SkipWithError("the article's picture or symbol was not shown");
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
    if (!packaged(state, window, rows, 50))
        return;
    size_t next = 0;
    int shown = 0;
    const int before = BenchEnvironment::WebRequests();
    for (auto _ : state) {
        state.PauseTiming();
        window.focus(rows[next]);
        next = (next + 1) % rows.size();
        state.ResumeTiming();
        window.form().Detail().ShowArticleDetails(false);
        state.PauseTiming();
        shown += window.form().Detail().FSmallPicture.isNull() ? 0 : 1;
        state.ResumeTiming();
    }
    if (!BenchEnvironment::RequireNoWebRequests(state, before))
        return;
    if (shown != state.iterations())
        state.SkipWithError("an article's picture was not shown");
}
BENCHMARK(WalkArticlesWithTheArrowKeys)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

PARDEX_BENCHMARK_MAIN()
