/*
 * Builds the request that opens the configurator page, sorts the requests the page makes, and
 * reads the posted result. TConfiguratorCapture holds the state: OnRequest classifies a request
 * and remembers a result or cancel, after which it blocks everything until ExecuteAgain.
 * SetResultBody keeps the decoded text, while ReadPostedResult takes a raw body through decoding
 * and XML extraction to the product id and codes. CopyToBuffer fits one such value into a fixed
 * buffer.
 */
#include "services/BrowserConfiguratorResult.h"

#include "platform/Exceptions.h"
#include "services/RIZudBrowserUtils.h"
#include "services/XmlNodeText.h"
#include "services/XmlText.h"

#include <QIODevice>
#include <QRegularExpression>
#include <pugixml.hpp>

namespace {

int portOf(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.port(scheme == u"https" ? 443 : scheme == u"http" ? 80 : -1);
}

// Scheme and host (without case) and port alike.
bool sameServer(const QUrl &a, const QUrl &b)
{
    return !b.host().isEmpty() && a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && portOf(a) == portOf(b);
}

QString lastPathSegment(const QUrl &url)
{
    const QString path = url.path();
    // Without a slash lastIndexOf gives -1 and the whole path is returned; a path ending in a
    // slash gives an empty segment.
    return path.mid(path.lastIndexOf(u'/') + 1);
}

} // namespace

QString BrowserConfiguratorUrl(const QString &webBase)
{
    return webBase + QStringLiteral("cfp/npc-csl/NpcCsl.do");
}

QByteArray BrowserConfiguratorCallBody(const QString &callXml)
{
    return QByteArrayLiteral("callxml=") + UrlEncodeForm(callXml).toUtf8();
}

QUrl PostTargetOfCallXml(const QString &callXml)
{
    return QUrl(
        SelectXmlNodeText(QStringLiteral("/Y25VPC_EXT_CONF_CALL/SY_INFOS/POST_URL"), callXml)
            .trimmed());
}

bool IsLoopbackHost(const QString &host)
{
    QString h = host.toLower();
    // Brackets come off here and go back on below for any host with a colon, so "::1" and "[::1]"
    // take the same way.
    if (h.startsWith(u'[') && h.endsWith(u']'))
        h = h.mid(1, h.size() - 2);
    // The URL form of the address: "127.1", "0x7f.0.0.1" and "[0:0::1]" read as the
    // addresses they stand for.
    h = QUrl(QStringLiteral("http://") + (h.contains(u':') ? u'[' + h + u']' : h) + u'/').host();
    // A fully qualified name may end in a dot: "localhost." must match like "localhost".
    if (h.endsWith(u'.'))
        h.chop(1);
    if (h == u"localhost" || h.endsWith(QLatin1String(".localhost")))
        return true;
    if (h.startsWith(QLatin1String("::ffff:")))
        h = h.mid(7);
    static const QRegularExpression loopbackV4(QStringLiteral("^127\\.\\d+\\.\\d+\\.\\d+$"));
    return loopbackV4.match(h).hasMatch() || h == u"0.0.0.0" || h == u"::1" || h == u"::";
}

TCaptureDecision ClassifyConfiguratorRequest(const QUrl &target, const QByteArray &method,
                                             const QUrl &url, const QUrl &page)
{
    if (lastPathSegment(url).compare(QLatin1String("onloadclose.html"), Qt::CaseInsensitive) == 0)
        return TCaptureDecision::Cancel;
    const bool toTarget = target.isValid() && !target.host().isEmpty() && sameServer(url, target) &&
                          IsLoopbackHost(target.host());
    if (toTarget && method.compare("POST", Qt::CaseInsensitive) == 0)
        return TCaptureDecision::Result;
    // A request to the target that is not a POST also arrives here, and is blocked unless the page
    // comes from that same server.
    if (IsLoopbackHost(url.host()) && !(page.isValid() && sameServer(url, page)))
        return TCaptureDecision::Block;
    return TCaptureDecision::PassThrough;
}

TBrowserConfiguratorResult ReadBrowserConfiguratorResult(const QString &resultXml)
{
    TBrowserConfiguratorResult result;
    pugi::xml_document document;
    LoadXmlText(document, resultXml); // a text that does not parse reads as empty
    auto text = [&document](const char *xpath) { return SelectXmlNodeText(document, xpath); };
    result.ProductId = text("/Parameters/Product/Property[@Name=\"PRODUCTID\"]/@Value");
    if (result.ProductId.isEmpty()) {
        result.ProductId = text("/Items/Item_Varko/MatNo");
        // Set only when MatNo gave text. With neither id present the parameters paths are still
        // read, so codes can be filled while ProductId is empty.
        result.ItemsAnswer = !result.ProductId.isEmpty();
    }
    if (result.ItemsAnswer) {
        result.Code1 = text("/Items/Item_Varko/SAP_Configuration/OrderCode_01");
        if (result.Code1.isEmpty())
            result.Code1 = text("/Items/Item_Varko/External_Configuration/Order_ID");
        result.Code2 = text("/Items/Item_Varko/SAP_Configuration/OrderCode_02");
    } else {
        result.Code1 = text("/Parameters/Product/IDCODE1");
        result.Code2 = text("/Parameters/Product/IDCODE2");
    }
    return result;
}

TBrowserConfiguratorResult ReadPostedResult(const QByteArray &body)
{
    return ReadBrowserConfiguratorResult(
        ExtractPostedXml(DecodePostedData(QString::fromUtf8(body))));
}

QString ReadStreamText(QIODevice &stream)
{
    if (!stream.isReadable() || (!stream.isSequential() && !stream.seek(0)))
        throw Exception(QStringLiteral("A problem occured: The stream could not be read"));
    // A sequential device cannot be rewound and has no dependable total size, so it gives what is
    // left and skips the length check.
    const qint64 expected = stream.isSequential() ? -1 : stream.size();
    const QByteArray bytes = stream.readAll();
    if (expected >= 0 && bytes.size() != expected)
        throw Exception(QStringLiteral("A problem occured: The stream could not be read"));
    return QString::fromUtf8(bytes);
}

void CopyToBuffer(const QString &value, char16_t *buffer, int size)
{
    if (!buffer || size <= 0)
        return;
    // One unit is reserved for the NUL: "ABCDE" with size 4 becomes "ABC", or two units if the
    // third would be a high surrogate.
    qsizetype length = qMin<qsizetype>(value.size(), size - 1);
    // A pair cut in two would leave half a character.
    if (length > 0 && length < value.size() && value.at(length - 1).isHighSurrogate())
        --length;
    std::copy_n(reinterpret_cast<const char16_t *>(value.utf16()), length, buffer);
    buffer[length] = 0;
}

TCaptureDecision TConfiguratorCapture::OnRequest(const QByteArray &method, const QUrl &url)
{
    // Checked before classifying, so a second post or a late close request cannot replace the
    // outcome already pending.
    if (m_pending != Pending::None)
        return TCaptureDecision::Block;
    const TCaptureDecision decision = ClassifyConfiguratorRequest(m_target, method, url, m_page);
    if (decision == TCaptureDecision::Result)
        m_pending = Pending::Result;
    else if (decision == TCaptureDecision::Cancel)
        m_pending = Pending::Closed;
    return decision;
}

void TConfiguratorCapture::SetResultBody(const QByteArray &body)
{
    m_resultText = DecodePostedData(QString::fromUtf8(body));
}

void TConfiguratorCapture::ExecuteAgain()
{
    // The text of the earlier result stays in m_resultText until the next SetResultBody.
    m_pending = Pending::None;
}
