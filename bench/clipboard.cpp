// Clipboard monitoring of the main window over the worldwide sample catalogue: from the
// clipboard's change signal to the article shown, for a part number, a type code and a
// copied text that nothing matches (every recognition step runs).
#include "core/ClipboardPort.h"
#include "core/ProductListModel.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/SettingsDLG.h"
#include "platform/Registry.h"
#include "support/BenchMain.h"

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Plays the copies of another program.
class PlayedClipboard : public IClipboardPort
{
public:
    void Copy(const QString &copied)
    {
        text = copied;
        emit Changed();
    }
    bool HasText() const override { return true; }
    QString Text() const override { return text; }
    void SetText(const QString &) override {}
    void SetTextAndHtml(const QString &, const QByteArray &) override {}
    void Clear() override {}
    QString text;
};

struct Window
{
    Window()
    {
        RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, dir.path());
        form = std::make_unique<TMainForm>();
        MainForm = form.get();
        form->FClipboardPort = clipboard;
        form->FormCreate();
        Settings->ProductRangeButton(2)->setChecked(true);
        form->FormActivate();
    }
    ~Window()
    {
        form.reset();
        MainForm = nullptr;
        RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, QString());
    }
    QTemporaryDir dir;
    std::shared_ptr<PlayedClipboard> clipboard = std::make_shared<PlayedClipboard>();
    std::unique_ptr<TMainForm> form;
};

// Copies the texts in turn; each iteration ends when the window has handled the change.
void runCopies(benchmark::State &state, const QStringList &texts, const QStringList &shown)
{
    Window w;
    qsizetype i = 0;
    for (auto _ : state) {
        w.clipboard->Copy(texts[i]);
        QCoreApplication::sendPostedEvents();
        if (!shown.isEmpty() && w.form->LabelPartNo->text() != shown[i]) {
            state.SkipWithError("the article was not shown");
            break;
        }
        i = (i + 1) % texts.size();
    }
}

// Part numbers far down the list, in turn, so that every change shows another article.
void BM_ClipboardPartNo(benchmark::State &state)
{
    Window probe;
    const TProductRowStore &rows = probe.form->FProductListModel->Rows();
    QStringList texts, shown;
    for (int k : {1, 2, 3}) {
        const QString partNo = rows.RootAt(rows.RootCount() - k * 7)->Data.PartNo;
        texts.append(QStringLiteral(" 00") + partNo + QStringLiteral("\r\n"));
        shown.append(partNo);
    }
    runCopies(state, texts, shown);
}
BENCHMARK(BM_ClipboardPartNo)->Unit(benchmark::kMillisecond);

void BM_ClipboardTypeCode(benchmark::State &state)
{
    Window probe;
    const TProductRowStore &rows = probe.form->FProductListModel->Rows();
    QStringList texts, shown;
    for (int k : {2, 3, 4}) {
        const TProductNode *row = rows.RootAt(rows.RootCount() - k * 11);
        const TProductNode *first = rows.FindFirst(
            [&](const TProductNode &n) { return n.Data.TypeCode == row->Data.TypeCode; });
        texts.append(row->Data.TypeCode);
        shown.append(first->Data.PartNo);
    }
    runCopies(state, texts, shown);
}
BENCHMARK(BM_ClipboardTypeCode)->Unit(benchmark::kMillisecond);

void BM_ClipboardNothingMatches(benchmark::State &state)
{
    runCopies(state, {QStringLiteral("ZQX-99-NOTHING*"), QStringLiteral("ZQX-98-NOTHING*")}, {});
}
BENCHMARK(BM_ClipboardNothingMatches)->Unit(benchmark::kMillisecond);

} // namespace

PARDEX_BENCHMARK_MAIN()
