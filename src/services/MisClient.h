#pragma once

#include "services/MaterialInfoClient.h"

#include <memory>

// The material-information look-up as the program makes it: the request from the embedded
// template, the web service at the gateway's address with the API key and no user agent,
// or the local component, started afresh before each request.
class TMisClient : public IMaterialInfoClient
{
public:
    QString BuildRequestXml(const QString &material, const QString &orderCode1,
                            const QString &orderCode2) override;
    QString IndentXml(const QString &xml) override;
    QString SendOnline(const QString &requestXml) override;
    QString SendOffline(const QString &requestXml) override;
};

std::shared_ptr<IMaterialInfoClient> MakeMaterialInfoClient();
