// The web catalogue's answer with the CAD parameters of a configurable article.
#include "FuzzSupport.h"
#include "partslist/CadBasket.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::optional<QString> parameters =
        CadBasket::ReadParameters(QString::fromUtf8(Fuzz::Bytes(data, size)));
    // No value is an accepted outcome for an answer without parameters; an empty string is not.
    if (parameters) {
        Fuzz::Check(!parameters->isEmpty(), "parameters are read only when present");
        TPartsListRow row;
        const QStringList lines =
            CadBasket::BlockLines(CadBasket::ConfigurableBlock(row, *parameters));
        // The block must have nine lines whatever the parameters hold. Joining them without a
        // separator exposes a line break left inside one of them.
        Fuzz::Check(lines.size() == 9 && !lines.join(QString()).contains(u'\n') &&
                        !lines.join(QString()).contains(u'\r'),
                    "an answer adds no lines to the job");
    }
    return 0;
}
