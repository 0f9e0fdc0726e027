/*
 * Normalises and checks the texts the search compares: case, separators, leading zeros, whole and
 * decimal numbers, the product key and the length inside a type code. The functions keep no state
 * between calls apart from constant patterns and tables made at first use. The replacing functions
 * rest on UpperSimple keeping the length, and the length functions rest on the number checks.
 * TypeCodeExclusions carries deployment values and is asked with upper-case text.
 */
#include "core/SearchText.h"

#include "core/Deployment.h"
#include "core/KV_Str.h"

#include <QRegularExpression>

namespace SearchText {

QString UpperSimple(const QString &text)
{
    QString out(text.size(), Qt::Uninitialized);
    // Mapping unit by unit keeps "ß" as one unit, where QString::toUpper would make "SS" of it.
    // StringReplaceEx depends on this, since it cuts the original text at positions found in the
    // upper-case copy.
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = text[i].toUpper();
    return out;
}

QString KeepLettersAndDigits(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'))
            out += c;
    }
    return out;
}

QString TrimLeadingZeros(const QString &text)
{
    qsizetype i = 0;
    // The loop stops one short of the end, so "0012" gives "12" and "000" gives "0". An empty text
    // comes back empty.
    while (i + 1 < text.size() && text[i] == u'0')
        ++i;
    return text.mid(i);
}

// The patterns are anchored at the very end of the text: "$" alone would also accept a
// final line break.
bool IsWholeNumber(const QString &text)
{
    return ToWholeNumber(text).has_value();
}

std::optional<std::int32_t> ToWholeNumber(const QString &text)
{
    // The pattern refuses the blanks around a number that toInt would accept. toInt in turn
    // refuses what matches but does not fit: "2147483648" gives nothing.
    static const QRegularExpression re(QRegularExpression::anchoredPattern(u"[+-]?[0-9]+"));
    if (!re.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

bool IsDecimalNumber(const QString &text)
{
    // A digit is needed on at least one side of the point: "5.", ".5" and "1e3" match, "." does
    // not.
    static const QRegularExpression re(QRegularExpression::anchoredPattern(
        u" *[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)? *"));
    return re.match(text).hasMatch();
}

QString StringReplaceList(const QString &s, const QStringList &patterns,
                          const QStringList &replacements)
{
    // Each round works on the result of the one before, so a later pattern also finds text that an
    // earlier replacement put in. The order of the patterns matters.
    QString result = s;
    for (qsizetype i = 0; i < patterns.size(); ++i)
        result = StringReplaceEx(result, patterns[i], replacements.value(i),
                                 rfReplaceAll | rfIgnoreCase);
    return result;
}

QString StringReplaceEx(const QString &s, const QString &oldPattern, const QString &newPattern,
                        int flags)
{
    if (s.isEmpty() || oldPattern.isEmpty())
        return s;
    const bool ignoreCase = flags & rfIgnoreCase;
    const bool all = flags & rfReplaceAll;
    const QString pattern = ignoreCase ? UpperSimple(oldPattern) : oldPattern;
    // A pattern without case (digits, separators) is searched in the text as it is.
    const bool patternHasCase = pattern != oldPattern.toLower();
    const QString haystack = (ignoreCase && patternHasCase) ? UpperSimple(s) : s;

    QList<qsizetype> matches;
    matches.reserve(32);
    qsizetype from = 0;
    for (;;) {
        const qsizetype p = haystack.indexOf(pattern, from, Qt::CaseSensitive);
        if (p < 0)
            break;
        matches.append(p);
        // Going on behind the match keeps matches apart: "aa" is found once in "aaa".
        from = p + pattern.size();
        if (!all)
            break;
    }
    if (matches.isEmpty())
        return s;

    QString out;
    // The exact final length: removing "-" from "a-b-c" reserves 5 + 2 * (0 - 1) = 3.
    out.reserve(s.size() + matches.size() * (newPattern.size() - oldPattern.size()));
    qsizetype last = 0;
    for (qsizetype p : matches) {
        out += QStringView(s).sliced(last, p - last);
        out += newPattern;
        last = p + oldPattern.size();
    }
    out += QStringView(s).sliced(last);
    return out;
}

const QStringList &TypeCodeSeparators()
{
    static const QStringList separators = {QStringLiteral("-"), QStringLiteral("/"),
                                           QStringLiteral(" "), QStringLiteral("."),
                                           QStringLiteral(",")};
    return separators;
}

QString RemoveTypeCodeSeparators(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u != u'-' && u != u'/' && u != u' ' && u != u'.' && u != u',')
            out += c;
    }
    return out;
}

