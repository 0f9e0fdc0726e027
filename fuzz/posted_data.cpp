// Form data that the web configurator posts back: the XML part taken out and decoded, and
// the product and codes read from it into the caller's buffers.
#include "FuzzSupport.h"
#include "services/BrowserConfiguratorResult.h"
#include "services/RIZudBrowserUtils.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = Fuzz::Bytes(data, size);
    const QString text = QString::fromUtf8(bytes);
    const QString xml = DecodePostedData(ExtractPostedXml(text));
    UrlDecodeUtf8(text);
    if (IsXml(xml))
        AddUtf8Declaration(xml);

    const TBrowserConfiguratorResult result = ReadPostedResult(bytes);
    Fuzz::Check(!result.ItemsAnswer || !result.ProductId.isEmpty(),
                "an items answer has its product");
    char16_t productId[32];
    CopyToBuffer(result.ProductId, productId, 32);
    Fuzz::Check(QString::fromUtf16(productId).size() <= 31, "the product id fits its buffer");
    return 0;
}
