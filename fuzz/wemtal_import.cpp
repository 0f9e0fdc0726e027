// The parts-list import of clipboard text from the data-exchange application's basket.
#include "FuzzSupport.h"
#include "partslist/WemtalExchange.h"

// Reads the input as basket text and checks the row limit and the fields of each imported line.
// Text that yields no lines passes, as the loop then has nothing to check.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(Fuzz::Bytes(data, size));
    const auto lines = WemtalExchange::ReadImport(text);
    Fuzz::Check(lines.size() <= static_cast<size_t>(WemtalExchange::kMaxRows),
                "at most 198 rows are imported");
    for (const auto &line : lines) {
        Fuzz::Check(!line.PartNo.isEmpty(), "every imported line has a part number");
        Fuzz::Check(!line.PartNo.contains(u'\t') && !line.ID2.contains(u'\n'),
                    "fields hold no separators");
        // The row's text is dropped; the call is made to run the formatting on whatever fields the
        // import let through.
        WemtalExchange::PlainRow(line, 1);
    }
    return 0;
}
