// Answers of the delivery-date (order-simulation) service.
#include "platform/Exceptions.h"
#include "services/DeliveryDate.h"

#include <cstddef>
#include <cstdint>

// Parses the answer, then works out the delivery date of each item in the response.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString answer =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    // The try spans the loop too: an Exception from one item's date skips the remaining items.
    try {
        const auto response = ReadDeliveryDateAnswer(answer);
        for (const TDeliveryDateResponseItem &item : response->Items)
            DeliveryDateOf(item);
    } catch (const Exception &) {
    }
    return 0;
}
