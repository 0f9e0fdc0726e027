// Form data that the web configurator posts back: the XML part taken out and decoded.
#include "services/RIZudBrowserUtils.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QString xml = DecodePostedData(ExtractPostedXml(text));
    UrlDecodeUtf8(text);
    if (IsXml(xml))
        AddUtf8Declaration(xml);
    return 0;
}
