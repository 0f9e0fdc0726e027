#pragma once

#include <QString>

// The maker's spare-parts service: one GET with the program's user agent as the only
// header of its own, no body; only status 200 counts as an answer.
namespace SparePartsService {

// The path below the web base; the locale segment is the service's own and fixed.
inline const QString kServicePath = QStringLiteral("spc/de_de/spare-parts-catalogue-backend/v1/");

// The product-key query: the key percent-encoded (a well-formed key passes unchanged).
QString ProductKeyUrl(const QString &webBase, const QString &key);

// What the service says about a product key. Resolved only when the answer names a part
// number; the ident codes then are the codes to search for. Failed: the request got no
// answer, or a status other than 200 (an answer without a part number is no failure).
struct TProductKeyAnswer
{
    bool Resolved = false;
    bool Failed = false;
    QString PartNo;
    QString ID1;
    QString ID2;
};

// Reads the service's XML answer (CR LF pairs and apostrophes removed first). Text that is
// no XML, or XML without a part number, gives an unresolved answer.
TProductKeyAnswer ReadProductKeyAnswer(const QString &answer);

// Asks the service; any status but 200 and any failure of the request give an unresolved,
// failed answer. Redirects are followed (the service sits on the web base).
TProductKeyAnswer RequestProductKey(const QString &webBase, const QString &key,
                                    const QString &userAgent);

// Links shown beside a product key: the support-portal search and the spare-parts
// catalogue of the chosen locale ("de/de" style segment).
struct TProductKeyLinks
{
    QString SearchLink;
    QString SparePartsLink;
};
TProductKeyLinks ProductKeyLinks(const QString &webBase, const QString &localeSegment,
                                 const QString &analyticsParam, const QString &key);

} // namespace SparePartsService
