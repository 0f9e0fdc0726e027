#pragma once

#include <QString>

// The material-information web service: the request XML posted as "application/xml" with
// the API key, and "User-Agent" when the given text is not blank. Every failure, a status
// other than 200 ("MIS Error: <status> <status text>") and a failed transport alike, is
// caught here and gives an empty answer; nothing is reported.
QString SendMisOnlineRequest(const QString &url, const QString &apiKey, const QString &requestXml,
                             const QString &userAgent);
