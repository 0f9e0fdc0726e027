/*
 * Escapes text for JSON strings and cuts long text; both functions work on their arguments alone
 * and keep no state.
 */
#include "services/ServiceText.h"

QString EscapeJsonString(QStringView text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        switch (u) {
        case u'"':
            out += u"\\\"";
            break;
        case u'\\':
            out += u"\\\\";
            break;
        case u'\n':
            out += u"\\n";
            break;
        case u'\r':
            break;
        default:
            if (u < 0x20)
                out += QStringLiteral("\\u") +
                       QString::number(u, 16).toUpper().rightJustified(4, u'0');
            else
                out += ch;
        }
    }
    return out;
}

QString ShortenText(const QString &text, qsizetype maxLength)
{
    if (text.size() <= maxLength)
        return text;
    return text.left(maxLength) + QStringLiteral("...");
}
