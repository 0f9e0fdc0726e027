/*
 * Turns a key file's bytes into typed sections and back. Parse decodes the whole text, then goes
 * line by line with a current section that bracket lines switch and value lines fill; the first
 * bad line ends it with an error. Serialise writes the same form, and unescape undoes its escapes.
 * Lines are trimmed and split while still escaped, so that an escaped "=" or edge blank stays part
 * of its name.
 */
#include "platform/RegistryFormat.h"

#include <QStringDecoder>

namespace RegistryFormat {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Works on escaped text: a blank written as \s is still a backslash and a letter here, and so
// survives.
QStringView trimBlanks(QStringView s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isBlank(s[begin]))
        ++begin;
    while (end > begin && isBlank(s[end - 1]))
        --end;
    return s.sliced(begin, end - begin);
}

// Names escape what would end them or make their line something else: "=", brackets, a
// leading comment character; both escape control characters and a blank at an edge, which
// the reader would trim.
QString escape(const QString &s, bool isName)
{
    QString out;
    out.reserve(s.size() + 8);
    const qsizetype last = s.size() - 1;
    for (qsizetype i = 0; i <= last; ++i) {
        const QChar c = s[i];
        switch (c.unicode()) {
        case u'\\':
            out += QLatin1String("\\\\");
            continue;
        case u'\n':
            out += QLatin1String("\\n");
            continue;
        case u'\r':
            out += QLatin1String("\\r");
            continue;
        case u'\t':
            out += QLatin1String("\\t");
            continue;
        case 0:
            out += QLatin1String("\\0");
            continue;
        default:
            break;
        }
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else if (c == u' ' && (i == last || (isName && i == 0))) {
            // A text's leading blank can stay as it is because "sz:" comes before it; only its
            // last one is at the edge of the line.
            out += QLatin1String("\\s");
        } else if (isName &&
                   (c == u'=' || c == u'[' || c == u']' || (i == 0 && (c == u';' || c == u'#')))) {
            out += u'\\';
            out += c;
        } else {
            out += c;
        }
    }
    return out;
}

// The inverse of escape, reading left to right so that a doubled backslash is used up as one pair:
// \\n gives a backslash and an n, not a line break.
QString unescape(QStringView s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] != u'\\' || i + 1 >= s.size()) {
            out += s[i];
            continue;
        }
        const QChar n = s[++i];
        switch (n.unicode()) {
        case u'n':
            out += u'\n';
            break;
        case u'r':
            out += u'\r';
            break;
        case u't':
            out += u'\t';
            break;
        case u'0':
            out += QChar(0);
            break;
        case u's':
            out += u' ';
            break;
        case u'u': {
            bool ok = false;
            // i stands on the u, so the digits must lie at i + 1 to i + 4. When they are missing
            // or not hex, the u alone is kept and reading goes on after it.
            const ushort code = i + 4 < s.size() ? s.sliced(i + 1, 4).toUShort(&ok, 16) : 0;
            if (ok) {
                out += QChar(code);
                i += 4;
            } else {
                out += n;
            }
            break;
        }
        default:
            out += n;
        }
    }
    return out;
}

// Position of the first "=" that is not escaped, or -1.
qsizetype nameEnd(QStringView line)
{
    // Skipping the character after each backslash steps over escaped pairs: a\=b=sz:c gives 4, not
    // 2.
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'\\')
            ++i;
        else if (line[i] == u'=')
            return i;
    }
    return -1;
}

// Needed beside QByteArray::fromHex, which skips characters that are not hex instead of failing.
// An odd count is refused, as a byte takes two digits; an empty text passes and gives no bytes.
bool isHex(QStringView s)
{
    if (s.size() % 2 != 0)
        return false;
    for (QChar c : s) {
        if (!c.isDigit() && !(c >= u'a' && c <= u'f') && !(c >= u'A' && c <= u'F'))
            return false;
    }
    return true;
}

