// The shop CSV and the SAP import text of a 5,000-row list, beside the list stream of the
// same rows (the list file's encoder) as the baseline of the same run.
#include "partslist/ErpLayouts.h"
#include "partslist/ListStream.h"
#include "partslist/ShopCsv.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>

namespace {

// Sets the size of the list and also the line counts that the export benchmarks check against, so
// the "5,000" in names and messages has to change with it.
constexpr int kRows = 5000;

// Built once, on the first call, and then shared read-only by the benchmarks. That first call
// comes from checkRows, before a timed loop starts, so building the rows is not measured.
const std::vector<TPartsListRow> &rows()
{
    static const std::vector<TPartsListRow> list = [] {
        std::vector<TPartsListRow> r(kRows);
        for (int i = 0; i < kRows; ++i) {
            TPartsListRow &row = r[static_cast<size_t>(i)];
            // Quantities cycle through 1 to 7: row 6 gets 7 and row 7 gets 1 again.
            row.Caption = QString::number(1 + i % 7);
            row.SubItems[SubItem::PartNo] = QString::number(8000000 + i);
            row.SubItems[SubItem::Type] = QStringLiteral("DSBC-32-%1-PPVA-N3").arg(i % 500);
            // Two rows in three carry umlauts, ß and brackets, every third a euro sign, so the
            // encoders also meet text outside ASCII.
            row.SubItems[SubItem::Designation] =
                i % 3 ? QStringLiteral("Normzylinder für Stößel [ACME] %1").arg(i)
                      : QStringLiteral("Valve €%1").arg(i);
            // Odd rows only; row 503 gives "DSBC-32-3-PPVA-N3,K2", a field with a comma in it.
            // Even rows leave it empty.
            row.SubItems[SubItem::ID1] =
                i % 2 ? QStringLiteral("DSBC-32-%1-PPVA-N3,K2").arg(i % 500) : QString();
            row.SubItems[SubItem::ID2] = i % 4 ? QString() : QStringLiteral("+0L");
            // Filled in every fifth row, with multiples of 5 from 0 to 495; row 505 gives "5".
            row.SubItems[SubItem::Stroke] = i % 5 ? QString() : QString::number(i % 500);
            row.SubItems[SubItem::CustPartNo] = QStringLiteral("C-%1").arg(i);
            row.SubItems[SubItem::PU] = QStringLiteral("1");
        }
        return r;
    }();
    return list;
}

// On false the benchmark is already marked as failed, and the caller must return without entering
// its loop.
bool checkRows(benchmark::State &state)
{
    state.counters["rows"] = static_cast<double>(rows().size());
    if (rows().size() != kRows) {
        state.SkipWithError("the list does not hold 5,000 rows");
        return false;
    }
    return true;
}

void BM_ShopCsv5000(benchmark::State &state)
{
    if (!checkRows(state))
        return;
    const ShopCsv::THeader header{"PartNo", "no.", "CustPartNo", "Stroke"};
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray file = ShopCsv::File(rows(), header);
        // Kept outside the loop because the file is freed at the end of each pass, which is
        // therefore timed too.
        bytes = file.size();
        benchmark::DoNotOptimize(file.constData());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    // Exports once more, untimed, and expects 5,001 line ends: one for the header and one per row.
    // A line break inside a field would fail this too.
    if (QByteArray(ShopCsv::File(rows(), header)).count("\r\n") != kRows + 1)
        state.SkipWithError("the CSV does not hold a header and 5,000 lines");
}
BENCHMARK(BM_ShopCsv5000)->Unit(benchmark::kMillisecond);

void BM_SapImportText5000(benchmark::State &state)
{
    if (!checkRows(state))
        return;
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray file = ErpLayouts::SapImportFile(rows());
        bytes = file.size();
        benchmark::DoNotOptimize(file.constData());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    // No header is counted here, so the line ends must equal the rows exactly.
    if (ErpLayouts::SapImportFile(rows()).count("\r\n") != kRows)
        state.SkipWithError("the SAP text does not hold 5,000 lines");
}
BENCHMARK(BM_SapImportText5000)->Unit(benchmark::kMillisecond);

// Baseline: the list file's stream of the same rows.
void BM_Baseline_ListStream5000(benchmark::State &state)
{
    if (!checkRows(state))
        return;
    ListStream::Widths widths{};
    // One width for all columns, set before timing starts.
    widths.fill(50);
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray stream = ListStream::Encode(rows(), widths);
        bytes = stream.size();
        benchmark::DoNotOptimize(stream.constData());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Baseline_ListStream5000)->Unit(benchmark::kMillisecond);

} // namespace

PARDEX_BENCHMARK_MAIN()
