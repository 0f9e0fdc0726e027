// The list stream of parts-list files and of the stored lists.
#include "partslist/ListStream.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        ListStream::Decode(QByteArrayView(reinterpret_cast<const char *>(data),
                                          static_cast<qsizetype>(size)));
    } catch (const EListStreamError &) {
    }
    return 0;
}
