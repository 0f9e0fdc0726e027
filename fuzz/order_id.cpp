// The order-id service: the id as typed, the service's JSON answer and the items XML in it.
// Input: the id, a NUL byte, then the answer.
#include "FuzzSupport.h"
#include "services/OrderId.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> parts = Fuzz::Split(Fuzz::Bytes(data, size), '\0', 2);
    const QString id = QString::fromUtf8(parts[0]);
    if (IsOrderId(id)) {
        Fuzz::Check(id.startsWith(u'C') && id.size() >= 5 && id.size() <= 26,
                    "an order id is a C and its digits");
        for (QChar c : id.sliced(1))
            Fuzz::Check((c >= u'0' && c <= u'9') || c == u'-' || c == u'/',
                        "an order id holds only digits and its two separators");
    }
    if (parts.size() < 2)
        return 0;
    QString itemsXml;
    QStringList messages;
    try {
        const bool resolved = ParseOrderIdResult(QString::fromUtf8(parts[1]), itemsXml, messages);
        Fuzz::Check(!resolved || messages.isEmpty(), "a resolved id has no messages");
    } catch (const EOrderIdException &) {
        return 0;
    }
    QString code1, code2, hub, matNo;
    ReadOrderItems(itemsXml, code1, code2, hub, matNo);
    return 0;
}
