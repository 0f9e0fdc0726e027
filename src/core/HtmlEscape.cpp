/*
 * Escapes outside text for HTML and decides which links may become anchors. Text and Attribute
 * share one replacing loop and differ only in the characters they pass to it as special.
 * IsAllowedLink judges the scheme alone and changes nothing, so an accepted link still has to go
 * through Attribute.
 */
#include "core/HtmlEscape.h"

namespace HtmlEscape {

namespace {

bool isAsciiAlpha(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isSchemeChar(char16_t c)
{
    return isAsciiAlpha(c) || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
}

// The callback returns an entity, or null to keep the character. One pass over the input means the
// "&" of an inserted entity is not escaped again.
template <class Replace> QString escaped(QStringView text, Replace replace)
{
    QString out;
    out.reserve(text.size() + 16);
    for (QChar c : text) {
        if (const char *entity = replace(c.unicode()))
            out += QLatin1String(entity);
        else
            out += c;
    }
    return out;
}

} // namespace

QString Text(QStringView text)
{
    return escaped(text, [](char16_t c) -> const char * {
        switch (c) {
        case u'&':
            return "&amp;";
        case u'<':
            return "&lt;";
        case u'>':
            return "&gt;";
        default:
            return nullptr;
        }
    });
}

QString Attribute(QStringView value)
{
    // "<" and ">" may stay, since only a double quote ends the value; a value in single quotes
    // would need more.
    return escaped(value, [](char16_t c) -> const char * {
        switch (c) {
        case u'&':
            return "&amp;";
        case u'"':
            return "&quot;";
        default:
            return nullptr;
        }
    });
}

bool IsAllowedLink(QStringView link)
{
    // What a browser's address parser sees of the scheme.
    qsizetype begin = 0;
    qsizetype end = link.size();
    while (begin < end && link[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && link[end - 1].unicode() <= 0x20)
        --end;
    // Collects the scheme up to the first colon. A character that no scheme can hold there, such
    // as the slash in "docs/a:b" or a leading digit, makes the link relative and ends the scan.
    QString scheme;
    bool colon = false;
    for (qsizetype i = begin; i < end && !colon; ++i) {
        const char16_t c = link[i].unicode();
        // Skipped because browsers drop them: "java", a tab and "script:" is read as "javascript"
        // and refused.
        if (c == u'\t' || c == u'\n' || c == u'\r')
            continue;
        if (c == u':')
            colon = true;
        else if (scheme.isEmpty() ? isAsciiAlpha(c) : isSchemeChar(c))
            scheme += QChar(c);
        else
            return true; // no scheme: an address relative to the document
    }
    // A single letter is a drive of a Windows path, a file.
    if (!colon || scheme.size() < 2)
        return true;
    for (const char *allowed : {"http", "https", "mailto", "file"}) {
        if (scheme.compare(QLatin1String(allowed), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace HtmlEscape
