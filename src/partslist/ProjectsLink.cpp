/*
 * Packs a list's rows into a web address that carries the whole list in its last part. Link runs
 * the chain: BuildProjectsJson makes the text, Payload strips the brackets, and
 * EncodeProjectsPayload compresses and encodes the result. The functions share no state, and a
 * compression failure passes through Link to its caller as an Exception.
 */
#include "partslist/ProjectsLink.h"

#include "platform/Exceptions.h"

#include <zlib.h>

namespace ProjectsLink {

namespace {

// Only the value is escaped. The name goes in as it is, so it must be plain Latin-1 text without
// quotes or backslashes.
void member(QString &json, const char *name, const QString &value)
{
    json += u'"';
    json += QLatin1StringView(name);
    json += QStringLiteral("\":\"");
    json += EscapeJson(value);
    json += u'"';
}

} // namespace

QString EscapeJson(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        switch (c) {
        case u'"':
            out += u"\\\"";
            break;
        case u'\\':
            out += u"\\\\";
            break;
        case u'\b':
            out += u"\\b";
            break;
        case u'\f':
            out += u"\\f";
            break;
        case u'\n':
            out += u"\\n";
            break;
        case u'\r':
            out += u"\\r";
            break;
        case u'\t':
            out += u"\\t";
            break;
        default:
            if (c < 0x20)
                out += QStringLiteral("\\u%1").arg(static_cast<uint>(c), 4, 16, QChar(u'0'));
            else
                out += ch;
        }
    }
    return out;
}

QString BuildProjectsJson(const std::vector<TPartsListRow> &rows)
{
    QString json = QStringLiteral("[");
    // Skipped rows make the row index useless for placing commas. If the first of three rows has
    // no part number, the second is written without a comma and the third with one.
    bool first = true;
    for (const TPartsListRow &row : rows) {
        const QString &partNo = row.SubItems[SubItem::PartNo];
        if (partNo.isEmpty())
            continue;
        if (!first)
            json += u',';
        first = false;
        json += u'{';
        // The quantity is written as a JSON string, so 5 appears as "5" in quotes.
        member(json, "quantity", row.Caption);
        json += u',';
        member(json, "partNumber", partNo);
        json += u',';
        member(json, "orderCode1", row.SubItems[SubItem::ID1]);
        if (const QString &id2 = row.SubItems[SubItem::ID2]; !id2.isEmpty()) {
            json += u',';
            member(json, "orderCode2", id2);
        }
        json += u'}';
    }
    json += u']';
    return json;
}

QString Payload(const QString &json)
{
    // Brackets inside values go too, not just the array's own. An empty array leaves an empty
    // text.
    QString payload = json;
    payload.remove(u'[');
    payload.remove(u']');
    return payload;
}

QByteArray GzipUtf8Text(const QString &text)
{
    QByteArray input = text.toUtf8();
    z_stream z{};
    // Window bits 15 + 16: a gzip header and trailer around the deflate data.
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw Exception(QStringLiteral("The list could not be compressed."));
    // deflateBound gives the largest size the output can reach with the settings just made, so it
    // must follow deflateInit2. With that much room a single deflate call can finish the stream.
    QByteArray out(static_cast<qsizetype>(deflateBound(&z, static_cast<uLong>(input.size()))),
                   Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef *>(input.data());
    z.avail_in = static_cast<uInt>(input.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&z, Z_FINISH);
    // The count is read before deflateEnd, and deflateEnd runs before the status test so that
    // zlib's memory is released on the failure path as well.
    const uLong written = z.total_out;
    deflateEnd(&z);
    if (status != Z_STREAM_END)
        throw Exception(QStringLiteral("The list could not be compressed."));
    out.truncate(static_cast<qsizetype>(written));
    return out;
}

QString Base64UrlEncode(const QByteArray &bytes)
{
    // "+", "/" and "=" have meanings of their own in an address, so this alphabet avoids them. A
    // single zero byte gives "AA" instead of "AA==".
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString EncodeProjectsPayload(const QString &payload)
{
    return Base64UrlEncode(GzipUtf8Text(payload));
}

QString Link(const QString &shopBase, const std::vector<TPartsListRow> &rows)
{
    // Nothing is put between the two parts, so shopBase must already end with a slash.
    return shopBase + QStringLiteral("my-account/pardex-import/") +
           EncodeProjectsPayload(Payload(BuildProjectsJson(rows)));
}

} // namespace ProjectsLink
