// Answers of the net-price service.
#include "platform/Exceptions.h"
#include "services/Pricing.h"

#include <cstddef>
#include <cstdint>

// Passes the input as text to the price reader and drops its result; an Exception counts as an
// answer turned down.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString answer =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    try {
        ReadPricingAnswer(answer);
    } catch (const Exception &) {
    }
    return 0;
}
