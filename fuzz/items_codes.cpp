// The codes of a configurator's items XML (MatNo, OrderCode_01, OrderCode_02).
#include "services/ConfiguratorActions.h"

#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ConfiguratorActions::ReadItemsCodes(
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    return 0;
}