// A section that appears twice continues the first one. Adding one may move the list's elements,
// so pointers taken earlier must not be used after the call.
Section &sectionNamed(QList<Section> &sections, const QString &name)
{
    for (Section &s : sections) {
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return s;
    }
    sections.append(Section{name, {}});
    return sections.last();
}

// For a repeated name the last value wins, at the place and in the spelling of the first: Foo=1
// then foo=2 leaves Foo with 2.
void put(Section &section, Value value)
{
    for (Value &v : section.values) {
        if (v.name.compare(value.name, Qt::CaseInsensitive) == 0) {
            value.name = v.name;
            v = std::move(value);
            return;
        }
    }
    section.values.append(std::move(value));
}

// The value of one "name=..." line; false when its typed part does not read.
bool parseValue(QStringView rest, Value &v)
{
    if (rest.startsWith(u"sz:")) {
        v.type = RegDataType::String;
        v.text = unescape(rest.sliced(3));
        return true;
    }
    if (rest.startsWith(u"dword:")) {
        bool ok = false;
        v.integer = trimBlanks(rest.sliced(6)).toInt(&ok, 10);
        v.type = RegDataType::Integer;
        return ok;
    }
    if (rest.startsWith(u"binary:")) {
        const QStringView hex = trimBlanks(rest.sliced(7));
        v.type = RegDataType::Binary;
        v.bytes = QByteArray::fromHex(hex.toLatin1());
        return isHex(hex);
    }
    // Written by hand: a text, read by the reader's rules of the type asked for.
    v.type = RegDataType::String;
    // Not unescaped, so a hand-written path such as C:\new keeps its backslash; Serialise later
    // writes it as sz:C:\\new.
    v.text = rest.toString();
    return true;
}

} // namespace

Parsed Parse(const QByteArray &bytes)
{
    Parsed result;
    result.sections.append(Section{QString(), {}});
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    if (decoder.hasError()) {
        result.error = QStringLiteral("the file is not UTF-8 text");
        return result;
    }
    if (text.contains(QChar(0))) {
        result.error = QStringLiteral("the file holds NUL characters");
        return result;
    }
    Section *current = &result.sections.first();
    int lineNumber = 0;
    for (QStringView line : QStringView(text).split(u'\n')) {
        ++lineNumber;
        if (line.endsWith(u'\r'))
            line.chop(1);
        line = trimBlanks(line);
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        const qsizetype eq = nameEnd(line);
        // An unescaped "=" makes even a line in brackets a value, which is why escape protects "="
        // in section names.
        if (eq < 0 && line.startsWith(u'[') && line.endsWith(u']')) {
            current = &sectionNamed(result.sections, unescape(line.sliced(1, line.size() - 2)));
            continue;
        }
        Value v;
        if (eq < 0 || !parseValue(trimBlanks(line.sliced(eq + 1)), v)) {
            result.error = QStringLiteral("line %1 is not a settings value").arg(lineNumber);
            return result;
        }
        v.name = unescape(trimBlanks(line.first(eq)));
        put(*current, std::move(v));
    }
    return result;
}

QByteArray Serialise(const QList<Section> &sections)
{
    QString out = QStringLiteral("; Pardex settings store: name=type:value, one value a line\n");
    for (qsizetype i = 0; i < sections.size(); ++i) {
        const Section &s = sections[i];
        // No bracket line for the first section: Parse starts with the key itself as the current
        // one.
        if (i > 0)
            out += u'[' + escape(s.name, true) + QStringLiteral("]\n");
        for (const Value &v : s.values) {
            out += escape(v.name, true) + u'=';
            switch (v.type) {
            case RegDataType::String:
                out += QStringLiteral("sz:") + escape(v.text, false);
                break;
            case RegDataType::Integer:
                out += QStringLiteral("dword:") + QString::number(v.integer);
                break;
            case RegDataType::Binary:
            case RegDataType::Unknown:
                out += QStringLiteral("binary:") + QString::fromLatin1(v.bytes.toHex());
                break;
            }
            out += u'\n';
        }
    }
    return out.toUtf8();
}

} // namespace RegistryFormat
