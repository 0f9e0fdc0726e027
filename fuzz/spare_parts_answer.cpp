// The spare-parts service's answers: the XML answer to a product key, and the line list of
// an ident code's spare parts with the quantities added up.
#include "FuzzSupport.h"
#include "platform/Exceptions.h"
#include "services/SparePartsService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString answer = QString::fromUtf8(Fuzz::Bytes(data, size));
    const SparePartsService::TProductKeyAnswer key =
        SparePartsService::ReadProductKeyAnswer(answer);
    Fuzz::Check(!key.Resolved || !key.PartNo.isEmpty(), "a resolved key has a part number");
    try {
        if (const std::optional<QStringList> kept = SparePartsService::KeptSparePartLines(answer))
            Fuzz::Check(kept->size() <= answer.count(u'\n') + 1, "no more lines than came");
    } catch (const EConvertError &) {
        // a quantity that is no whole number
    }
    return 0;
}
