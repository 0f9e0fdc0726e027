// The table exports as a person waits for them: the formatted export of a 1,000-row parts
// list with three link kinds and one additional language, and the product table of 1,000
// selected result rows without quick data, alone and as the main window's copy of its
// selection onto the clipboard. Each baseline walks the same rows and joins their texts, the
// least any export of them does.
#include "core/ClipboardPort.h"
#include "core/ProductListModel.h"
#include "core/forms/ClipboardActions.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/ProductListView.h"
#include "partslist/FormattedListExporter.h"
#include "productinfo/ProductTableExport.h"
#include "productinfo/forms/ProductInfoExporter.h"
#include "support/BenchEnvironment.h"
#include "support/BenchMain.h"
#include "support/BenchWindow.h"

#include <QItemSelectionModel>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

// Times two table exporters and the main window's copy command on synthetic or catalogue rows,
// with plain text joins as the yardstick for the first two. The parts list and the product records
// draw their part numbers from the same function, so each list row finds its record through
// Lookup, which owns the records and must outlive whatever points into them. Each timed iteration
// also counts the rows it produced and stops with an error if some are missing. The copy benchmark
// instead drives a real window, whose clipboard is replaced before the window is created so that
// the result can be inspected.
constexpr int kRows = 1000;

// FindRow stays unset here, because it needs the lookup of the calling benchmark. The parameter
// exists in two forms, one that opens a query and one that continues an existing query. The host
// names use a top-level domain reserved never to resolve.
TLinkContext links()
{
    TLinkContext c;
    c.ShopBase = QStringLiteral("https://shop.example.invalid/");
    c.QuerySuffix = QStringLiteral("?vkacid=0123456789ABCDEF");
    c.AndSuffix = QStringLiteral("&vkacid=0123456789ABCDEF");
    c.DownloadServer = QStringLiteral("https://download.example.invalid");
    c.Country = QStringLiteral("gb/en");
    return c;
}

QString partNo(int i)
{
    // Row 3 gets 500021 and the last row 506993. All numbers have six digits, so the map's text
    // order is also the numeric order of the rows.
    return QString::number(500000 + i * 7);
}

// Catalogue records of every third kind "F" and "X".
std::map<QString, TProductData> records()
{
    std::map<QString, TProductData> out;
    for (int i = 0; i < kRows; ++i) {
        // Inserts an empty record and fills it in place. Part numbers are unique, so the map ends
        // with exactly kRows records.
        TProductData &d = out[partNo(i)];
        d.PartNo = partNo(i);
        d.TypeCode = QStringLiteral("DSBC-32-%1-PPVA-N3").arg(i);
        d.Description = QStringLiteral("Standard cylinder, double-acting, %1 mm").arg(i % 500);
        d.PackingUnit = QStringLiteral("1");
        d.PictureName = QStringLiteral("pic_%1").arg(i);
        // Symbols repeat after 40 rows, so row 41 shares sym_1 with row 1, whereas each row has a
        // picture name of its own.
        d.SymbolName = QStringLiteral("sym_%1").arg(i % 40);
        d.ButtonCode = i % 3 == 0   ? QStringLiteral("F")
                       : i % 3 == 1 ? QStringLiteral("X")
                                    : QString();
    }
    return out;
}

class Lookup : public IListExportLookup
{
public:
    const TProductData *FindProductByPartNo(const QString &p) const override
    {
        // The pointer leads into the map itself: it stays valid as long as this object lives and
        // the record is not erased. An unknown part number gives null.
        const auto found = rows.find(p);
        return found == rows.end() ? nullptr : &found->second;
    }
    bool IsOutdatedProduct(const QString &) const override { return false; }
    std::map<QString, TProductData> rows = records();
};

