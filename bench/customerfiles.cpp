// Costs of the customer files over the embedded sample catalogue: the rows of the worldwide
// range built with nine filter files, additional products and customer tree nodes (against
// the same build without customer files), an information column with an entry for every
// article read from its scrambled file, and a search-key file of 10,000 keys.
#include "productinfo/CustomerFiles.h"

#include "core/ProductRowBuilder.h"
#include "platform/HashedStringList.h"
#include "productinfo/CustomerCipher.h"
#include "productinfo/CustomerData.h"
#include "productinfo/CustomerRowSources.h"
#include "productinfo/InfoColumnFiles.h"
#include "productinfo/SearchKeyFile.h"
#include "support/BenchMain.h"
#include "support/SampleCatalogue.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QPalette>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Times row building and two file readers against one customer folder, written to a temporary
// directory on first use and then shared. The three row benchmarks run the same builder and differ
// in what feeds it: a plain source object, a source over the folder, or that source plus an
// information column and search keys loaded ahead of the timing. The two reader benchmarks time
// the loading itself. Results leave the timed loop through a variable declared outside it, and
// holds() then compares them with the smallest acceptable count, so a run that lost its data fails
// instead of looking fast.
TRowBuildOptions worldwide()
{
    TRowBuildOptions o;
    o.Range = TProductRangeKind::Worldwide;
    o.QuickDelivery = &SampleTable("LFP_EMEA");
    o.LanguageBlock = 6;
    o.PackSizeLabel = QStringLiteral("Pack size");
    return o;
}

// The file is opened without the Text flag, so the CRLF line ends written into the texts reach the
// disk unchanged on every platform. The texts must stay within Latin-1, since other characters do
// not survive the conversion.
void write(const QString &path, const QString &text)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text.toLatin1());
}

// A customer folder as a large customer may have it.
struct TLargeCustomerFolder
{
    // Runs after the member dir has been created, so each file can be written straight into it.
    TLargeCustomerFolder()
    {
        const QStringList &partNos = SampleTable("PARTNO_").lines();
        for (int k = 1; k <= 9; ++k) {
            QString text = QStringLiteral("[Settings]\r\nFilterDescriptionShort=F%1\r\n"
                                          "[PartNumbers]\r\n")
                               .arg(k);
            for (qsizetype i = k; i < partNos.size(); i += 7)
                text += partNos[i] + QStringLiteral("\r\n");
            write(dir.filePath(QStringLiteral("ProductFilter%1.txt").arg(k)), text);
        }
        QString products =
            QStringLiteral("[Settings]\r\nDescription=Own\r\n[Additional_Products]\r\n");
        // For m = 12 the line is "-12;OWN-12;Own article 12;;4;;;;", the fifth field running from
        // 1 to 9. BM_RowsWithCustomerFiles expects these 500 products back as rows, so the two
        // numbers must change together.
        for (int m = 0; m < 500; ++m)
            products +=
                QStringLiteral("-%1;OWN-%1;Own article %1;;%2;;;;\r\n").arg(m).arg(m % 9 + 1);
        write(dir.filePath(QStringLiteral("AdditionalProducts.txt")), products);
        QString nodes = QStringLiteral("[TreeNodes]\r\nOur range\r\n");
        // The numbered sections are gathered apart and appended at the end, because a section
        // header between the node lines would end the [TreeNodes] section.
        QString lists;
        for (int n = 1; n <= 100; ++n) {
            nodes += QStringLiteral("%1=Node %1\r\n").arg(n);
            lists += QStringLiteral("[%1]\r\n").arg(n);
            for (qsizetype i = n; i < partNos.size(); i += 720)
                lists += partNos[i] + QStringLiteral("\r\n");
        }
        write(dir.filePath(QStringLiteral("AdditionalTreeNodes.txt")), nodes + lists);

        // One scrambled information entry for every article.
        QString info = QStringLiteral("[Settings]\r\nAdditionalInformationDescription=Price\r\n"
                                      "CryptedX=1\r\n[Additional_Information]\r\n");
        for (qsizetype i = 1; i < partNos.size(); ++i) {
            const int n = partNos[i].toInt();
            // The entry key combines the user id with the part number, so each entry is scrambled
            // differently. The id must equal the UserId that keys() hands to the reader, or the
            // entries could not be read back as written.
            info += partNos[i] + u'=' +
                    CustomerCipher::EncryptText(QStringLiteral("%1.50 EUR net").arg(i),
                                                CustomerCipher::EntryKey(1234, n)) +
                    QStringLiteral("\r\n");
        }
        write(dir.filePath(QStringLiteral("AdditionalInformation1.txt")), info);

        QString keys = QStringLiteral("[Settings]\r\nShowFastType=1\r\n[Additional_SearchKey]\r\n");
        // 7919 shares no factor with 100000, so the 10,000 numbers are all different yet out of
        // order: 0, 7919, 15838, and for i = 13 the key C002947. The part numbers start after the
        // header and begin again when the table runs out, which needs at least one article in it.
        for (int i = 0; i < 10000; ++i)
            keys += QStringLiteral("C%1=%2;ID-%1;;;;;a;b;c;d\r\n")
                        .arg((i * 7919) % 100000, 6, 10, QLatin1Char('0'))
                        .arg(partNos[1 + i % (partNos.size() - 1)]);
        write(dir.filePath(QStringLiteral("AdditionalSearchkey.txt")), keys);
    }
    QString folder() const { return dir.path() + u'/'; }
    QTemporaryDir dir;
};

