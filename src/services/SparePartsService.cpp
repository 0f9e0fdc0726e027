/*
 * Builds the query addresses, sends them as GET requests and turns the answers into a product-key
 * record or a list of spare-part lines. The product-key path runs from address to request to XML
 * reading in one call and reports failure in its result. The spare-parts path has two steps: the
 * request hands back raw text, which the caller passes to the line filter, and there transport and
 * number errors reach the caller as exceptions. No state is kept between calls.
 */
#include "services/SparePartsService.h"

#include "core/KV_Str.h"
#include "core/TextHelpers.h"
#include "platform/IniFile.h"
#include "services/HttpClient.h"
#include "services/XmlNodeText.h"

#include <QUrl>
#include <algorithm>
#include <limits>
#include <pugixml.hpp>

namespace SparePartsService {

namespace {

// The encoder leaves only ASCII characters ("A&B" becomes "A%26B"), so the Latin-1 conversion
// loses nothing.
QString encoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// pugixml does not resolve namespaces: the "Wemtal:" prefix is compared literally, so the answer's
// elements must carry exactly this prefix.
const char *const kPartNoPath = "Wemtal:Document/Wemtal:ApplicationParameter/WemtalDocument/"
                                "WemtalDataset[@Name=\"Parts\"]/DATAPACKET/ROWDATA/ROW/@PARTNO_";
const char *const kID1Path =
    "Wemtal:Document/Wemtal:ApplicationParameter/WemtalDocument/Main_InputProductKey/@Value";
const char *const kID2Path =
    "Wemtal:Document/Wemtal:ApplicationParameter/WemtalDocument/Main_Input2ProductKey/@Value";

} // namespace

QString ProductKeyUrl(const QString &webBase, const QString &key)
{
    // The service path has no leading slash, so the web base must end with one.
    return webBase + kServicePath + QStringLiteral("partsLegacyXml?item1=") + encoded(key);
}

TProductKeyAnswer ReadProductKeyAnswer(const QString &answer)
{
    QString text = answer;
    text.remove(QStringLiteral("\r\n"));
    text.remove(u'\'');
    const QByteArray xml = text.toUtf8();
    pugi::xml_document doc;
    // The text is decoded already: an encoding named in its declaration no longer applies.
    if (!doc.load_buffer(xml.constData(), static_cast<size_t>(xml.size()), pugi::parse_default,
                         pugi::encoding_utf8))
        return {};
    TProductKeyAnswer result;
    result.PartNo = SelectXmlNodeText(doc, kPartNoPath);
    // The part number alone decides: the empty record returned here has Failed still false, which
    // tells "nothing found" from "no answer". A resolved answer may still have empty ident codes.
    if (result.PartNo.isEmpty())
        return {};
    result.Resolved = true;
    result.ID1 = SelectXmlNodeText(doc, kID1Path);
    result.ID2 = SelectXmlNodeText(doc, kID2Path);
    return result;
}

TProductKeyAnswer RequestProductKey(const QString &webBase, const QString &key,
                                    const QString &userAgent)
{
    HttpRequest request;
    request.method = "GET";
    request.url = ProductKeyUrl(webBase, key);
    request.headers.append({"User-Agent", userAgent.toUtf8()});
    request.followRedirects = true;
    TProductKeyAnswer failed;
    failed.Failed = true;
    try {
        const HttpResponse response = HttpClient::send(request);
        if (!response.isOk())
            return failed;
        // The reading stands inside the try as well, so an exception raised while parsing also
        // gives the failed answer.
        return ReadProductKeyAnswer(response.text());
    } catch (...) {
        // Not reachable, timed out, refused or out of memory: the key counts as not found.
        return failed;
    }
}

TProductKeyLinks ProductKeyLinks(const QString &webBase, const QString &localeSegment,
                                 const QString &analyticsParam, const QString &key)
{
    TProductKeyLinks links;
    links.SearchLink = webBase + localeSegment + QStringLiteral("/search?text=") + encoded(key) +
                       QStringLiteral("&tab=DOWNLOADS&supportPortalTab=technical_documentation") +
                       analyticsParam;
    // The catalogue wants language before country, joined by "_": the segment "gb/en" becomes
    // "en_gb". Taking two characters from each end relies on both codes having two letters.
    links.SparePartsLink = webBase + QStringLiteral("spc/") + localeSegment.right(2) + u'_' +
                           localeSegment.left(2) + QStringLiteral("/SparePartsCatalogue/?search=") +
                           encoded(key) + analyticsParam;
    return links;
}

QString IdentCodeUrl(const QString &webBase, const QString &id1, const QString &id2)
{
    return webBase + kServicePath + QStringLiteral("checkExternalService?item1=") +
           TextHelpers::UrlEncode(id1) + QStringLiteral("&item2=") + TextHelpers::UrlEncode(id2) +
           QStringLiteral("&typeOfService=IDENTCODE");
}

namespace {

// The lines of a text split at CR LF only, as a string list holds them (a final line break
// ends the last line rather than starting an empty one).
QStringList answerLines(const QString &answer)
{
    // Splitting an empty text would give one empty line instead of none.
    if (answer.isEmpty())
        return {};
    QStringList lines = answer.split(QStringLiteral("\r\n"));
    // "a" CR LF "b" CR LF splits into "a", "b" and an empty rest; the rest is dropped so that it
    // does not count as a line.
    if (answer.endsWith(QStringLiteral("\r\n")))
        lines.removeLast();
    return lines;
}

// Called only when two lines are merged: a quantity that is no number passes through unnoticed in
// a line without a duplicate.
int quantityOf(const QString &text)
{
    int value = 0;
    if (!TryStrToInt(text, value))
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

QString field(const QString &line, std::uint8_t n)
{
    return KV_Str::GetField(line, u';', n);
}

// The kept line with the quantity of a duplicate added to its own.
QString merged(const QString &kept, const QString &duplicate)
{
    // The quantity is kept as text because the replacement below must find it exactly as it is
    // written in the line.
    const QString quantity = field(kept, 5);
    // A sum beyond a whole number of 32 bits is no quantity either (it would overflow).
    const qint64 total = qint64(quantityOf(quantity)) + quantityOf(field(duplicate, 5));
    if (total < std::numeric_limits<qint32>::min() || total > std::numeric_limits<qint32>::max())
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(total));
    const QString sum = QString::number(total);
    // With quantities 2 and 3, ";2;" in the kept line becomes ";5;". The semicolons on both sides
    // keep a longer number such as 12 from being changed in part.
    QString line = KV_Str::ReplaceAll(kept, u';' + quantity + u';', u';' + sum + u';');
    // A quantity that ends the line has no ";" after it.
    const QString tail = u';' + quantity;
    // Only the digits at the end are exchanged, the semicolon before them stays: "...;2" becomes
    // "...;5".
    if (line.endsWith(tail))
        line = line.left(line.size() - quantity.size()) + sum;
    return line;
}

} // namespace

std::optional<QStringList> KeptSparePartLines(const QString &answer)
{
    const QStringList lines = answerLines(answer);
    // This differs from an empty list, which results when there are enough lines but all after the
    // header are skipped.
    if (lines.size() <= 2)
        return std::nullopt;
    QStringList kept;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const QString partNo = field(line, 1);
        if (line.isEmpty() || partNo.isEmpty())
            continue;
        const QString typeCode = field(line, 3);
        // A linear search keeps the lines in the order in which their articles first appear.
        const auto same = std::find_if(kept.begin(), kept.end(), [&](const QString &k) {
            return field(k, 1) == partNo && field(k, 3) == typeCode;
        });
        // The sum replaces the kept line in place, so a third duplicate adds to it: 2, 3 and 4
        // give 5, then 9. An exception from the merge ends the whole call without a partial list.
        if (same != kept.end())
            *same = merged(*same, line);
        else
            kept.append(line);
    }
    return kept;
}

std::optional<QString> RequestIdentCodeSpareParts(const QString &webBase, const QString &id1,
                                                  const QString &id2, const QString &userAgent)
{
    HttpRequest request;
    request.method = "GET";
    request.url = IdentCodeUrl(webBase, id1, id2);
    request.headers.append({"User-Agent", userAgent.toUtf8()});
    request.followRedirects = true;
    // There is no try here, unlike in the product-key request: the caller must be ready for a
    // transport exception.
    const HttpResponse response = HttpClient::send(request);
    if (!response.isOk())
        return std::nullopt;
    return response.text();
}

} // namespace SparePartsService
