// Result JSON of the offline configuration starter.
#include "platform/Exceptions.h"
#include "services/CppOffline.h"

#include <cstddef>
#include <cstdint>

// Passes the input to the reader as the starter's result and takes an Exception as an ordinary
// refusal.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Status, items and message only receive the reader's output.
    int status = 0;
    QString items, message;
    try {
        ReadOfflineConfiguratorResult(
            QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)),
            status, items, message);
    } catch (const Exception &) {
    }
    return 0;
}
