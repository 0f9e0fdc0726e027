/*
 * Fills a ServiceRequest with the XML as UTF-8 bytes and returns the text of the answer; as no
 * exception leaves it, a caller cannot tell a failed call from an answer that is itself empty.
 */
#include "services/MisOnline.h"

#include "services/ServiceExceptions.h"
#include "services/ServiceRequest.h"

QString SendMisOnlineRequest(const QString &url, const QString &apiKey, const QString &requestXml,
                             const QString &userAgent)
{
    try {
        ServiceRequest request;
        request.url = url;
        request.contentType = "application/xml";
        request.apiKey = apiKey;
        request.userAgent = userAgent;
        request.body = requestXml.toUtf8();
        return PostServiceRequest<EMisException>(request, QStringLiteral("MIS Error: "));
    } catch (...) {
        // The look-up treats every failure as no answer.
        return QString();
    }
}
