// Opening data packages: a catalogue package of the sample's size, and one whose page list
// claims 1.5 GB in a file of a few megabytes (it must be refused at once, without reading
// it). Reports the process's peak memory. And the token look-up with an index far past the
// end of the text, which must end with the text.
#include "core/DataPackages.h"
#include "core/KV_Str.h"
#include "core/PackageNames.h"
#include "core/PackageWriter.h"
#include "support/BenchMain.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <limits>
#include <sys/resource.h>

namespace {

double peakMemoryMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// One folder of packages for the whole program.
struct Packages
{
    Packages()
    {
        QByteArray pdf;
        QByteArray partNos;
        for (int i = 0; i < 36116; ++i) {
            pdf += "CAT_" + QByteArray::number(i % 700) + "\r\n";
            partNos += QByteArray::number(10000 + i) + "\r\n";
        }
        TPackageWriter normal(dir.filePath("Catalog.EN.CAT"));
        normal.addMember("Version.txt", "2024-05-17\r\n");
        normal.addMember("PDF.TXT", pdf);
        normal.addMember("PARTNO_.TXT", partNos);
        normal.commit();

        TPackageWriter huge(dir.filePath("Catalog.DE.CAT"));
        huge.addMember("Version.txt", "2024-05-17\r\n");
        huge.addRepeatedMember("PDF.TXT", "CAT_A\r\n", 1536LL * 1024 * 1024);
        huge.addMember("PARTNO_.TXT", partNos);
        huge.commit();
    }
    QTemporaryDir dir;
};

const Packages &packages()
{
    static const Packages p;
    return p;
}

void BM_OpenCatalogPackage(benchmark::State &state)
{
    const QString path = packages().dir.filePath("Catalog.EN.CAT");
    bool available = false;
    for (auto _ : state) {
        TCatalogPackage catalog;
        available = catalog.open(path);
        benchmark::DoNotOptimize(available);
    }
    state.counters["available"] = available;
    state.counters["file_KiB"] = double(QFileInfo(path).size()) / 1024;
    state.counters["peak_MiB"] = peakMemoryMiB();
    if (!available)
        state.SkipWithError("the package did not open");
}
BENCHMARK(BM_OpenCatalogPackage)->Unit(benchmark::kMillisecond);

void BM_OpenPackageWithOversizedMember(benchmark::State &state)
{
    const QString path = packages().dir.filePath("Catalog.DE.CAT");
    bool available = true;
    for (auto _ : state) {
        TCatalogPackage catalog;
        available = catalog.open(path);
        benchmark::DoNotOptimize(available);
    }
    state.counters["available"] = available;
    state.counters["file_KiB"] = double(QFileInfo(path).size()) / 1024;
    state.counters["peak_MiB"] = peakMemoryMiB();
    if (available)
        state.SkipWithError("the package with a 1.5 GB member was opened");
}
BENCHMARK(BM_OpenPackageWithOversizedMember)->Unit(benchmark::kMillisecond);

// The sample picture package opened as the first activation does, its local copy up to
// date: the part-number list read and made ready for look-ups.
void BM_OpenPicturePackage(benchmark::State &state)
{
    if (!BenchEnvironment::RequireSamplePackages(state))
        return;
    const QString program =
        BenchEnvironment::PackageFolder() + QString::fromLatin1(PackageNames::kPictures);
    QTemporaryDir local;
    const QString copy = local.filePath(QString::fromLatin1(PackageNames::kPictures));
    TPicturePackage package;
    package.open(program, copy);
    bool available = false;
    for (auto _ : state) {
        available = package.open(program, copy);
        benchmark::DoNotOptimize(available);
    }
    state.counters["pictures"] = package.FPicPictures().Count();
    state.counters["file_KiB"] = double(QFileInfo(program).size()) / 1024;
    if (!available || package.FPicPictures().Count() == 0)
        state.SkipWithError("the picture package did not open with its pictures");
}
BENCHMARK(BM_OpenPicturePackage)->Unit(benchmark::kMillisecond);

void BM_GetTokenPastTheEnd(benchmark::State &state)
{
    QString text;
    for (int i = 0; i < 100000; ++i)
        text += QStringLiteral("token%1;").arg(i);
    QString token = QStringLiteral("?");
    for (auto _ : state) {
        token = KV_Str::GetToken(text, u";", std::numeric_limits<std::int32_t>::max());
        benchmark::DoNotOptimize(token);
    }
    state.counters["tokens"] = double(text.count(u';'));
    state.counters["bytes"] = double(text.size() * 2);
    if (!token.isEmpty())
        state.SkipWithError("a token past the end was not empty");
}
BENCHMARK(BM_GetTokenPastTheEnd)->Unit(benchmark::kMillisecond);

} // namespace

PARDEX_BENCHMARK_MAIN()