std::vector<TPartsListRow> listRows()
{
    std::vector<TPartsListRow> rows(kRows);
    for (int i = 0; i < kRows; ++i) {
        TPartsListRow &r = rows[static_cast<size_t>(i)];
        // Row 4, for example, gets quantity-like text "5" in column 0, part number 500028 in
        // column 1 and "250" in column 6, while columns 4 and 5 stay empty. The texts of columns 2
        // and 3 follow the same patterns as the records.
        r.Column(0) = QString::number(1 + i % 5);
        r.Column(1) = partNo(i);
        r.Column(2) = QStringLiteral("DSBC-32-%1-PPVA-N3").arg(i);
        r.Column(3) = QStringLiteral("Standard cylinder, double-acting, %1 mm").arg(i % 500);
        r.Column(4) = i % 3 == 0 ? QStringLiteral("DSBC-32-100-PPVA-N3-Q") : QString();
        r.Column(5) = i % 3 == 0 ? QStringLiteral("C2A") : QString();
        r.Column(6) = i % 3 == 1 ? QStringLiteral("250") : QString();
        // Column 20 lies beyond the twenty captioned columns 0 to 19 and holds the row's position
        // counted from 1.
        r.Column(20) = QString::number(i + 1);
    }
    return rows;
}

void BM_FormattedListExport(benchmark::State &state)
{
    const Lookup lookup;
    TListExportContext context;
    context.Links = links();
    // Captures the lookup by reference. It is declared first and so destroyed last, after the
    // context and the exporter that use it.
    context.Links.FindRow = [&](const QString &p) { return lookup.FindProductByPartNo(p); };
    context.IconFolder = QStringLiteral("https://download.example.invalid/icon/");
    TListExportCaptions captions;
    for (size_t k = 0; k < 20; ++k)
        captions.Columns[k] = QStringLiteral("Column %1").arg(k);
    captions.Links = QStringLiteral("Links");
    captions.Add2Basket = QStringLiteral("Add to Online Basket");
    TListExportOptions options;
    for (int k = 0; k < 20; ++k)
        options.Columns.append({k, k <= 4});
    options.WithTableHeader = options.WithLineNumbers = options.BasketLink = true;
    options.PhotoSmall = options.Symbol = true;
    options.Links[ListLinkKind::Documentation] = options.Links[ListLinkKind::DataSheet] = true;
    options.Links[ListLinkKind::Add2Basket] = true;
    options.Languages[0] = {true, QStringLiteral("ES \u2013 Espa\u00F1ol\t"),
                            QStringLiteral("es/es")};
    const std::vector<TPartsListRow> rows = listRows();
    // Built once outside the loop, so the timing covers Export and the check of its result, not
    // the set-up.
    const FormattedListExporter exporter(options, captions, context, lookup, nullptr);
    for (auto _ : state) {
        const TListExport e = exporter.Export(rows, {});
        // The table header adds one row, so 1,000 list rows must give 1,001 row tags. The tag is
        // matched literally, so a row tag with attributes would not be counted. After
        // SkipWithError the loop has to be left by hand.
        if (e.Rows != kRows || e.HtmlBuffer.count("<tr>") != kRows + 1) {
            state.SkipWithError("not every row was exported");
            break;
        }
        benchmark::DoNotOptimize(e.HtmlBuffer.data());
    }
    state.counters["rows"] = kRows;
}
BENCHMARK(BM_FormattedListExport)->Unit(benchmark::kMillisecond);

void BM_FormattedListExportBaseline(benchmark::State &state)
{
    const std::vector<TPartsListRow> rows = listRows();
    for (auto _ : state) {
        QString text;
        int written = 0;
        for (const TPartsListRow &r : rows) {
            for (int k = 0; k <= 4; ++k)
                text += r.Column(k) + u'\t';
            text += QLatin1String("\r\n");
            ++written;
        }
        if (written != kRows) {
            state.SkipWithError("not every row was walked");
            break;
        }
        // The conversion to UTF-8 belongs to the measured work, so the baseline also ends with a
        // byte buffer.
        benchmark::DoNotOptimize(text.toUtf8().data());
    }
    state.counters["rows"] = kRows;
}
BENCHMARK(BM_FormattedListExportBaseline)->Unit(benchmark::kMillisecond);

void BM_ProductTableExport(benchmark::State &state)
{
    const Lookup lookup;
    std::vector<const TProductData *> selected;
    // Collects addresses of the map's records in part-number order. Map nodes do not move, so the
    // pointers stay good while the lookup lives.
    for (const auto &[p, d] : lookup.rows)
        selected.push_back(&d);
    TProductExportContext context;
    context.Links = links();
    context.Links.FindRow = [&](const QString &p) { return lookup.FindProductByPartNo(p); };
    context.IconFolder = QStringLiteral("https://download.example.invalid/icon/");
    TMultiExportOptions options; // the first run's ticks: no quick data
    options.CB_ColourCodes = options.CBWithLineNumbers = true;
    const TProductTableInput input;
    const TProductInfoPanel panel;
    for (auto _ : state) {
        // Both buffers start empty each time; otherwise the tags of earlier rounds would be
        // counted again below.
        QString text;
        QByteArray html;
        ExportProductTable(TExportBuffers(text, html), selected, options, context, input, panel,
                           nullptr);
        if (html.count("<tr>") != kRows + 1) {
            state.SkipWithError("not every row was exported");
            break;
        }
        benchmark::DoNotOptimize(html.data());
    }
    state.counters["rows"] = static_cast<double>(selected.size());
}
BENCHMARK(BM_ProductTableExport)->Unit(benchmark::kMillisecond);

