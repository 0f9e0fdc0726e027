// A large customer's data files: 50,000 search keys and two information columns of 50,000
// entries each, made in a temporary folder. Reading the search keys is held against the
// least any reader does with the file: read it, split it into lines and sort them.
#include "platform/BoundedRead.h"
#include "platform/HashedStringList.h"
#include "platform/TextCodec.h"
#include "productinfo/CustomerData.h"
#include "productinfo/InfoColumnFiles.h"
#include "productinfo/SearchKeyFile.h"
#include "productinfo/WidestText.h"
#include "support/BenchMain.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QPalette>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

constexpr int kLines = 50000;

void write(const QString &path, const QString &text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text.toLatin1()) < 0)
        qFatal("cannot write %s", qPrintable(path));
}

QString partNo(int i)
{
    return QString::number(100000 + (i * 7919) % 900000);
}

struct TScaleFolder
{
    TScaleFolder()
    {
        QString keys = QStringLiteral("[Settings]\r\nShowFastType=1\r\n"
                                      "AdditionalSearchDescription=Our numbers\r\n"
                                      "[Additional_SearchKey]\r\n");
        for (int i = 0; i < kLines; ++i) {
            // Customer numbers out of order, so that the sort has work to do; a third of the
            // keys carry ident codes, as configured articles do.
            const QString ids = i % 3 == 0 ? QStringLiteral("DSBC-%1;K%1").arg(i) : QString(u';');
            keys += QStringLiteral("Cust-%1=%2;%3;;;;Store %4;;;\r\n")
                        .arg((i * 7919) % 100000, 6, 10, QLatin1Char('0'))
                        .arg(partNo(i), ids)
                        .arg(i % 97);
        }
        write(dir.filePath(QStringLiteral("AdditionalSearchkey.txt")), keys);
        for (int k : {1, 3}) {
            QString info = QStringLiteral("[Settings]\r\nAdditionalInformationDescription=Info "
                                          "%1\r\nEmptyValueAdditionalInformation=-\r\n"
                                          "[Additional_Information]\r\n")
                               .arg(k);
            for (int i = 0; i < kLines; ++i)
                info += partNo(i) + QStringLiteral("=%1.%2 EUR\r\n").arg(i * k).arg(i % 100);
            write(dir.filePath(QStringLiteral("AdditionalInformation%1.txt").arg(k)), info);
        }
    }
    QString folder() const { return dir.path() + u'/'; }
    QTemporaryDir dir;
};

TScaleFolder &scaleFolder()
{
    static TScaleFolder f;
    return f;
}

// The workload must be what the name says.
bool checkLines(benchmark::State &state, qsizetype lines)
{
    state.counters["lines"] = static_cast<double>(lines);
    if (lines == kLines)
        return true;
    state.SkipWithError("the file does not hold 50,000 lines");
    return false;
}

void BM_ReadSplitSort50000Keys(benchmark::State &state)
{
    const QString path = scaleFolder().folder() + QStringLiteral("AdditionalSearchkey.txt");
    qsizetype lines = 0;
    for (auto _ : state) {
        const BoundedRead::Result read = BoundedRead::File(path);
        QStringList all = SplitTextLines(TextCodec::decode(read.bytes));
        const auto first =
            std::find(all.begin(), all.end(), QStringLiteral("[Additional_SearchKey]"));
        QStringList keys(first + 1, all.end());
        keys.removeAll(QString());
        std::sort(keys.begin(), keys.end());
        lines = keys.size();
        benchmark::DoNotOptimize(keys.constData());
    }
    checkLines(state, lines);
}
BENCHMARK(BM_ReadSplitSort50000Keys)->Unit(benchmark::kMillisecond);

void BM_Read50000SearchKeys(benchmark::State &state)
{
    const QStringList listing = {QStringLiteral("AdditionalSearchkey.txt")};
    qsizetype lines = 0;
    for (auto _ : state) {
        QStringList problems;
        const TSearchKeyFile f =
            ReadSearchKeyFile(scaleFolder().folder(), listing, QDate(2026, 1, 1), problems);
        lines = f.Keys.size();
        benchmark::DoNotOptimize(f.Keys.Field(0, 0).data());
    }
    checkLines(state, lines);
}
BENCHMARK(BM_Read50000SearchKeys)->Unit(benchmark::kMillisecond);

// What the first activation does with the three files: read them and hand them to the
// customer data.
void BM_Load50000LineCustomerFiles(benchmark::State &state)
{
    const TScaleFolder &f = scaleFolder();
    const QStringList listing = {QStringLiteral("AdditionalInformation1.txt"),
                                 QStringLiteral("AdditionalInformation3.txt")};
    qsizetype lines = 0;
    for (auto _ : state) {
        TCustomerData data;
        QStringList problems;
        data.SetSearchKeys(ReadSearchKeyFile(
            f.folder(), {QStringLiteral("AdditionalSearchkey.txt")}, QDate(2026, 1, 1), problems));
        for (int k : {1, 3})
            data.SetInfoColumn(
                k, ReadInfoColumn(k, f.folder(), listing, {}, QDate(2026, 1, 1), problems),
                QPalette());
        lines = std::min({data.SearchKeys().size(), data.FInfoColumns[1].Entries.size(),
                          data.FInfoColumns[3].Entries.size()});
        benchmark::DoNotOptimize(data.SearchKeyIndex());
    }
    checkLines(state, lines);
}
BENCHMARK(BM_Load50000LineCustomerFiles)->Unit(benchmark::kMillisecond);

// The widest item of the customer-number box among the 50,000 keys, in the font the box has
// at the first zoom (15 points), on one thread and on as many as the start gives it.
void BM_WidestOf50000Keys(benchmark::State &state)
{
    QStringList problems;
    const TSearchKeyFile f =
        ReadSearchKeyFile(scaleFolder().folder(), {QStringLiteral("AdditionalSearchkey.txt")},
                          QDate(2026, 1, 1), problems);
    const TSearchKeyTable &keys = f.Keys;
    QFont font;
    font.setPointSize(15);
    qsizetype widest = -1;
    for (auto _ : state) {
        widest = WidestText(
            OwnFont(font), keys.size(), [&keys](qsizetype i) { return SearchKeyItem(keys[i]); },
            static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(widest);
    }
    if (widest < 0 || SearchKeyItem(keys[widest]).size() < 30)
        state.SkipWithError("no widest key");
    checkLines(state, keys.size());
}
BENCHMARK(BM_WidestOf50000Keys)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace

PARDEX_BENCHMARK_MAIN();
