// Answers of the configuration check, datasheet and overview services.
#include "platform/Exceptions.h"
#include "services/ConfigOnline.h"

#include <cstddef>
#include <cstdint>

// Reads one and the same answer twice, once for each result field, with fresh output strings each
// time.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString answer =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    for (const char *field : {"itemsXML", "documentAsPDF"}) {
        QString value, errors;
        // Caught inside the loop, so an answer refused for itemsXML is still read for
        // documentAsPDF.
        try {
            ReadConfigServiceResult(answer, QString::fromLatin1(field), value, errors);
        } catch (const Exception &) {
        }
    }
    return 0;
}
