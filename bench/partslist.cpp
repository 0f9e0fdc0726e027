// Parts-list costs with the main window over the worldwide sample catalogue and the
// parts-list window shown: saving a list of 5,000 rows to a list file and loading it back
// (the window's commands without their dialogs), the stream alone both ways, adding 1,000
// selected result rows to an empty list, QuickAdd of 1,000 pasted part numbers (goal: under
// 2 s) and a sort of 5,000 rows by a header click (goal: within three times a stable sort of
// the same 5,000 texts, timed in turn in the same run).
#include "core/ClipboardPort.h"
#include "core/ProductListModel.h"
#include "core/VersionCheckThread.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/MessageDialogs.h"
#include "core/forms/ProductListView.h"
#include "core/forms/SettingsDLG.h"
#include "partslist/ListStream.h"
#include "partslist/PartsListModel.h"
#include "partslist/PartsLists.h"
#include "partslist/forms/QuickAdd.h"
#include "partslist/forms/UnitEditableListView.h"
#include "partslist/forms/UnitPartsList.h"
#include "platform/Registry.h"
#include "platform/SafeSave.h"
#include "support/BenchMain.h"

#include <QApplication>
#include <QItemSelection>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <memory>

namespace {

// Another program's copy on the clipboard.
class TCopiedText : public IClipboardPort
{
public:
    bool HasText() const override { return !text.isEmpty(); }
    QString Text() const override { return text; }
    void SetText(const QString &t) override { text = t; }
    void SetTextAndHtml(const QString &t, const QByteArray &) override { text = t; }
    void Clear() override { text.clear(); }
    QString text;
};

// A version check that asks nobody and never answers: no message box stops a run.
class TSilentVersionCheck final : public IVersionCheckThread
{
};

// Both windows as the program has them after its first activation.
struct Windows
{
    Windows()
    {
        VersionCheckThread::SetFactory(
            [](const QString &, const VersionCheckThread::AnswerHandler &) {
                return std::make_unique<TSilentVersionCheck>();
            });
        RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, dir.path());
        form = std::make_unique<TMainForm>();
        MainForm = form.get();
        form->FormCreate();
        PartListForm = new TPartListForm(form->PartsLists(), form.get());
        Settings->ProductRangeButton(2)->setChecked(true);
        form->FormActivate();
        PartListForm->resize(1067, 543);
        PartListForm->show();
        flattenResultList();
    }
    // The result list as one level of the catalogue's articles, so that the first rows are
    // as many articles (after the first activation it shows a few groups).
    void flattenResultList()
    {
        form->ListFilterTimer->stop();
        TProductListModel &model = *form->FProductListModel;
        std::vector<TProductData> articles;
        model.Rows().ForEach([&](TProductNode *n) {
            if (!n->Data.PartNo.isEmpty())
                articles.push_back(n->Data);
            return true;
        });
        model.BeginRebuild();
        model.Rows().Clear();
        for (TProductData &d : articles)
            model.Rows().AddRoot(std::move(d));
        model.EndRebuild();
    }
    ~Windows()
    {
        delete PartListForm;
        PartListForm = nullptr;
        form.reset();
        MainForm = nullptr;
        RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, QString());
    }
    // Selects the first `count` result rows.
    void selectResultRows(int count)
    {
        QAbstractItemModel *m = form->ProductList->model();
        const QItemSelection rows(m->index(0, 0), m->index(count - 1, m->columnCount() - 1));
        form->ProductList->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
    }
    // List 1 holding the first `count` articles.
    void fillList(int count)
    {
        PartListForm->Model(1)->Clear();
        selectResultRows(count);
        form->Add2PartsListNew(1, -1, false, false);
    }
    QString file() const { return dir.path() + QStringLiteral("/list.PRX"); }

    QTemporaryDir dir;
    std::unique_ptr<TMainForm> form;
};

Windows &windows()
{
    static Windows *w = new Windows; // lives to the end of the program
    return *w;
}

void BM_SaveList5000(benchmark::State &state)
{
    Windows &w = windows();
    w.fillList(5000);
    for (auto _ : state) {
        const QString error = w.form->PartsLists().SaveFile(1, w.file());
        if (!error.isEmpty())
            state.SkipWithError(qPrintable(error));
    }
    state.counters["rows"] = PartListForm->Model(1)->Count();
}
BENCHMARK(BM_SaveList5000)->Unit(benchmark::kMillisecond);

void BM_LoadList5000(benchmark::State &state)
{
    Windows &w = windows();
    w.fillList(5000);
    const QByteArray bytes = w.form->PartsLists().WriteStream(1);
    SafeSave::Write(w.file(), bytes);
    for (auto _ : state) {
        if (!PartListForm->LoadListFile(w.file(), 2))
            state.SkipWithError("not loaded");
    }
    state.counters["rows"] = PartListForm->Model(2)->Count();
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_LoadList5000)->Unit(benchmark::kMillisecond);

