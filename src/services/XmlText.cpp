/*
 * Converts between QString and pugixml documents, with UTF-8 as the encoding in both directions.
 * Every parse goes through one helper that adds the caller's options to pugixml's defaults, and
 * every save through another. Re-indenting is a parse followed by a save.
 */
#include "services/XmlText.h"

#include "platform/Exceptions.h"

#include <sstream>

namespace {

pugi::xml_parse_result load(pugi::xml_document &document, const QString &xml, unsigned options)
{
    // load_buffer works on its own copy of the bytes, so the document outlives this local array.
    const QByteArray utf8 = xml.toUtf8();
    return document.load_buffer(utf8.constData(), static_cast<size_t>(utf8.size()),
                                pugi::parse_default | options, pugi::encoding_utf8);
}

QString describe(const pugi::xml_parse_result &result)
{
    // The offset counts UTF-8 bytes, not characters: an umlaut before the error counts as two.
    return QStringLiteral("%1 at offset %2")
        .arg(QString::fromUtf8(result.description()))
        .arg(result.offset);
}

QString saved(const pugi::xml_document &document, const char *indent, unsigned flags)
{
    std::ostringstream out;
    // The flag stops pugixml from adding a declaration of its own; one that was parsed into the
    // tree is still written.
    document.save(out, indent, flags | pugi::format_no_declaration, pugi::encoding_utf8);
    return QString::fromStdString(out.str());
}

} // namespace

bool LoadXmlText(pugi::xml_document &document, const QString &xml, unsigned options)
{
    if (load(document, xml, options))
        return true;
    // A failed parse can leave the nodes read up to the error.
    document.reset();
    return false;
}

QString XmlParseError(const QString &xml, unsigned options)
{
    pugi::xml_document document;
    const pugi::xml_parse_result result = load(document, xml, options);
    return result ? QString() : describe(result);
}

QString XmlDocumentText(const pugi::xml_document &document)
{
    return saved(document, "", pugi::format_raw);
}

QString IndentedXml(const QString &xml, bool keepDeclaration)
{
    pugi::xml_document document;
    const pugi::xml_parse_result result = load(
        document, xml,
        pugi::parse_comments | pugi::parse_pi | (keepDeclaration ? pugi::parse_declaration : 0u));
    if (!result)
        throw Exception(QStringLiteral("Invalid XML: ") + describe(result));
    QString text = saved(document, "  ", pugi::format_indent);
    // Indented output ends with a line break, which a caller's text should not carry.
    while (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

QString IndentXml(const QString &xml)
{
    if (xml.trimmed().isEmpty())
        return QString();
    return IndentedXml(xml, false);
}
