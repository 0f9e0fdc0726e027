/*
 * Joins the look-up interface to the request builder, the XML helper and the online and offline
 * senders. The object keeps no state; the offline way works through the shared OfflineMisApi.
 */
#include "services/MisClient.h"

#include "services/MisOffline.h"
#include "services/MisOnline.h"
#include "services/ServiceEndpoints.h"
#include "services/XmlText.h"

QString TMisClient::BuildRequestXml(const QString &material, const QString &orderCode1,
                                    const QString &orderCode2)
{
    TMisRequestXmlBuilder builder;
    builder.RequestedMaterial = material;
    builder.OrderCodePart1 = orderCode1;
    builder.OrderCodePart2 = orderCode2;
    return builder.GetRequestXml();
}

QString TMisClient::IndentXml(const QString &xml)
{
    // The leading colons reach the free function; without them the method would call itself for
    // ever.
    return ::IndentXml(xml);
}

QString TMisClient::SendOnline(const QString &requestXml)
{
    return SendMisOnlineRequest(ServiceEndpoints::MaterialInfoUrl(), ServiceEndpoints::ApiKey(),
                                requestXml, QString());
}

QString TMisClient::SendOffline(const QString &requestXml)
{
    // Must come first, because it sets the OfflineMisApi that the next line passes on.
    StartMisOffline();
    return SendMisOfflineRequest(OfflineMisApi, requestXml);
}

std::shared_ptr<IMaterialInfoClient> MakeMaterialInfoClient()
{
    return std::make_shared<TMisClient>();
}
