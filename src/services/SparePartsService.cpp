#include "services/SparePartsService.h"

#include "services/HttpClient.h"
#include "services/XmlNodeText.h"

#include <QUrl>
#include <pugixml.hpp>

namespace SparePartsService {

namespace {

QString encoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

const char *const kPartNoPath = "Wemtal:Document/Wemtal:ApplicationParameter/WemtalDocument/"
                                "WemtalDataset[@Name=\"Parts\"]/DATAPACKET/ROWDATA/ROW/@PARTNO_";
const char *const kID1Path =
    "Wemtal:Document/Wemtal:ApplicationParameter/WemtalDocument/Main_InputProductKey/@Value";
const char *const kID2Path =
    "Wemtal:Document/Wemtal:ApplicationParameter/WemtalDocument/Main_Input2ProductKey/@Value";

} // namespace

QString ProductKeyUrl(const QString &webBase, const QString &key)
{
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
    links.SparePartsLink = webBase + QStringLiteral("spc/") + localeSegment.right(2) + u'_' +
                           localeSegment.left(2) + QStringLiteral("/SparePartsCatalogue/?search=") +
                           encoded(key) + analyticsParam;
    return links;
}

} // namespace SparePartsService
