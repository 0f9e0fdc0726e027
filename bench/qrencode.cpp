// Encoding a 100-byte link into a QR symbol (version 10, level H): the symbol alone,
// the component's full generation with the square bitmap it hands out by default, and
// the dotted style.
#include "productinfo/QREncode.h"

#include "productinfo/QRSymbol.h"
#include "support/BenchMain.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

QString Link100()
{
    QString link = "https://shop.example.com/en/en/products/article/8538-XT?lang=en&ref=qr&id=";
    while (link.size() < 100)
        link += QChar(char('0' + link.size() % 10));
    return link;
}

void BM_EncodeSymbol(benchmark::State &state)
{
    const QByteArray bytes = QRSymbol::PrepareText(Link100());
    const int version = QRSymbol::SelectVersion(bytes.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(QRSymbol::Encode(bytes, version));
}
BENCHMARK(BM_EncodeSymbol)->Unit(benchmark::kMicrosecond);

void BM_GenerateQR(benchmark::State &state)
{
    TQRBarcode qr;
    qr.SetQRText(Link100());
    for (auto _ : state) {
        qr.GenerateQR();
        benchmark::DoNotOptimize(qr.GetQRBitmap().constBits());
    }
}
BENCHMARK(BM_GenerateQR)->Unit(benchmark::kMicrosecond);

void BM_GenerateQRDotted(benchmark::State &state)
{
    TQRBarcode qr;
    qr.SetQRText(Link100());
    qr.SetDottedQR(true);
    for (auto _ : state) {
        qr.GenerateQR();
        benchmark::DoNotOptimize(qr.GetQRBitmap().constBits());
    }
}
BENCHMARK(BM_GenerateQRDotted)->Unit(benchmark::kMicrosecond);

} // namespace

PARDEX_BENCHMARK_MAIN()