QString RemoveTypeCodeSeparatorsNoSlash(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u != u'-' && u != u' ' && u != u'.' && u != u',')
            out += c;
    }
    return out;
}

int CheckProductKey(const QString &text)
{
    static const QString alphabet = QStringLiteral("0123456789BCDFGHJKLMNPQRSTVWXYZ");
    QString key = text.trimmed();
    for (QChar &c : key) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    }
    if (key.size() != 11)
        return -1;
    qint64 sum = 0;
    // The first ten characters are weighted 1, 2, 4 up to 512 by their index in the alphabet, and
    // the sum modulo 31, the alphabet's length, picks the check character. For "0000000001J" the
    // sum is 1 * 512, 512 % 31 is 16 and alphabet[16] is "J", so the key is accepted. A last
    // character outside the alphabet gives -3, not -2.
    for (int i = 0; i < 10; ++i) {
        const qsizetype index = alphabet.indexOf(key[i]);
        if (index < 0)
            return -2;
        sum += index * (qint64(1) << i);
    }
    return key[10] == alphabet[sum % 31] ? 0 : -3;
}

bool StartsWith(const QString &prefix, const QString &text)
{
    return text.startsWith(prefix, Qt::CaseSensitive);
}

QString GetStrokeFromTypeCode(const QString &typeCode)
{
    // Fields count from 1. A number in field 2 puts the length in field 3; otherwise one more part
    // is expected before it and field 4 is taken, so "ABC-D-32-100" gives "100" too.
    const QString field = IsWholeNumber(KV_Str::GetField(typeCode, u'-', 2))
                              ? KV_Str::GetField(typeCode, u'-', 3)
                              : KV_Str::GetField(typeCode, u'-', 4);
    return IsWholeNumber(field) ? field : QString();
}

QString InsertXLength(const QString &typeCode, const QString &xLength)
{
    if (!IsDecimalNumber(xLength))
        return typeCode;
    // The gap forms are tried in this order and the first one present decides. Four blanks are
    // replaced alone, while the other two forms include their dashes, which therefore have to be
    // put back: "ABC-32- -P" with "100" gives "ABC-32-100-P".
    const QString gap = QStringLiteral("    ");
    if (typeCode.contains(gap))
        return KV_Str::ReplaceAll(typeCode, gap, xLength);
    const QString dashGap = QStringLiteral("- -");
    if (typeCode.contains(dashGap))
        return KV_Str::ReplaceAll(typeCode, dashGap, u'-' + xLength + u'-');
    const QString ellipsisGap = QStringLiteral("-\u2026-");
    if (typeCode.contains(ellipsisGap))
        return KV_Str::ReplaceAll(typeCode, ellipsisGap, u'-' + xLength + u'-');
    if (typeCode.endsWith(u'-') || typeCode.endsWith(u'X'))
        return typeCode + xLength;
    return typeCode;
}

bool TypeCodeExclusions::excludesCompactPass(const QString &upperText) const
{
    // An empty fragment is contained in every text, so without the check an unset value would
    // exclude all entries. The empty prefix below is skipped for the same reason.
    return (!fragment.isEmpty() && upperText.contains(fragment)) || excludesPrefix(upperText);
}

bool TypeCodeExclusions::excludesPrefix(const QString &upperText) const
{
    for (const QString &p : prefixes) {
        if (!p.isEmpty() && upperText.startsWith(p))
            return true;
    }
    return false;
}

TypeCodeExclusions TypeCodeExclusions::FromDeployment()
{
    TypeCodeExclusions e;
    e.fragment = Deployment::value(QStringLiteral("SearchExcludedFragment"), QString());
    e.prefixes = Deployment::value(QStringLiteral("SearchExcludedPrefixes"), QString())
                     .split(u';', Qt::SkipEmptyParts);
    e.templatePrefix = Deployment::value(QStringLiteral("SearchExcludedTemplatePrefix"), QString());
    return e;
}

} // namespace SearchText
