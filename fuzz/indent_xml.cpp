// XML answers: material information and items XML, indented for the window and read at
// the paths the configurator actions use.
#include "platform/Exceptions.h"
#include "services/RIZudBrowserUtils.h"
#include "services/XmlText.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString xml =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    try {
        IndentXml(xml);
    } catch (const Exception &) {
    }
    FormatXml(xml);
    SelectXmlNodeText(QStringLiteral("/Items/Item_Varko/SAP_Configuration/OrderCode_01"), xml);
    SelectXmlNodeText(QStringLiteral("/Parameters/Product/Property[@Name=\"PRODUCTID\"]/@Value"),
                      xml);
    return 0;
}
