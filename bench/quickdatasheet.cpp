// The quick datasheet's own costs: reading a full page of the service's attributes (1000
// nodes, half of them numbers converted between units) and showing a datasheet's rows in
// the grid with every row measured.
#include "productinfo/QuickDatasheetModel.h"
#include "productinfo/forms/QuickDatasheetView.h"
#include "services/PdhDatasheet.h"
#include "support/BenchMain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

// Builds a synthetic JSON page of attributes and a two-unit table in memory, then times parsing
// that page and, separately, turning a parsed datasheet into laid-out grid rows. The page and the
// units are made before the timed loops. Both benchmarks compare the resulting feature count with
// what the page generator must yield, so a reader that drops or fails to merge characteristics
// fails the run.
QJsonObject languageSpecific(const char *field, const QString &text)
{
    return QJsonObject{
        {"nodes", QJsonArray{QJsonObject{{"language", "DE"}, {field, text + " (de)"}},
                             QJsonObject{{"language", "EN"}, {field, text}}}}};
}

// A page of n attribute nodes over 50 characteristics.
QString attributesPage(int n)
{
    QJsonArray nodes;
    for (int i = 0; i < n; ++i) {
        // Since 50 is even, i and i % 50 have the same parity, so a characteristic keeps one data
        // type through all its nodes: nodes 2 and 52 are both numeric CHAR_2_N.
        const bool numeric = i % 2 == 0;
        const QString name = QStringLiteral("CHAR_%1").arg(i % 50);
        nodes.append(QJsonObject{
            {"attributeValueMax", numeric && i % 4 == 0 ? QJsonValue("0.02") : QJsonValue()},
            {"attributeValue", numeric ? QJsonValue(QString::number(0.001 * i)) : QJsonValue()},
            {"attributeValueSequence", i},
            {"classificationCharacteristic",
             QJsonObject{{"languageSpecific", languageSpecific("longText", name)},
                         {"name", numeric ? name + "_N" : name},
                         {"multiValued", true},
                         {"order", i % 50},
                         {"dataType", numeric ? "RANGE" : "STRING"},
                         {"baseUnitId", numeric ? QJsonValue("M") : QJsonValue()}}},
            {"classificationValue",
             numeric ? QJsonValue()
                     : QJsonValue(
                           QJsonObject{{"languageSpecific", languageSpecific("value", "value")}})},
            {"deviantUnit", numeric ? QJsonValue("MM") : QJsonValue()},
            {"deviantUnitMax", numeric ? QJsonValue("MM") : QJsonValue()}});
    }
    const QJsonObject attributes{
        {"nodes", nodes},
        {"pageInfo", QJsonObject{{"hasNextPage", false}, {"endCursor", QJsonValue()}}}};
    return QString::fromUtf8(
        QJsonDocument(QJsonObject{{"data", QJsonObject{{"article",
                                                        QJsonObject{{"attributes", attributes}}}}}})
            .toJson(QJsonDocument::Compact));
}

std::shared_ptr<const TPdhDatasheetUnits> lengthUnits()
{
    auto table = std::make_shared<TPdhDatasheetUnits>(QStringLiteral("EN"));
    auto metre = std::make_unique<TPdhDatasheetUnit>();
    metre->Id = QStringLiteral("M");
    metre->Name = QStringLiteral("m");
    auto millimetre = std::make_unique<TPdhDatasheetUnit>();
    millimetre->Id = QStringLiteral("MM");
    millimetre->BaseUnitId = QStringLiteral("M");
    millimetre->Name = QStringLiteral("mm");
    // One millimetre is 0.001 of the base unit, the metre.
    millimetre->ConversionFactor = 0.001;
    table->Add(std::move(metre));
    table->Add(std::move(millimetre));
    // Called once both units are in the table, because the millimetre names its base only by the
    // id M.
    table->ResolveBaseUnits();
    return table;
}

void BM_ReadAttributesPage(benchmark::State &state)
{
    const QString page = attributesPage(static_cast<int>(state.range(0)));
    const auto units = lengthUnits();
    // The lambda captures units by reference, so units must outlive reading.
    const TPdhAttributeReading reading{QStringLiteral("EN"), TFormatSettings(),
                                       [&] { return units; }};
    int features = 0;
    for (auto _ : state) {
        // A new datasheet for each pass keeps features from piling up across iterations; its
        // construction and destruction are timed too.
        TPdhDatasheet datasheet;
        ReadPdhAttributesPage(page, datasheet, reading);
        features = datasheet.GetFeatureCount();
        benchmark::DoNotOptimize(features);
    }
    // QString holds UTF-16, two bytes per code unit, hence the factor 2.
    state.SetBytesProcessed(state.iterations() * page.size() * 2);
    // Nodes of one characteristic are one feature.
    const int expected = std::min<int>(int(state.range(0)), 50);
    state.counters["nodes"] = double(state.range(0));
    state.counters["features"] = features;
    if (features != expected)
        state.SkipWithError("the page's characteristics were not all read");
}
BENCHMARK(BM_ReadAttributesPage)->Arg(20)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ShowRowsInTheGrid(benchmark::State &state)
{
    TPdhDatasheet datasheet;
    const auto units = lengthUnits();
    // 40 nodes stay below the 50 names, so none share a characteristic and each becomes a feature
    // of its own.
    ReadPdhAttributesPage(attributesPage(40), datasheet,
                          {QStringLiteral("EN"), TFormatSettings(), [&] { return units; }});
    TQuickDatasheetModel model;
    TQuickDatasheetView view(nullptr);
    view.setModel(&model);
    // The view does not take ownership of a delegate set on it; passing the view as parent is what
    // gets it deleted.
    view.setItemDelegate(new TQuickDatasheetDelegate({}, &view));
    view.resize(600, 300);
    view.show();
    for (auto _ : state) {
        model.SetRows(QuickDatasheetRows(datasheet));
        // Lays out at once instead of leaving it to the event loop, which does not run here, so
        // the cost falls inside the timed loop.
        view.doItemsLayout(); // every visible row measured
        benchmark::DoNotOptimize(view.sizeHintForRow(0));
    }
    state.counters["rows"] = model.rowCount();
    // More rows than features are accepted, fewer are not; the feature count itself must be
    // exactly 40.
    if (model.rowCount() < datasheet.GetFeatureCount() || datasheet.GetFeatureCount() != 40)
        state.SkipWithError("the grid does not show the datasheet's 40 features");
}
BENCHMARK(BM_ShowRowsInTheGrid)->Unit(benchmark::kMicrosecond);

} // namespace

PARDEX_BENCHMARK_MAIN()
