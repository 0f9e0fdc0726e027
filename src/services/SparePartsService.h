#pragma once

#include <QString>
#include <QStringList>
#include <optional>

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

// --- the spare parts of an article ---------------------------------------------------

// The ident-code query: both ident codes are always sent, each encoded as the link
// encoder does.
QString IdentCodeUrl(const QString &webBase, const QString &id1, const QString &id2);

// The spare-part lines of the ident-code answer: lines are split at CR LF, line 0 is a
// header, empty lines and lines with an empty part number (field 1) are skipped, and a line
// whose part number and type code (field 3) equal those of a line kept before is merged into
// it: the quantities (field 5) are added up and every ";quantity;" of the kept line, and a
// last field that is the quantity, takes the sum. Nothing (no spare-parts group) for an
// answer of two lines or fewer. Raises EConvertError when a quantity to add up is no whole
// number.
std::optional<QStringList> KeptSparePartLines(const QString &answer);

// Asks the service for the spare parts of the ident codes: the answer's text for status
// 200, nothing for any other status. A request that gets no answer (no connection, time-out)
// raises EHttpTransportException.
std::optional<QString> RequestIdentCodeSpareParts(const QString &webBase, const QString &id1,
                                                  const QString &id2, const QString &userAgent);

} // namespace SparePartsService
