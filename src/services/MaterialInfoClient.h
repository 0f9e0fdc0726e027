#pragma once

#include <QString>

// The material-information service, reached online (the web service) or offline (the local
// component). The search asks it for the catalogue article of a pair of ident codes.
class IMaterialInfoClient
{
public:
    virtual ~IMaterialInfoClient() = default;

    // The request XML for a part number and the two order-code parts (empty values leave
    // their elements out). Raises Exception for a broken request template.
    virtual QString BuildRequestXml(const QString &material, const QString &orderCode1,
                                    const QString &orderCode2) = 0;
    // The XML re-written with indentation and without declaration; empty for a blank text.
    // Raises Exception for a text that does not parse.
    virtual QString IndentXml(const QString &xml) = 0;
    // The web service's answer; empty on any failure of the call.
    virtual QString SendOnline(const QString &requestXml) = 0;
    // The local component's answer (it is started first); raises Exception when the
    // component is missing or fails.
    virtual QString SendOffline(const QString &requestXml) = 0;
};

namespace MaterialInfo {

// The answer the search reads when a request fails in any way, also without a client.
inline const QString kErrorAnswer = QStringLiteral("ERROR");

// One look-up: the request built and indented, sent online or offline, the answer indented.
// Any failure, and a missing client, gives kErrorAnswer.
QString Request(IMaterialInfoClient *client, const QString &material, const QString &orderCode1,
                const QString &orderCode2, bool offline);

} // namespace MaterialInfo
