// Encoding a 100-byte link into a QR symbol (version 10, level H): the symbol alone,
// the component's full generation with the square bitmap it hands out by default, and
// the dotted style.
#include "productinfo/QREncode.h"

#include "productinfo/QRSymbol.h"
#include "support/BenchMain.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

// Times QR generation at two depths, the bare symbol encoder and the whole component, all fed with
// the same fixed link. Setting up the text stays outside the timed loops, so only encoding or
// generation is measured. Each benchmark checks its last result after the loop, so a wrong symbol
// size or a null bitmap ends as a reported error instead of a plausible timing.
QString Link100()
{
    QString link = "https://shop.example.com/en/en/products/article/8538-XT?lang=en&ref=qr&id=";
    // The fixed part has 74 characters, so the padding starts with 74 % 10 = 4 and adds 26 digits,
    // the last being 99 % 10 = 9.
    while (link.size() < 100)
        link += QChar(char('0' + link.size() % 10));
    return link;
}

constexpr int kVersion = 10;

// A symbol of version 10: 57 modules a side.
bool isVersion10(benchmark::State &state, int version, int modules)
{
    state.counters["version"] = version;
    state.counters["modules"] = modules;
    if (version == kVersion && modules == 17 + 4 * kVersion)
        return true;
    state.SkipWithError("the link did not make a symbol of version 10");
    return false;
}

void BM_EncodeSymbol(benchmark::State &state)
{
    const QByteArray bytes = QRSymbol::PrepareText(Link100());
    // The version follows from the number of prepared bytes, so the text has to be prepared first.
    const int version = QRSymbol::SelectVersion(bytes.size());
    QRSymbol::Symbol symbol;
    for (auto _ : state) {
        symbol = QRSymbol::Encode(bytes, version);
        benchmark::DoNotOptimize(symbol.Modules.Size);
    }
    state.counters["bytes"] = double(bytes.size());
    isVersion10(state, symbol.Version, symbol.Modules.Size);
}
BENCHMARK(BM_EncodeSymbol)->Unit(benchmark::kMicrosecond);

void bitmapMade(benchmark::State &state, const TQRBarcode &qr)
{
    const QImage &bitmap = qr.GetQRBitmap();
    // Widened to double before multiplying, so a large bitmap cannot overflow int; a null image
    // gives 0.
    state.counters["pixels"] = double(bitmap.width()) * bitmap.height();
    if (bitmap.isNull())
        state.SkipWithError("no bitmap was made");
}

void BM_GenerateQR(benchmark::State &state)
{
    TQRBarcode qr;
    qr.SetQRText(Link100());
    for (auto _ : state) {
        qr.GenerateQR();
        benchmark::DoNotOptimize(qr.GetQRBitmap().constBits());
    }
    bitmapMade(state, qr);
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
    bitmapMade(state, qr);
}
BENCHMARK(BM_GenerateQRDotted)->Unit(benchmark::kMicrosecond);

} // namespace

PARDEX_BENCHMARK_MAIN()
