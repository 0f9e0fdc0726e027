// The spare-parts service's answer to a product-key query.
#include "FuzzSupport.h"
#include "services/SparePartsService.h"

// Checks that the parts of the reader's result agree: Resolved goes with a filled PartNo, and ID1
// and ID2 stay empty without it. No exception is caught, so a throw ends the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto answer =
        SparePartsService::ReadProductKeyAnswer(QString::fromUtf8(Fuzz::Bytes(data, size)));
    Fuzz::Check(answer.Resolved == !answer.PartNo.isEmpty(), "resolved means a part number");
    Fuzz::Check(answer.Resolved || (answer.ID1.isEmpty() && answer.ID2.isEmpty()),
                "no codes without a part number");
    return 0;
}
