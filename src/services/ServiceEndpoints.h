#pragma once

#include <QString>

// Addresses of the API gateway's services and the key that authorises every call. The
// gateway's scheme and host ("ApiBaseUrl") and the key ("ApiKey") are deployment values;
// the paths are the gateway's own. The key is a secret: pass it to the request, never to
// a log, a message or a file.
namespace ServiceEndpoints {
QString ApiBaseUrl(); // without a trailing "/"
QString ApiKey();

QString ProductDataUrl();
// The price endpoint without a customer; NetPricesUrl adds the customer and sales
// organisation, percent-encoded in the path.
QString NetPricesBaseUrl();
QString NetPricesUrl(const QString &customerNo, const QString &salesOrg);
QString DeliveryDateUrl();
QString OrderIdUrl();
QString MaterialInfoUrl();
QString ConfigCheckUrl();
QString ConfigDatasheetUrl();
QString ConfigOverviewUrl();
} // namespace ServiceEndpoints
