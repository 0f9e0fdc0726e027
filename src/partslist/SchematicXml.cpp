/*
 * Writes a parts list as an XML text. ListDocument turns the rows into a document of items with
 * fixed attributes, optional attributes and attrib entries; Lines renders that as text lines, and
 * File encodes them as UTF-8 with a byte order mark. Values stay unescaped in the document and
 * pass through EscapeValue only while being rendered, so escaping them earlier would do it twice.
 */
#include "partslist/SchematicXml.h"

#include "core/KV_Str.h"
#include "partslist/TextLines.h"
#include "platform/IniFile.h"

namespace SchematicXml {

namespace {

QString attribute(const TAttribute &a, bool gt)
{
    return u' ' + a.Name + QStringLiteral("=\"") + EscapeValue(a.Value, gt) + u'"' +
           (a.BlankAfter ? QStringLiteral(" ") : QString());
}

} // namespace

QString EscapeValue(QStringView text, bool escapeGreaterThan)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        switch (c) {
        case u'"':
            out += u"&quot;";
            continue;
        case u'&':
            out += u"&amp;";
            continue;
        case u'<':
            out += u"&lt;";
            continue;
        case u'>':
            out += escapeGreaterThan ? QStringLiteral("&gt;") : QStringLiteral(">");
            continue;
        case u'\t':
            // Tab and line breaks are written as character references because an XML parser turns
            // the bare characters in an attribute value into blanks.
            out += u"&#9;";
            continue;
        case u'\n':
            out += u"&#10;";
            continue;
        case u'\r':
            out += u"&#13;";
            continue;
        default:
            break;
        }
        // XML 1.0 does not allow these characters even as references, so they are dropped.
        if (c < 0x20 || c == 0xFFFE || c == 0xFFFF)
            continue;
        // A complete surrogate pair is copied and the index moved past its second half. A lone
        // half is no character and is dropped here or by the test below.
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                out += text[i];
                out += text[++i];
            }
            continue;
        }
        if (QChar::isLowSurrogate(c))
            continue;
        out += QChar(c);
    }
    return out;
}

QStringList Lines(const TDocument &document)
{
    const bool gt = document.EscapeGreaterThan;
    QStringList lines;
    lines << QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    QString start = QStringLiteral("<parts-list creator=\"Pardex\"");
    if (document.ListName)
        start += QStringLiteral(" name=\"") + EscapeValue(*document.ListName, gt) + u'"';
    lines << start + u'>';
    for (const TItem &item : document.Items) {
        QString tag = QStringLiteral("<item");
        for (const TAttribute &a : item.Fixed)
            tag += attribute(a, gt);
        // This blank is written even without optional attributes, so such a tag ends in " >"; with
        // them it adds to the blank each attribute starts with.
        tag += u' ';
        for (const TAttribute &a : item.Optional)
            tag += attribute(a, gt);
        lines << tag + u'>';
        for (const TAttrib &a : item.Attribs)
            lines << QStringLiteral("<attrib name=\"") + EscapeValue(a.Name, gt) +
                         QStringLiteral("\" value=\"") + EscapeValue(a.Value, gt) +
                         QStringLiteral("\"/>");
        lines << QStringLiteral("</item>");
    }
    lines << QStringLiteral("</parts-list>");
    return lines;
}

QByteArray File(const TDocument &document)
{
    return TextLines::Utf8WithBom(Lines(document));
}

// The stroke is the third dash-separated part of ID1, as a plain number: "AB-12-0050" gives "50".
// If that part is no whole number, there is no stroke.
std::optional<QString> XStroke(const QString &id1)
{
    int value = 0;
    if (!TryStrToInt(KV_Str::GetField(id1, u'-', 3), value))
        return std::nullopt;
    return QString::number(value);
}

TDocument ListDocument(const QString &listName, const std::vector<TPartsListRow> &rows,
                       const TListColumns &columns)
{
    TDocument document;
    document.ListName = listName;
    document.Items.reserve(rows.size());
    for (const TPartsListRow &row : rows) {
        TItem item;
        // These three are written even when empty, while the optional ones below are left out.
        item.Fixed = {{QStringLiteral("quantity"), row.Caption},
                      {QStringLiteral("part-no"), row.SubItems[SubItem::PartNo]},
                      {QStringLiteral("type"), row.SubItems[SubItem::Type]}};
        const QString &id1 = row.SubItems[SubItem::ID1];
        if (const std::optional<QString> stroke = XStroke(id1))
            item.Optional.push_back({QStringLiteral("x-stroke"), *stroke});
        if (!id1.isEmpty())
            item.Optional.push_back({QStringLiteral("id1"), id1});
        if (const QString &id2 = row.SubItems[SubItem::ID2]; !id2.isEmpty())
            item.Optional.push_back({QStringLiteral("id2"), id2});
        if (const QString &cust = row.SubItems[SubItem::CustPartNo]; !cust.isEmpty())
            item.Optional.push_back({QStringLiteral("cust-part-no"), cust});
        // The remarks entry is written for every row, also when empty; information columns follow
        // only if loaded.
        item.Attribs.push_back({columns.Remarks, row.SubItems[SubItem::Remarks]});
        for (size_t k = 1; k <= 9; ++k) {
            if (columns.InfoLoaded[k])
                item.Attribs.push_back(
                    {columns.InfoCaptions[k],
                     row.SubItems[static_cast<size_t>(SubItem::AddInfo(static_cast<int>(k)))]});
        }
        document.Items.push_back(std::move(item));
    }
    return document;
}

} // namespace SchematicXml
