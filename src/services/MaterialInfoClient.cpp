#include "services/MaterialInfoClient.h"

QString MaterialInfo::Request(IMaterialInfoClient *client, const QString &material,
                              const QString &orderCode1, const QString &orderCode2, bool offline)
{
    if (!client)
        return kErrorAnswer;
    try {
        const QString request =
            client->IndentXml(client->BuildRequestXml(material, orderCode1, orderCode2));
        const QString answer = offline ? client->SendOffline(request) : client->SendOnline(request);
        return client->IndentXml(answer);
    } catch (...) {
        // Every failure alike, the program's own and any other: the search treats it as no
        // answer.
        return kErrorAnswer;
    }
}
