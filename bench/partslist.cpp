// Parts-list costs with the main window over the worldwide sample catalogue and the
// parts-list window shown: adding 1,000 and 5,000 selected result rows to an empty list,
// saving a list of 5,000 rows to a list file and loading it back (the window's commands
// without their dialogs), the stream alone each way, QuickAdd of 1,000 pasted part numbers
// (goal: under 2 s) and a sort of 5,000 rows by a header click (goal: within three times a
// stable sort of the same 5,000 texts).
//
// Baselines in the same run, timed in turn with what they are set against: the same 5,000
// rows inserted in one block into a bare table model shown in a plain table view, and the
// same bytes written to a temporary file, synced and renamed over the list file.
#include "core/ClipboardPort.h"
#include "core/ProductListModel.h"
#include "core/forms/ClipboardActions.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/MessageDialogs.h"
#include "core/forms/ProductListView.h"
#include "core/forms/ResultListHandlers.h"
#include "partslist/ListStream.h"
#include "partslist/PartsListModel.h"
#include "partslist/PartsLists.h"
#include "partslist/forms/PartsListCommands.h"
#include "partslist/forms/QuickAdd.h"
#include "partslist/forms/UnitEditableListView.h"
#include "partslist/forms/UnitPartsList.h"
#include "platform/StartupHeap.h"
#include "support/Alternate.h"
#include "support/BenchMain.h"
#include "support/BenchWindow.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFile>
#include <QItemSelection>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <unistd.h>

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

TBenchWindowOptions withPartsListWindow()
{
    TBenchWindowOptions o;
    o.PartsListWindow = true;
    return o;
}

// Both windows as the program has them a second after its first activation, when the
// start's heap set-up has ended.
struct Windows
{
    Windows() : window(withPartsListWindow()) { StartupHeap::End(); }

    TMainForm &form() const { return window.Form(); }

    // Selects the first `count` article rows of the result list, every article shown, as
    // Shift+click selects them (a block between group rows is one range); false when the
    // list has fewer.
    bool selectArticles(int count)
    {
        TProductListModel &model = *form().FProductListModel;
        model.ShowAllRows();
        QItemSelection rows;
        const TProductRowStore &store = model.Rows();
        const int last = model.columnCount() - 1;
        int selected = 0;
        int first = -1;
        for (int i = 0; i <= store.RootCount(); ++i) {
            const bool article =
                i < store.RootCount() && selected < count && !store.RootAt(i)->Data.IsGroupRow;
            if (article && first < 0)
                first = i;
            if (!article && first >= 0) {
                rows.select(model.index(first, 0), model.index(i - 1, last));
                first = -1;
            }
            if (article)
                ++selected;
        }
        form().ProductList->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
        return selected == count && int(form().ResultList().SelectedProducts().size()) == count;
    }
    // List 1 holding the first `count` articles (empty for none).
    bool fillList(int count)
    {
        PartListForm->Model(1)->Clear();
        if (count == 0)
            return true;
        if (!selectArticles(count))
            return false;
        form().PartsListCommands().Add2PartsListNew(1, -1, false, false);
        return PartListForm->Model(1)->Count() == count;
    }
    QString file() const { return dir.path() + QStringLiteral("/list.PRX"); }

    TBenchWindow window;
    QTemporaryDir dir;
};

Windows &windows()
{
    static Windows *w = new Windows; // lives to the end of the program
    return *w;
}

// The window's state that every benchmark here needs, else the benchmark fails.
bool ready(benchmark::State &state, int rows)
{
    const int before = BenchEnvironment::WebRequests();
    Windows &w = windows();
    if (!w.window.Ready(state) || !BenchEnvironment::RequireNoWebRequests(state, before))
        return false;
    if (!w.fillList(rows)) {
        state.SkipWithError(qPrintable(QStringLiteral("list 1 holds %1 rows, not %2")
                                           .arg(PartListForm->Model(1)->Count())
                                           .arg(rows)));
        return false;
    }
    return true;
}

