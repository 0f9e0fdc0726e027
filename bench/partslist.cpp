// Parts-list costs with the main window over the worldwide sample catalogue and the
// parts-list window shown: saving a list of 5,000 rows to a list file and loading it back
// (the window's commands without their dialogs), the stream alone both ways, and adding
// 1,000 selected result rows to an empty list.
#include "core/ProductListModel.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/ProductListView.h"
#include "core/forms/SettingsDLG.h"
#include "partslist/ListStream.h"
#include "partslist/PartsListModel.h"
#include "partslist/PartsLists.h"
#include "partslist/forms/UnitEditableListView.h"
#include "partslist/forms/UnitPartsList.h"
#include "platform/Registry.h"
#include "platform/SafeSave.h"
#include "support/BenchMain.h"

#include <QItemSelection>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Both windows as the program has them after its first activation.
struct Windows
{
    Windows()
    {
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

} // namespace

PARDEX_BENCHMARK_MAIN()