void BM_EncodeDecodeOnly5000(benchmark::State &state)
{
    Windows &w = windows();
    w.fillList(5000);
    const std::vector<TPartsListRow> &rows = PartListForm->Model(1)->Rows();
    const ListStream::Widths widths = PartListForm->ListView(1)->StoredWidths();
    for (auto _ : state) {
        const QByteArray bytes = ListStream::Encode(rows, widths);
        benchmark::DoNotOptimize(ListStream::Decode(bytes));
    }
}
BENCHMARK(BM_EncodeDecodeOnly5000)->Unit(benchmark::kMillisecond);

void BM_Add1000SelectedRows(benchmark::State &state)
{
    Windows &w = windows();
    w.selectResultRows(1000);
    for (auto _ : state) {
        state.PauseTiming();
        PartListForm->Model(1)->Clear();
        state.ResumeTiming();
        w.form->Add2PartsListNew(1, -1, false, false);
    }
    state.counters["rows"] = PartListForm->Model(1)->Count();
}
BENCHMARK(BM_Add1000SelectedRows)->Unit(benchmark::kMillisecond);

// The user's way: the dialog opens with the 1,000 copied part numbers and is answered with
// Add; the run shows its panel and counter and processes the window's events once per line.
void BM_QuickAdd1000PartNosFromTheWindow(benchmark::State &state)
{
    Windows &w = windows();
    QStringList partNos;
    int i = 0;
    w.form->FProductListModel->Rows().ForEach([&](TProductNode *n) {
        if (!n->Data.IsGroupRow && !n->Data.PartNo.isEmpty() && i++ % 30 == 0)
            partNos << n->Data.PartNo;
        return partNos.size() < 1000;
    });
    auto copied = std::make_shared<TCopiedText>();
    copied->text = partNos.join(QStringLiteral("\r\n"));
    w.form->FClipboardPort = copied;
    int found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PartListForm->Model(1)->Clear();
        state.ResumeTiming();
        QTimer::singleShot(0, [] {
            if (auto *d = qobject_cast<TQuickAddForm *>(QApplication::activeModalWidget()))
                d->ButtonAdd->click();
        });
        PartListForm->QuickAddButtonClick();
    }
    for (const TPartsListRow &r : PartListForm->Model(1)->Rows())
        found += r.Links.RowColor != 0x00C0C0C0 ? 1 : 0;
    if (partNos.size() != 1000 || PartListForm->Model(1)->Count() != 1000 || found != 1000)
        state.SkipWithError("not 1,000 pasted part numbers resolved into 1,000 rows");
    state.counters["rows"] = PartListForm->Model(1)->Count();
    state.counters["found"] = found;
}
BENCHMARK(BM_QuickAdd1000PartNosFromTheWindow)->Unit(benchmark::kMillisecond);

double micros(const std::function<void()> &f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
        .count();
}

// A click on the Type header, answered with Yes, over 5,000 rows with 100 of them selected:
// the rows sorted and put back, the selection with them, the arrow; beside it the yardstick.
void BM_Sort5000ByAHeaderClick(benchmark::State &state)
{
    Windows &w = windows();
    w.fillList(5000);
    const std::vector<TPartsListRow> source = PartListForm->Model(1)->Rows();
    QStringList texts;
    for (const TPartsListRow &r : source)
        texts << r.Column(PartsListColumn::Type);
    MessageDialogs::SetPresenter([](QWidget *, const MessageDialogs::Message &) {});
    TEditableListView &view = *PartListForm->ListView(1);
    std::vector<double> sortTimes, baseTimes;
    QStringList copy;
    for (auto _ : state) {
        state.PauseTiming();
        PartListForm->Model(1)->ReplaceRows(source);
        const QItemSelection selected(PartListForm->Model(1)->index(0, 0),
                                      PartListForm->Model(1)->index(99, 20));
        view.selectionModel()->select(selected, QItemSelectionModel::ClearAndSelect);
        // Each sort ascending, from the same order.
        PartListForm->FSortColumn = PartListForm->FPreviousSortColumn = 0;
        MessageDialogs::QueueAnswer({true, false});
        copy = texts;
        copy.detach();
        state.ResumeTiming();
        sortTimes.push_back(
            micros([] { PartListForm->ListViewColumnClick(1, PartsListColumn::Type); }));
        state.PauseTiming();
        baseTimes.push_back(micros([&copy] {
            std::stable_sort(copy.begin(), copy.end(), [](const QString &a, const QString &b) {
                return QString::compare(a, b, Qt::CaseInsensitive) < 0;
            });
        }));
        state.ResumeTiming();
    }
    MessageDialogs::SetPresenter({});
    for (auto *v : {&sortTimes, &baseTimes})
        std::nth_element(v->begin(), v->begin() + long(v->size() / 2), v->end());
    const double sort = sortTimes[sortTimes.size() / 2];
    const double base = baseTimes[baseTimes.size() / 2];
    if (PartListForm->Model(1)->Count() != 5000 || view.SelectedCount() != 100 ||
        PartListForm->FSortDescending)
        state.SkipWithError("not 5,000 rows sorted with their selection");
    state.counters["sort_us"] = sort;
    state.counters["stable_sort_texts_us"] = base;
    state.counters["ratio"] = sort / base;
}
BENCHMARK(BM_Sort5000ByAHeaderClick)->Unit(benchmark::kMillisecond);

} // namespace

PARDEX_BENCHMARK_MAIN()
