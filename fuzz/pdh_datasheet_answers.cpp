// Answers of the product-data service's datasheet requests: attributes, units, top features.
#include "platform/Exceptions.h"
#include "services/PdhDatasheet.h"

#include <cstddef>
#include <cstdint>

// Gives the same text to three readers in turn: the attributes page, the units page and the top
// features. Each reader has its own try block, so an Exception from one doesn't keep the next from
// seeing the input. The results are dropped and no property is checked, so a run fails only
// through a crash or an exception of another type.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString answer =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

    // A small unit table for the numeric values, with a base unit and one derived from it.
    static const std::shared_ptr<const TPdhDatasheetUnits> units = [] {
        // Built once per process and shared as const by the inputs that follow.
        auto table = std::make_shared<TPdhDatasheetUnits>(QStringLiteral("EN"));
        auto base = std::make_unique<TPdhDatasheetUnit>();
        base->Id = QStringLiteral("K");
        base->Name = QStringLiteral("K");
        auto derived = std::make_unique<TPdhDatasheetUnit>();
        derived->Id = QStringLiteral("GC");
        derived->BaseUnitId = QStringLiteral("K");
        derived->Name = QStringLiteral("°C");
        derived->Offset = PdhUnitOffset(derived->Id);
        table->Add(std::move(base));
        table->Add(std::move(derived));
        // Comes after both Add calls, so that the "K" named as the derived unit's base is already
        // in the table.
        table->ResolveBaseUnits();
        return std::shared_ptr<const TPdhDatasheetUnits>(table);
    }();
    const TPdhAttributeReading reading{QStringLiteral("EN"), TFormatSettings(),
                                       [] { return units; }};
    try {
        TPdhDatasheet datasheet;
        ReadPdhAttributesPage(answer, datasheet, reading);
    } catch (const Exception &) {
    }
    try {
        // A fresh table for each input, so that units read from one input can't change the outcome
        // of the next.
        TPdhDatasheetUnits table(QStringLiteral("DE"));
        ReadPdhUnitsPage(answer, table);
        table.ResolveBaseUnits();
    } catch (const Exception &) {
    }
    try {
        QList<TPdhTopFeatureData> topFeatures;
        ReadPdhTopFeatures(answer, topFeatures);
    } catch (const Exception &) {
    }
    return 0;
}
