#include "services/MaterialInfoClient.h"

#include <exception>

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
    } catch (const std::exception &) {
        // Exception and the library's own errors alike: the search treats it as no answer.
        return kErrorAnswer;
    }
}
