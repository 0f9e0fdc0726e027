// The workbook export of a 1,000-row list with small photos, symbols and QR codes of the
// part numbers, the picture cache warm (goal: under 3 s), against the same rows as texts
// only.
#include "partslist/XlsxBookWriter.h"
#include "partslist/XlsxExporter.h"
#include "partslist/XlsxSheet.h"
#include "productinfo/LinkBuilders.h"
#include "productinfo/QREncode.h"
#include "support/BenchMain.h"

#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

namespace {

constexpr int kRows = 1000;

// The seed alone decides the drawing, so a part number gives the same image on each run. The
// remainders keep the top left corner of each ellipse inside the image: seed 530000 at 168 x 126
// gives hue 80 and a first ellipse at (56, 6).
QImage picture(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(seed % 360, 150, 210));
    QPainter p(&image);
    p.setPen(Qt::black);
    for (int i = 0; i < 6; ++i)
        p.drawEllipse((seed * 7 + i * 13) % width, (seed * 3 + i * 11) % height, 20, 14);
    p.drawText(image.rect(), Qt::AlignCenter, QString::number(seed));
    return image;
}

class Lookups : public IXlsxExportLookups
{
public:
    std::map<QString, TProductData> articles;
    const TProductData *FindArticle(const QString &partNo) override
    {
        // The pointer leads into the map itself; std::map keeps it valid while other articles are
        // added, until that entry is erased.
        const auto found = articles.find(partNo);
        return found == articles.end() ? nullptr : &found->second;
    }
    QString TypeLink(const QString &partNo, const QString &, const QString &, const QString &,
                     bool) override
    {
        return QStringLiteral("https://shop.example.com/gb/en/a/") + partNo;
    }
    QImage SmallPicture(const TProductData &r) override
    {
        return picture(168, 126, r.PartNo.toInt());
    }
    QImage LargePhoto(const TProductData &r) override
    {
        return picture(378, 283, r.PartNo.toInt());
    }
    QImage Symbol(const TProductData &r) override { return picture(90, 67, r.PartNo.toInt() / 7); }
    TQuickDataPairs QuickDatasheet(const QString &) override { return {}; }
    void TooManyRows(int) override {}
};

struct Workload
{
    Workload()
    {
        links.ShopBase = QStringLiteral("https://shop.example.com/");
        // The lambda keeps `this`, and input below keeps the addresses of rows, links and qr, so a
        // Workload must stay where it was built; a copy would still point into the first one.
        links.FindRow = [this](const QString &p) { return look.FindArticle(p); };
        for (int i = 0; i < kRows; ++i) {
            // Part numbers run from 530000 to 530999. They must stay plain numbers, because
            // Lookups turns them into picture seeds with toInt.
            const QString partNo = QString::number(530000 + i);
            TPartsListRow row;
            row.Caption = QString::number(1 + i % 5);
            row.Column(PartsListColumn::PartNo) = partNo;
            row.Column(PartsListColumn::Type) = QStringLiteral("DSBC-32-%1-PPVA-N3").arg(i);
            row.Column(PartsListColumn::Designation) = QStringLiteral("Standard cylinder");
            row.Column(PartsListColumn::ID1) = QStringLiteral("VUVG-L14-M52-MT-G18-%1").arg(i);
            rows.push_back(row);
            TProductData &record = look.articles[partNo];
            record.PartNo = partNo;
            record.PictureName = QStringLiteral("pic") + partNo;
            // Runs of seven rows share a symbol name: i from 0 to 6 gives sym0, and 994 to 999
            // give sym142, so 1,000 rows use 143 names, while each row has a photo name of its
            // own.
            record.SymbolName = QStringLiteral("sym") + QString::number(i / 7);
        }
        input.Lists[0] = {QStringLiteral("Cylinders"), &rows};
        input.Options.Lists[0] = true;
        input.Options.QRCodePartNo = true;
        input.TempFolder = dir.filePath("temp") + QLatin1Char('/');
        input.Links = &links;
        input.QR = &qr;
        XlsxExport::Run(input, look); // makes the cache files
    }

    QTemporaryDir dir;
    TLinkContext links;
    TQRBarcode qr;
    Lookups look;
    std::vector<TPartsListRow> rows;
    TXlsxExportInput input;
};

Workload &workload()
{
    // Built on the first call, which both benchmarks make before their timed loop, so the export
    // that fills the cache is not measured.
    static Workload *w = new Workload; // lives to the end of the program
    return *w;
}

void run(benchmark::State &state, const TXlsxExportInput &input, size_t pictures)
{
    Workload &w = workload();
    const QString file = w.dir.filePath("bench.xlsx");
    // Each pass times the building of the workbook, the saving over the same file, the checks and
    // the release of the built book.
    for (auto _ : state) {
        const XlsxExport::TBuilt built = XlsxExport::Build(input, w.look);
        const QString error = XlsxBookWriter::Save(*built.Book, file, input.TempFolder);
        if (!error.isEmpty())
            state.SkipWithError(qPrintable(error));
        const TXlsxSheet &sheet = built.Book->Sheet(1);
        // The sheet has one row above the 1,000 of the list, so its last row must be 1001. The
        // picture count shows that the options had their effect; a wrong one would mean timing a
        // different workload.
        if (sheet.LastRow() != kRows + 1 || sheet.Pictures().size() != pictures)
            state.SkipWithError("not the workload of 1,000 rows and their pictures");
        state.counters["rows"] = sheet.LastRow() - 1;
        state.counters["pictures"] = static_cast<double>(sheet.Pictures().size());
    }
    state.counters["MB"] = static_cast<double>(QFileInfo(file).size()) / 1e6;
}

void BM_Export1000RowsWithPicturesAndQRCodes(benchmark::State &state)
{
    // Three pictures a row, the small photo, the symbol and the QR code, make 3,000. Workload
    // switches on only the QR code, so this relies on PhotoSmall and Symbol being on by default.
    run(state, workload().input, 3 * kRows);
}
BENCHMARK(BM_Export1000RowsWithPicturesAndQRCodes)->Unit(benchmark::kMillisecond);

// Baseline: the same rows and columns as texts only.
void BM_Export1000RowsTextsOnly(benchmark::State &state)
{
    // A copy, so that the options switched off here stay on in the shared workload; its pointers
    // still lead to the same rows and links.
    TXlsxExportInput input = workload().input;
    input.Options.PhotoSmall = input.Options.Symbol = input.Options.QRCodePartNo = false;
    run(state, input, 0);
}
BENCHMARK(BM_Export1000RowsTextsOnly)->Unit(benchmark::kMillisecond);

} // namespace

PARDEX_BENCHMARK_MAIN()