bool holds(benchmark::State &state, int list, int rows)
{
    const int count = PartListForm->Model(list)->Count();
    state.counters["rows"] = count;
    if (count == rows)
        return true;
    state.SkipWithError(
        qPrintable(QStringLiteral("list %1 holds %2 rows, not %3").arg(list).arg(count).arg(rows)));
    return false;
}

// --- baselines --------------------------------------------------------------------------------

// A table model that only holds its rows and gives their texts.
class TBareModel : public QAbstractTableModel
{
public:
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : PartsListColumn::Count;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return m_rows[size_t(index.row())].Column(index.column());
    }
    void Append(std::vector<TPartsListRow> rows)
    {
        const int first = int(m_rows.size());
        beginInsertRows({}, first, first + int(rows.size()) - 1);
        m_rows.insert(m_rows.end(), std::make_move_iterator(rows.begin()),
                      std::make_move_iterator(rows.end()));
        endInsertRows();
    }
    void Clear()
    {
        beginResetModel();
        m_rows.clear();
        endResetModel();
    }

private:
    std::vector<TPartsListRow> m_rows;
};

// The bare model in a plain table view of the parts-list window's size.
struct BareList
{
    BareList()
    {
        view.setModel(&model);
        view.resize(1067, 543);
        view.show();
    }
    TBareModel model;
    QTableView view;
};

// Write, sync and rename, nothing else.
bool plainSave(const QString &path, const QByteArray &bytes)
{
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temporary = target + ".new";
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return written && synced && ::rename(temporary.constData(), target.constData()) == 0;
}

// The window's save command after its dialog.
bool saveListFile(const QString &path, int list)
{
    return MainForm->PartsLists().SaveFile(list, path).isEmpty();
}

QByteArray listBytes(int list)
{
    return ListStream::Encode(PartListForm->Model(list)->Rows(),
                              MainForm->PartsLists().ColumnWidths(list));
}

// --- adding -------------------------------------------------------------------------------------

void addSelectedRows(benchmark::State &state, int count)
{
    if (!ready(state, count))
        return;
    Windows &w = windows();
    for (auto _ : state) {
        state.PauseTiming();
        PartListForm->Model(1)->Clear();
        state.ResumeTiming();
        w.form().PartsListCommands().Add2PartsListNew(1, -1, false, false);
    }
    if (!holds(state, 1, count))
        return;

    // Against the same rows put into the bare model in one block.
    const std::vector<TPartsListRow> rows = PartListForm->Model(1)->Rows();
    BareList bare;
    const TAlternateMedians m = AlternateMedians(
        {[] { PartListForm->Model(1)->Clear(); },
         [&] { w.form().PartsListCommands().Add2PartsListNew(1, -1, false, false); }},
        {[&] { bare.model.Clear(); }, [&] { bare.model.Append(rows); }}, 200);
    state.counters["add_us"] = m.First;
    state.counters["bare_insert_us"] = m.Second;
    state.counters["ratio_to_bare"] = m.Ratio();
    state.counters["cpu_ratio_to_bare"] = m.CpuRatio();
}

void BM_Add1000SelectedRows(benchmark::State &state)
{
    addSelectedRows(state, 1000);
}
BENCHMARK(BM_Add1000SelectedRows)->Unit(benchmark::kMillisecond);

void BM_Add5000SelectedRows(benchmark::State &state)
{
    addSelectedRows(state, 5000);
}
BENCHMARK(BM_Add5000SelectedRows)->Unit(benchmark::kMillisecond);

void BM_Baseline_BareModelInsert5000(benchmark::State &state)
{
    if (!ready(state, 5000))
        return;
    const std::vector<TPartsListRow> rows = PartListForm->Model(1)->Rows();
    BareList bare;
    for (auto _ : state) {
        state.PauseTiming();
        bare.model.Clear();
        state.ResumeTiming();
        bare.model.Append(rows);
    }
    state.counters["rows"] = bare.model.rowCount();
}
BENCHMARK(BM_Baseline_BareModelInsert5000)->Unit(benchmark::kMillisecond);

// --- list files ---------------------------------------------------------------------------------