// Each benchmark calls this before its loop, so writing the files is never part of a measured
// iteration. The benchmarks just read the folder, which is why they can share it.
TLargeCustomerFolder &largeFolder()
{
    static TLargeCustomerFolder f;
    return f;
}

TScrambleKeys keys()
{
    TScrambleKeys k;
    k.UserId = 1234;
    return k;
}

// The catalogue's articles: the part-number table's lines after its header.
int articles()
{
    return SampleTable("PARTNO_").Count() - 1;
}

// Rows made from additional products (kind "A").
int additionalRows(const TProductRowStore &rows)
{
    int n = 0;
    rows.ForEach([&n](TProductNode *node) {
        n += node->Data.ButtonCode == u"A" ? 1 : 0;
        return true;
    });
    return n;
}

// Records the count as a counter and demands at least the expected number, not exactly it, because
// customer files can add rows. A count of 900 rows against 1000 gives the error "900 rows, not
// 1000". The result lets a caller make a second check depend on the first.
bool holds(benchmark::State &state, const char *what, qsizetype count, qsizetype expected)
{
    state.counters[what] = double(count);
    if (count >= expected)
        return true;
    state.SkipWithError(
        qPrintable(QStringLiteral("%1 %2, not %3").arg(count).arg(what).arg(expected)));
    return false;
}

void BM_RowsWithoutCustomerFiles(benchmark::State &state)
{
    TProductRowStore rows;
    for (auto _ : state) {
        // Created inside the loop, as the customer sources are in the other row benchmarks, so the
        // timings include the same steps.
        IProductRowSources none;
        TProductRowBuilder(SampleArticleTables(), worldwide(), none).Build(rows);
        benchmark::DoNotOptimize(rows.RootCount());
    }
    holds(state, "rows", rows.RootCount(), articles());
}
BENCHMARK(BM_RowsWithoutCustomerFiles)->Unit(benchmark::kMillisecond);

// What the rows' sources are given: the large folder, the keys and every group shown.
TCustomerRowSources::TInput sourcesInput(TLargeCustomerFolder &f)
{
    TCustomerRowSources::TInput input;
    input.Folder = f.folder();
    input.Keys = keys();
    input.GroupShown.fill(true);
    return input;
}

