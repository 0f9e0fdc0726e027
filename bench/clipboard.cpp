// Clipboard monitoring of the main window over the worldwide sample catalogue: from the
// clipboard's change signal to the article shown, for a part number, a type code and a
// copied text that nothing matches (every recognition step runs).
#include "core/ClipboardPort.h"
#include "core/DataPackages.h"
#include "core/ProductListModel.h"
#include "core/forms/ClipboardActions.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "support/BenchMain.h"
#include "support/BenchWindow.h"

#include <QApplication>
#include <QLabel>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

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
    Window() : window(options(clipboard)) {}
    static TBenchWindowOptions options(const std::shared_ptr<PlayedClipboard> &clipboard)
    {
        TBenchWindowOptions o;
        o.BeforeCreate = [clipboard](TMainForm &f) { f.Clipboard().FClipboardPort = clipboard; };
        return o;
    }
    TMainForm &form() const { return window.Form(); }
    const TProductRowStore &rows() const { return form().FProductListModel->Rows(); }
    // Rows far down the list, every `step`-th from the end, whose pictures and symbols the
    // package holds (the sample package has those of the most used articles only).
    std::vector<const TProductNode *> packagedRowsFromTheEnd(int count, int step) const
    {
        using K = TPicturePackage::Kind;
        const TPicturePackage &pictures = form().Language().FPackages.Pictures;
        std::vector<const TProductNode *> found;
        for (int i = rows().RootCount() - 1; i >= 0 && int(found.size()) < count; i -= step) {
            const TProductNode *n = rows().RootAt(i);
            if (!pictures.PictureMemberName(K::Picture, n->Data.PartNo).isEmpty() &&
                !pictures.PictureMemberName(K::SmallSymbol, n->Data.PartNo).isEmpty())
                found.push_back(n);
        }
        return found;
    }

    std::shared_ptr<PlayedClipboard> clipboard = std::make_shared<PlayedClipboard>();
    TBenchWindow window;
};

// Copies the texts in turn; each iteration ends when the window has handled the change.
// `shown`: the part number shown after each text; none for texts nothing matches, after
// which the article shown before stays.
void runCopies(benchmark::State &state, Window &w, const QStringList &texts,
               const QStringList &shown)
{
    if (!w.window.Ready(state))
        return;
    if (texts.size() < 2) {
        state.SkipWithError("too few articles of the package to copy in turn");
        return;
    }
    const QString before = w.form().LabelPartNo->text();
    const int requests = BenchEnvironment::WebRequests();
    qsizetype i = 0;
    for (auto _ : state) {
        w.clipboard->Copy(texts[i]);
        QCoreApplication::sendPostedEvents();
        const QString expected = shown.isEmpty() ? before : shown[i];
        if (w.form().LabelPartNo->text() != expected) {
            state.SkipWithError(
                qPrintable(QStringLiteral("%1 shown for \"%2\", not %3")
                               .arg(w.form().LabelPartNo->text(), texts[i].trimmed(), expected)));
            return;
        }
        i = (i + 1) % texts.size();
    }
    BenchEnvironment::RequireNoWebRequests(state, requests);
}

// Part numbers far down the list, in turn, so that every change shows another article.
void BM_ClipboardPartNo(benchmark::State &state)
{
    Window w;
    QStringList texts, shown;
    for (const TProductNode *row : w.packagedRowsFromTheEnd(3, 7)) {
        texts.append(QStringLiteral(" 00") + row->Data.PartNo + QStringLiteral("\r\n"));
        shown.append(row->Data.PartNo);
    }
    runCopies(state, w, texts, shown);
}
BENCHMARK(BM_ClipboardPartNo)->Unit(benchmark::kMillisecond);

void BM_ClipboardTypeCode(benchmark::State &state)
{
    Window w;
    QStringList texts, shown;
    for (const TProductNode *row : w.packagedRowsFromTheEnd(3, 11)) {
        const TProductNode *first = w.rows().FindFirst(
            [&](const TProductNode &n) { return n.Data.TypeCode == row->Data.TypeCode; });
        texts.append(row->Data.TypeCode);
        shown.append(first->Data.PartNo);
    }
    runCopies(state, w, texts, shown);
}
BENCHMARK(BM_ClipboardTypeCode)->Unit(benchmark::kMillisecond);

void BM_ClipboardNothingMatches(benchmark::State &state)
{
    Window w;
    runCopies(state, w, {QStringLiteral("ZQX-99-NOTHING*"), QStringLiteral("ZQX-98-NOTHING*")}, {});
}
BENCHMARK(BM_ClipboardNothingMatches)->Unit(benchmark::kMillisecond);

} // namespace

PARDEX_BENCHMARK_MAIN()