void BM_SaveList5000(benchmark::State &state)
{
    if (!ready(state, 5000))
        return;
    Windows &w = windows();
    for (auto _ : state) {
        if (!saveListFile(w.file(), 1)) {
            state.SkipWithError("not saved");
            return;
        }
    }
    const QByteArray bytes = listBytes(1);
    state.counters["rows"] = PartListForm->Model(1)->Count();
    state.counters["bytes"] = double(QFile(w.file()).size());
    if (QFile(w.file()).size() != bytes.size()) {
        state.SkipWithError("the file does not hold the list's stream");
        return;
    }

    const QString plain = w.dir.path() + QStringLiteral("/plain.PRX");
    const TAlternateMedians m = AlternateMedians({{}, [&] { saveListFile(w.file(), 1); }},
                                                 {{}, [&] { plainSave(plain, bytes); }}, 200);
    state.counters["save_us"] = m.First;
    state.counters["plain_write_us"] = m.Second;
    state.counters["ratio_to_plain"] = m.Ratio();
    state.counters["cpu_ratio_to_plain"] = m.CpuRatio();
}
BENCHMARK(BM_SaveList5000)->Unit(benchmark::kMillisecond);

void BM_Baseline_PlainWriteSyncRename5000(benchmark::State &state)
{
    if (!ready(state, 5000))
        return;
    const QByteArray bytes = listBytes(1);
    const QString path = windows().dir.path() + QStringLiteral("/plain.PRX");
    for (auto _ : state) {
        if (!plainSave(path, bytes)) {
            state.SkipWithError("not written");
            return;
        }
    }
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_Baseline_PlainWriteSyncRename5000)->Unit(benchmark::kMillisecond);

void BM_LoadList5000(benchmark::State &state)
{
    if (!ready(state, 5000))
        return;
    Windows &w = windows();
    if (!saveListFile(w.file(), 1)) {
        state.SkipWithError("not saved");
        return;
    }
    for (auto _ : state) {
        if (!PartListForm->LoadListFile(w.file(), 2)) {
            state.SkipWithError("not loaded");
            return;
        }
    }
    state.counters["bytes"] = double(QFile(w.file()).size());
    holds(state, 2, 5000);
}
BENCHMARK(BM_LoadList5000)->Unit(benchmark::kMillisecond);

void BM_EncodeOnly5000(benchmark::State &state)
{
    if (!ready(state, 5000))
        return;
    const std::vector<TPartsListRow> &rows = PartListForm->Model(1)->Rows();
    const ListStream::Widths widths = MainForm->PartsLists().ColumnWidths(1);
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray encoded = ListStream::Encode(rows, widths);
        bytes = encoded.size();
        benchmark::DoNotOptimize(encoded.constData());
    }
    state.counters["rows"] = double(rows.size());
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_EncodeOnly5000)->Unit(benchmark::kMillisecond);

void BM_DecodeOnly5000(benchmark::State &state)
{
    if (!ready(state, 5000))
        return;
    const QByteArray encoded = listBytes(1);
    size_t decoded = 0;
    for (auto _ : state) {
        decoded = ListStream::Decode(encoded).Rows.size();
        benchmark::DoNotOptimize(decoded);
    }
    state.counters["rows"] = double(decoded);
    state.counters["bytes"] = double(encoded.size());
    if (decoded != 5000)
        state.SkipWithError("the decoded stream lost rows");
}
BENCHMARK(BM_DecodeOnly5000)->Unit(benchmark::kMillisecond);

// The user's way: the dialog opens with the 1,000 copied part numbers and is answered with
// Add; the run shows its panel and counter and processes the window's events once per line.
void BM_QuickAdd1000PartNosFromTheWindow(benchmark::State &state)
{
    if (!ready(state, 0))
        return;
    Windows &w = windows();
    QStringList partNos;
    int i = 0;
    w.form().FProductListModel->Rows().ForEach([&](TProductNode *n) {
        if (!n->Data.IsGroupRow && !n->Data.PartNo.isEmpty() && i++ % 30 == 0)
            partNos << n->Data.PartNo;
        return partNos.size() < 1000;
    });
    auto copied = std::make_shared<TCopiedText>();
    copied->text = partNos.join(QStringLiteral("\r\n"));
    w.form().Clipboard().FClipboardPort = copied;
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
    if (!ready(state, 5000))
        return;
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