void BM_RowsWithCustomerFiles(benchmark::State &state)
{
    TLargeCustomerFolder &f = largeFolder();
    TProductRowStore rows;
    for (auto _ : state) {
        const TCustomerRowSources::TInput input = sourcesInput(f);
        const TCustomerData none;
        // Building the sources anew each time keeps their set-up cost in the measurement. The
        // empty customer data leaves out the information column and the search keys.
        TCustomerRowSources sources(input, none);
        TProductRowBuilder(SampleArticleTables(), worldwide(), sources).Build(rows);
        benchmark::DoNotOptimize(rows.RootCount());
    }
    if (holds(state, "rows", rows.RootCount(), articles()))
        holds(state, "additional_rows", additionalRows(rows), 500);
}
BENCHMARK(BM_RowsWithCustomerFiles)->Unit(benchmark::kMillisecond);

// The rows once the first activation has read an information column with an entry for every
// article and the 10,000 search keys: each row looks up its column text, and the keys of
// configured articles make rows of their own.
void BM_RowsWithInformationAndKeys(benchmark::State &state)
{
    TLargeCustomerFolder &f = largeFolder();
    TCustomerData data;
    QStringList problems;
    // Both files are read once before the loop, so this benchmark measures what their contents
    // cost the build, not the reading.
    data.SetInfoColumn(1,
                       ReadInfoColumn(1, f.folder(), {QStringLiteral("AdditionalInformation1.txt")},
                                      keys(), QDate(2026, 1, 1), problems),
                       QPalette());
    data.SetSearchKeys(ReadSearchKeyFile(f.folder(), {QStringLiteral("AdditionalSearchkey.txt")},
                                         QDate(2026, 1, 1), problems));
    TRowBuildOptions options = worldwide();
    options.SearchKeyPanelShown = true;
    // The options keep pointers into data, which therefore has to outlive the loop and must not be
    // given new keys while rows are built.
    options.SearchKeys = &data.SearchKeys();
    options.SearchKeyIndex = &data.SearchKeyIndex();
    TProductRowStore rows;
    for (auto _ : state) {
        const TCustomerRowSources::TInput input = sourcesInput(f);
        TCustomerRowSources sources(input, data);
        TProductRowBuilder(SampleArticleTables(), options, sources).Build(rows);
        benchmark::DoNotOptimize(rows.RootCount());
    }
    if (holds(state, "rows", rows.RootCount(), articles() + 1))
        holds(state, "with_info",
              rows.FindByPartNo(SampleTable("PARTNO_").Strings(1)) &&
                  !rows.FindByPartNo(SampleTable("PARTNO_").Strings(1))->Data.AddInfo[1].isEmpty(),
              1);
}
BENCHMARK(BM_RowsWithInformationAndKeys)->Unit(benchmark::kMillisecond);

void BM_ReadScrambledInformationColumn(benchmark::State &state)
{
    TLargeCustomerFolder &f = largeFolder();
    const QStringList listing = {QStringLiteral("AdditionalInformation1.txt")};
    qsizetype entries = 0;
    for (auto _ : state) {
        // A fresh list per iteration keeps messages from piling up over the run.
        QStringList problems;
        const TInfoColumnFile c =
            ReadInfoColumn(1, f.folder(), listing, keys(), QDate(2026, 1, 1), problems);
        entries = c.Entries.size();
        benchmark::DoNotOptimize(entries);
    }
    holds(state, "entries", entries, articles());
}
BENCHMARK(BM_ReadScrambledInformationColumn)->Unit(benchmark::kMillisecond);

void BM_ReadSearchKeyFile(benchmark::State &state)
{
    TLargeCustomerFolder &f = largeFolder();
    const QStringList listing = {QStringLiteral("AdditionalSearchkey.txt")};
    qsizetype keyCount = 0;
    for (auto _ : state) {
        QStringList problems;
        const TSearchKeyFile s =
            ReadSearchKeyFile(f.folder(), listing, QDate(2026, 1, 1), problems);
        keyCount = s.Keys.size();
        benchmark::DoNotOptimize(keyCount);
    }
    // Since all generated keys differ, the full 10,000 must come back even if equal keys were
    // merged.
    holds(state, "keys", keyCount, 10000);
}
BENCHMARK(BM_ReadSearchKeyFile)->Unit(benchmark::kMillisecond);

} // namespace

PARDEX_BENCHMARK_MAIN()
