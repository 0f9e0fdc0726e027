// Answers of the product-data service's media-assets request.
#include "platform/Exceptions.h"
#include "services/PdhMediaAssets.h"

#include <cstddef>
#include <cstdint>

// Reads the input as one media-assets page into an empty result; an Exception is an accepted
// outcome, and the run goes on with the next input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString answer =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    try {
        TPdhMediaAssets assets;
        ReadPdhMediaAssetsPage(answer, QStringLiteral("FR"), assets);
    } catch (const Exception &) {
    }
    return 0;
}