void BM_ProductTableExportBaseline(benchmark::State &state)
{
    const Lookup lookup;
    for (auto _ : state) {
        QString text;
        int written = 0;
        for (const auto &[p, d] : lookup.rows) {
            // Joins four fields per record and ends the line with a further tab, which leaves an
            // empty fifth field.
            text += d.PartNo + u'\t' + d.TypeCode + u'\t' + d.Description + u'\t' + d.PackingUnit +
                    QLatin1String("\t\r\n");
            ++written;
        }
        if (written != kRows) {
            state.SkipWithError("not every row was walked");
            break;
        }
        benchmark::DoNotOptimize(text.toUtf8().data());
    }
    state.counters["rows"] = kRows;
}
BENCHMARK(BM_ProductTableExportBaseline)->Unit(benchmark::kMillisecond);

// The clipboard of the window's copy: keeps what it was given.
class KeptClipboard : public IClipboardPort
{
public:
    // Reports no text, so nothing is offered for reading back, whatever has been copied before.
    bool HasText() const override { return false; }
    QString Text() const override { return {}; }
    // Replaces the text and leaves html as the last combined copy set it.
    void SetText(const QString &t) override { text = t; }
    void SetTextAndHtml(const QString &t, const QByteArray &cfHtml) override
    {
        text = t;
        html = cfHtml;
    }
    void Clear() override {}
    QString text;
    QByteArray html;
};

// The main window with 1,000 result rows selected copies them as a table (the table item of
// its copy menu): the dialog's preparation, the rows, the table and the clipboard.
void BM_ProductTableCopyOfTheSelection(benchmark::State &state)
{
    auto clipboard = std::make_shared<KeptClipboard>();
    TBenchWindowOptions options;
    // The lambda holds its own share of the clipboard, and the benchmark keeps another, so the
    // copied text can be read here after each click.
    options.BeforeCreate = [clipboard](TMainForm &f) { f.Clipboard().FClipboardPort = clipboard; };
    // Taken before the window exists, so that requests made while it starts are counted too.
    const int before = BenchEnvironment::WebRequests();
    TBenchWindow window(options);
    if (!window.Ready(state) || !BenchEnvironment::RequireNoWebRequests(state, before))
        return;
    TMainForm &form = window.Form();
    form.FProductListModel->ShowAllRows();
    QAbstractItemModel *model = form.ProductList->model();
    // The current index is set first because setting it on an item view also changes the
    // selection. Done after the select call, it could undo the selection of 1,000 rows.
    form.ProductList->setCurrentIndex(model->index(0, 1));
    // The range covers column 0 of rows 0 to 999, and the Rows flag widens it to whole rows, which
    // selectedRows needs to count them. With a shorter list the last index is invalid and the
    // count below fails.
    form.ProductList->selectionModel()->select(
        QItemSelection(model->index(0, 0), model->index(kRows - 1, 0)),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const int selected = int(form.ProductList->selectionModel()->selectedRows().size());
    state.counters["rows"] = selected;
    if (selected != kRows) {
        state.SkipWithError("not 1,000 result rows selected");
        return;
    }
    for (auto _ : state) {
        form.ProductInfoExport().CopyTableLineClick();
        // At least 1,001 line ends are required, one more than the selected rows. Further lines
        // are accepted.
        if (clipboard->text.count(QLatin1String("\r\n")) < kRows + 1) {
            state.SkipWithError("not every row was copied");
            break;
        }
        benchmark::DoNotOptimize(clipboard->html.data());
    }
}
BENCHMARK(BM_ProductTableCopyOfTheSelection)->Unit(benchmark::kMillisecond);

} // namespace

PARDEX_BENCHMARK_MAIN()
