/*
 * Cuts, counts, cleans and compares short strings with plain forward or backward walks, and keeps
 * no state between calls. FetchToken consumes the text it is given, so a caller can repeat it
 * until that text is empty, while GetToken, GetField and CountTokens leave the caller's text as it
 * was. Separators and patterns are compared case-sensitively; EndsWith alone can ignore case.
 */
#include "core/KV_Str.h"

namespace {

bool isWhiteSpace(char16_t c)
{
    if ((c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0)
        return true;
    // Below U+0100 the test above is complete, so the category lookup is left to the characters
    // from there on.
    if (c < 0x100)
        return false;
    switch (QChar::category(c)) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

char16_t upperAscii(char16_t c)
{
    // 'a' (97) becomes 'A' (65); a letter such as U+00E4 stays as it is.
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
}

bool isNameDelimiter(QChar c)
{
    // Windows delimiters of the stored paths, and this system's own.
    return c == u'\\' || c == u':' || c == u'/';
}

} // namespace

QString KV_Str::RemoveWhiteSpace(QStringView text)
{
    // The result is never longer than the text, so one block of that size is enough; truncate cuts
    // off the part that was not written.
    QString result(text.size(), Qt::Uninitialized);
    QChar *out = result.data();
    qsizetype n = 0;
    for (QChar c : text) {
        if (!isWhiteSpace(c.unicode()))
            out[n++] = c;
    }
    result.truncate(n);
    return result;
}

void KV_Str::FetchToken(QString &text, QStringView separator, QString &token)
{
    // An empty separator would be found at position 0 and remove nothing, so a caller's loop would
    // not end; -1 makes the whole text the token.
    const qsizetype p = separator.isEmpty() ? -1 : text.indexOf(separator, 0, Qt::CaseSensitive);
    if (p < 0) {
        token = text;
        text.clear();
        return;
    }
    token = text.left(p);
    text.remove(0, p + separator.size());
}

QString KV_Str::GetToken(QString text, QStringView separator, std::int32_t n)
{
    // FetchToken n times, walked in place: once the text is used up every further token is
    // empty, so the walk ends there whatever n is.
    qsizetype start = 0;
    for (std::int32_t i = 1; i <= n; ++i) {
        if (start >= text.size())
            return QString();
        const qsizetype p =
            separator.isEmpty() ? -1 : text.indexOf(separator, start, Qt::CaseSensitive);
        // The last token has no separator behind it: "a;b" gives "b" for n = 2 and an empty string
        // for n = 3.
        if (p < 0)
            return i == n ? text.mid(start) : QString();
        if (i == n)
            return text.mid(start, p - start);
        start = p + separator.size();
    }
    return QString();
}

QString KV_Str::GetField(QStringView text, QChar separator, std::uint8_t n)
{
    unsigned counter = 1;
    qsizetype fieldStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != separator)
            continue;
        if (counter == n)
            return text.sliced(fieldStart, i - fieldStart).toString();
        ++counter;
        fieldStart = i + 1;
    }
    // The loop closes a field at its separator, so the last field is taken here: in "a,,c" field 2
    // is empty and field 3 is "c".
    if (counter == n)
        return text.sliced(fieldStart).toString();
    return QString();
}

std::int32_t KV_Str::CountTokens(QStringView text, QStringView separator)
{
    if (text.isEmpty())
        return 0;
    std::int32_t count = 1;
    if (separator.isEmpty())
        return count;
    QStringView rest = text;
    for (;;) {
        const qsizetype p = rest.indexOf(separator, 0, Qt::CaseSensitive);
        if (p < 0)
            break;
        rest = rest.sliced(p + separator.size());
        // "a;;b" counts 3, but "a;" counts 1 because nothing is left after its separator.
        if (!rest.isEmpty())
            ++count;
    }
    return count;
}

QString KV_Str::ExtractFileNameWithoutExt(QStringView path)
{
    qsizetype nameStart = 0;
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (isNameDelimiter(path[i])) {
            nameStart = i + 1;
            break;
        }
    }
    QStringView name = path.sliced(nameStart);
    // The dot is searched in the name alone, so a dot in a folder does not cut it:
    // "C:\x.y\a.b.txt" gives "a.b".
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0)
        name = name.left(dot);
    return name.toString();
}

QString KV_Str::ReplaceAll(QString text, QStringView pattern, QStringView replacement)
{
    if (pattern.isEmpty())
        return text;
    qsizetype from = 0;
    for (;;) {
        const qsizetype p = text.indexOf(pattern, from, Qt::CaseSensitive);
        if (p < 0)
            break;
        text.replace(p, pattern.size(), replacement.toString());
        // Going on behind the inserted text lets "a" be replaced by "aa" without looping forever.
        from = p + replacement.size();
    }
    return text;
}

bool KV_Str::EndsWith(QStringView text, QStringView suffix, bool ignoreCase)
{
    if (suffix.size() > text.size())
        return false;
    // The length check above keeps this start from going negative; an empty suffix matches every
    // text.
    const QStringView tail = text.sliced(text.size() - suffix.size());
    for (qsizetype i = 0; i < suffix.size(); ++i) {
        char16_t a = tail[i].unicode();
        char16_t b = suffix[i].unicode();
        if (ignoreCase) {
            a = upperAscii(a);
            b = upperAscii(b);
        }
        if (a != b)
            return false;
    }
    return true;
}
