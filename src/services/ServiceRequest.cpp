/*
 * Turns a ServiceRequest into one HTTP POST and returns the client's answer as it is, without
 * looking at the status.
 */
#include "services/ServiceRequest.h"

HttpResponse SendServiceRequest(const ServiceRequest &request)
{
    HttpRequest http;
    http.method = "POST";
    http.url = request.url;
    http.headers.append(HttpHeader{"Content-type", request.contentType});
    if (request.noCache)
        http.headers.append(HttpHeader{"Cache-Control", "no-cache"});
    http.headers.append(HttpHeader{"Authorization", request.apiKey.toUtf8()});
    // Trimming only decides whether the header is sent; the value itself goes out untrimmed.
    const QString userAgent = request.userAgent.trimmed();
    if (!userAgent.isEmpty())
        http.headers.append(HttpHeader{"User-Agent", request.userAgent.toUtf8()});
    http.body = request.body;
    return HttpClient::send(http);
}
