/*
 * Builds the call XML for the web configurator, converts between text and URL-encoded form data,
 * and prepares XML for display. The functions share no state but fit together in sequence for a
 * posted answer: DecodePostedData undoes the encoding, ExtractPostedXml then looks for a marker
 * holding a plain "<", and SelectXmlNodeText or FormatXml can work on the XML found. UrlEncodeForm
 * writes Windows-1252 bytes while UrlDecodeUtf8 reads UTF-8, so the two are not inverses of each
 * other.
 */
#include "services/RIZudBrowserUtils.h"

#include "platform/Windows1252.h"
#include "services/XmlNodeText.h"
#include "services/XmlText.h"

#include <QStringDecoder>

namespace {

// Every markup character as its entity, both quotes included: the text goes to the web
// configurator inside a form field, where a bare quote would end the value.
std::string escapedText(const char *text)
{
    std::string out;
    // Going byte by byte suits UTF-8, whose multi-byte characters contain no ASCII bytes. Each
    // input byte is looked at once, so the "&" of an entity just written is not escaped again.
    for (const char *c = text; *c; ++c) {
        switch (*c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out += *c;
        }
    }
    return out;
}

// The document's elements one per line: an element holding only text on one line of its
// own, any other element's start and end tags each on a line around its children.
void writeLines(const pugi::xml_node &element, std::string &out)
{
    const pugi::xml_node first = element.first_child();
    const bool leaf = !first || (first.type() == pugi::node_pcdata && !first.next_sibling());
    if (leaf) {
        out += std::string("<") + element.name() + ">" + escapedText(element.child_value()) + "</" +
               element.name() + ">\r\n";
        return;
    }
    out += std::string("<") + element.name() + ">\r\n";
    for (const pugi::xml_node &child : element.children()) {
        // Text beside child elements is passed over, and attributes are not written; the tree
        // BuildBrowserCallXml hands in has neither.
        if (child.type() == pugi::node_element)
            writeLines(child, out);
    }
    out += std::string("</") + element.name() + ">\r\n";
}

int hexValue(QChar ch)
{
    const char16_t u = ch.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

bool keptByForm(unsigned char byte)
{
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
           (byte >= 'a' && byte <= 'z') || QByteArrayView("!$'()*-.@_").contains(char(byte));
}

} // namespace

QString BuildBrowserCallXml(const QString &ProductId, const QString &IdCode1,
                            const QString &IdCode2, const QString &OrderId, const QString &Language,
                            const QString &Country, const QString &RiZud, const QString &CallerId)
{
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("Y25VPC_EXT_CONF_CALL");
    // An empty value still creates its element, and the output lines follow the order of these
    // calls.
    const auto add = [](pugi::xml_node parent, const char *name, const QString &value) {
        parent.append_child(name).text().set(value.toUtf8().constData());
    };
    pugi::xml_node infos = root.append_child("SY_INFOS");
    add(infos, "CALLERID", CallerId);
    add(infos, "POST_URL", QStringLiteral("http://localhost"));
    add(infos, "POST_TARGET", QStringLiteral("_self"));
    add(infos, "COUNTRY", Country);
    add(infos, "LANGUAGE_GUI", Language);
    add(infos, "TYPEFINDING", QStringLiteral("Y"));
    add(root.append_child("SD_HEAD").append_child("VBAK"), "SALES_ORG", RiZud);
    pugi::xml_node item = root.append_child("SD_ITEM");
    add(item, "HEADMATNO", ProductId);
    add(item, "OID", OrderId);
    add(item, "ORDERCODE_01", IdCode1);
    add(item, "ORDERCODE_02", IdCode2);

    // writeLines handles elements only, so the declaration is put in front by hand.
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    writeLines(root, out);
    return QString::fromStdString(out);
}

QString SelectXmlNodeText(const QString &XPath, const QString &Xml)
{
    pugi::xml_document document;
    LoadXmlText(document, Xml); // a text that does not parse leaves the document empty
    return SelectXmlNodeText(document, XPath.toUtf8().constData());
}

QString UrlEncodeForm(const QString &Text)
{
    static const char hex[] = "0123456789ABCDEF";
    QString out;
    for (const char c : Windows1252::encode(Text)) {
        // Unsigned, because the shift below would turn a byte such as 0xE4 into a negative index
        // where char is signed. "ä &" gives "%E4+%26".
        const auto byte = static_cast<unsigned char>(c);
        if (keptByForm(byte)) {
            out += QLatin1Char(c);
        } else if (byte == ' ') {
            out += u'+';
        } else {
            out += u'%';
            out += QLatin1Char(hex[byte >> 4]);
            out += QLatin1Char(hex[byte & 0x0F]);
        }
    }
    return out;
}

QString UrlDecodeUtf8(const QString &Text)
{
    // Bytes are collected first and decoded together, because one character may be spread over
    // several escapes: "%C3%A4" is two bytes but one "ä".
    QByteArray bytes;
    bytes.reserve(Text.size());
    const qsizetype n = Text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = Text[i];
        if (ch == u'+') {
            bytes += ' ';
        } else if (ch == u'%' && i + 2 < n && hexValue(Text[i + 1]) >= 0 &&
                   hexValue(Text[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, an "A". i then moves by 2 here and by 1 in the loop.
            bytes += char(hexValue(Text[i + 1]) * 16 + hexValue(Text[i + 2]));
            i += 2;
        } else if (ch.unicode() < 0x80) {
            bytes += char(ch.unicode());
        } else {
            // The run is converted as a whole, since a surrogate pair cut in half would not
            // survive toUtf8(). end is one past the run, so i goes back by one for the loop's own
            // step.
            qsizetype end = i + 1;
            while (end < n && Text[end].unicode() >= 0x80)
                ++end;
            bytes += Text.mid(i, end - i).toUtf8();
            i = end - 1;
        }
    }
    // A byte-order mark is data here, not a marker to drop.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return utf8(bytes);
}

QString DecodePostedData(const QString &Text)
{
    const qsizetype percent = Text.indexOf(u'%');
    // Only the first "%" decides. "%253Ca%253E" becomes "%3Ca%3E" and then "<a>"; a text whose
    // first escape is "%3C" is decoded just once.
    if (percent >= 0 && QStringView(Text).mid(percent, 5) == u"%253C") {
        QString once = Text;
        once.replace(QStringLiteral("%25"), QStringLiteral("%"));
        return UrlDecodeUtf8(once);
    }
    return UrlDecodeUtf8(Text);
}

QString ExtractPostedXml(const QString &Text)
{
    static const QString param = QStringLiteral("xmlParam=");
    static const QString content = QStringLiteral("contentxml=<?xml ");
    if (Text.startsWith(param))
        return Text.mid(param.size());
    const qsizetype at = Text.indexOf(content);
    // The declaration is part of the search but not of the skipped length: in
    // "a=1&contentxml=<?xml " the match is at 4 and the result starts at 4 + 11 = 15, with "<?xml
    // ".
    if (at >= 0)
        return Text.mid(at + QStringLiteral("contentxml=").size());
    return Text;
}

bool IsXml(const QString &Text)
{
    return Text.startsWith(QStringLiteral("<?xml"));
}

QString AddUtf8Declaration(const QString &Xml)
{
    static const std::pair<QString, QString> forms[] = {
        {QStringLiteral(R"(<?xml version="1.0"?>)"),
         QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?>)")},
        {QStringLiteral(R"(<?xml version="1.0" ?>)"),
         QStringLiteral(R"(<?xml version="1.0" encoding="utf-8" ?>)")},
        {QStringLiteral(R"(<?xml version='1.0'?>)"),
         QStringLiteral(R"(<?xml version='1.0' encoding='utf-8'?>)")},
        {QStringLiteral(R"(<?xml version='1.0' ?>)"),
         QStringLiteral(R"(<?xml version='1.0' encoding='utf-8' ?>)")},
    };
    QString out = Xml;
    // The loop goes on after a hit, so different forms in one text are each handled. A replaced
    // form cannot match again, as the encoding now stands before its "?>".
    for (const auto &[found, replacement] : forms) {
        const qsizetype at = out.indexOf(found);
        if (at >= 0)
            out.replace(at, found.size(), replacement);
    }
    return out;
}

QString FormatXml(const QString &Xml, QString *errorMessage)
{
    try {
        // On success errorMessage stays as it was, so a caller must not take an old text in it for
        // a new failure.
        return AddUtf8Declaration(IndentedXml(Xml, true));
    } catch (const std::exception &) {
        if (errorMessage)
            *errorMessage = QStringLiteral("Error while formatting XML: ") + Xml;
        return QString();
    }
}
