#pragma once

#include "platform/Exceptions.h"
#include "services/HttpClient.h"

#include <QByteArray>
#include <QString>

// One call of a service of the API gateway: a POST whose headers go out in the
// gateway's order: "Content-type", "Cache-Control" (only when asked), "Authorization"
// (the API key as the whole value, no scheme word) and "User-Agent" (only when the text
// is not blank).
struct ServiceRequest
{
    QString url;
    QByteArray contentType = "application/json";
    QString apiKey;
    bool noCache = false;
    QString userAgent;
    QByteArray body; // UTF-8
};

// Posts the request and returns whatever status came back; transport failures raise
// EHttpTransportException.
HttpResponse SendServiceRequest(const ServiceRequest &request);

// Posts the request and returns the answer text. Any status but 200 raises E with
// failurePrefix followed by "<status> <status text>".
template <class E = Exception>
QString PostServiceRequest(const ServiceRequest &request, const QString &failurePrefix)
{
    const HttpResponse response = SendServiceRequest(request);
    if (!response.isOk())
        throw E(failurePrefix + response.statusLine());
    return response.text();
}
