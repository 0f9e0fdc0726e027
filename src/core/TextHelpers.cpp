/*
 * Turns texts into the escaped forms needed in links, HTML, file names and clipboard data, and
 * splits delimited text back into values. The functions keep no state, so their order of calls is
 * free. The URL encoders differ in the unit they escape: UrlEncode works on UTF-16 code units,
 * PercentEncodeUtf8 and UrlEncodeUtf8 on UTF-8 bytes. GetKeyedCommaList finds a line by its key
 * and hands the rest of it to SplitDelimitedText.
 */
#include "core/TextHelpers.h"

#include "platform/HashedStringList.h"

namespace TextHelpers {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// ASCII ranges only, so a letter such as ä does not pass and the URL encoders escape it; a byte of
// 0x80 or more never matches either.
bool isAsciiAlnum(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// The byte must be unsigned: a negative char shifted right would index before kHex. 0xE4 gives
// %E4.
void appendByteEscape(QString &out, unsigned char byte)
{
    out += u'%';
    out += QLatin1Char(kHex[byte >> 4]);
    out += QLatin1Char(kHex[byte & 0x0F]);
}

} // namespace

QString ExpandExeDir(const QString &path, const QString &exeDir)
{
    QString result = path;
    result.replace(QLatin1String("%exedir%"), exeDir, Qt::CaseInsensitive);
    return result;
}

QString MakeValidFileName(const QString &text)
{
    static const QString invalid = QStringLiteral("\\/:*?\"<>|&#$[]");
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (!invalid.contains(c))
            out += c;
    }
    return out;
}

QString EscapeHtml(const QString &text)
{
    QString out;
    // Six units is the longest escape, that of the double quote, so the loop need not reallocate;
    // squeeze gives the surplus back.
    out.reserve(text.size() * 6);
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'\0':
            out.squeeze();
            return out;
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'"':
            out += QLatin1String("&quot;");
            break;
        case u'\'':
            out += QLatin1String("&#39;");
            break;
        default:
            out += c;
        }
    }
    out.squeeze();
    return out;
}

QString UrlEncode(const QString &text)
{
    QString out;
    out.reserve(text.size() * 3);
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        if (isAsciiAlnum(c) || c == u'-' || c == u'.' || c == u'_' || c == u'~') {
            out += qc;
        } else {
            out += u'%';
            // The padding fills up a short value but never cuts a long one: a tab gives %09, the
            // euro sign (U+20AC) %20AC.
            out += QString::number(c, 16).toUpper().rightJustified(2, u'0');
        }
    }
    return out;
}

QString PercentEncodeUtf8(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    QString out;
    out.reserve(utf8.size() * 3);
    for (char b : utf8)
        appendByteEscape(out, static_cast<unsigned char>(b));
    return out;
}

bool IsUrlUnreservedChar(unsigned char byte)
{
    switch (byte) {
    case '!':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '-':
    case '.':
    case '_':
    case '~':
        return true;
    default:
        return isAsciiAlnum(byte);
    }
}

QByteArray UrlEncodeUtf8(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() * 3);
    for (char ch : utf8) {
        const auto b = static_cast<unsigned char>(ch);
        if (IsUrlUnreservedChar(b)) {
            out += ch;
        } else if (b == ' ') {
            // The blank is not in the unreserved set, so it needs its own case before the general
            // escape: "é b" becomes %C3%A9+b.
            out += '+';
        } else {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 0x0F];
        }
    }
    out.squeeze();
    return out;
}

QByteArray BuildCFHtml(const QByteArray &fragment)
{
    static const QByteArray kBodyStart = "<html><head></head><body><!--StartFragment-->";
    static const QByteArray kFragmentEnd = "<!--EndFragment-->";
    static const QByteArray kBodyEnd = "</body></html>";
    // Length of the header written below: five lines of 13, 22, 20, 26 and 24 bytes. All offsets
    // build on it, so a changed header line or digit count needs a new value here.
    constexpr qsizetype kHeaderSize = 105;

    // A fragment of 5 bytes starts at 105 + 45 = 150 and ends at 155; the document ends at 155 +
    // 18 + 14 = 187.
    const qsizetype startFragment = kHeaderSize + kBodyStart.size();
    const qsizetype endFragment = startFragment + fragment.size();
    const qsizetype endHtml = endFragment + kFragmentEnd.size() + kBodyEnd.size();
    const auto ten = [](qsizetype n) { return QByteArray::number(n).rightJustified(10, '0'); };

    QByteArray out;
    out.reserve(endHtml);
    out += "Version:0.9\r\nStartHTML:" + ten(kHeaderSize) + "\r\nEndHTML:" + ten(endHtml) +
           "\r\nStartFragment:" + ten(startFragment) + "\r\nEndFragment:" + ten(endFragment) +
           "\r\n";
    out += kBodyStart;
    out += fragment;
    out += kFragmentEnd;
    out += kBodyEnd;
    return out;
}

namespace {

bool isBlankOrControl(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= 32;
}

// The quoted value at p (which is at the opening quote); p ends after the closing quote.
QString extractQuoted(const QChar *&p, const QChar *end)
{
    QString value;
    ++p;
    while (p < end) {
        if (*p == u'"') {
            if (p + 1 < end && p[1] == u'"') {
                value += u'"';
                p += 2;
                continue;
            }
            ++p;
            return value;
        }
        value += *p++;
    }
    return value;
}

} // namespace

QStringList SplitDelimitedText(QStringView text, QChar delimiter, bool strict)
{
    if (const qsizetype nul = text.indexOf(QChar(u'\0')); nul >= 0)
        text = text.first(nul);
    QStringList values;
    const QChar *p = text.data();
    const QChar *const end = p + text.size();
    auto skipBlanks = [&] {
        if (!strict)
            while (p < end && isBlankOrControl(*p))
                ++p;
    };
    skipBlanks();
    // Each pass reads one value, then at most one delimiter. As comma text, a, "b ""c""", gives
    // three values: a, b "c" and an empty one for the final comma.
    while (p < end) {
        if (*p == u'"') {
            values.append(extractQuoted(p, end));
        } else {
            const QChar *start = p;
            while (p < end && (strict || p->unicode() > 32) && *p != delimiter)
                ++p;
            values.append(QString(start, p - start));
        }
        skipBlanks();
        if (p < end && *p == delimiter) {
            if (p + 1 == end)
                values.append(QString());
            ++p;
            skipBlanks();
        }
    }
    return values;
}

QStringList GetKeyedCommaList(const THashedStringList &lines, const QString &key)
{
    // The semicolon belongs to the prefix so that the key AB does not match a line beginning with
    // ABC;.
    const QString prefix = key + u';';
    for (int i = 0; i < lines.Count(); ++i) {
        const QStringView line = lines.View(i);
        if (line.startsWith(prefix))
            return SplitDelimitedText(line.sliced(line.indexOf(u';') + 1), u',', false);
    }
    return {};
}

} // namespace TextHelpers
