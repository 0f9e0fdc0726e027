#include "platform/NaturalCompare.h"

#include <algorithm>

namespace {
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Compares the digit runs starting at a[i] and b[j] by value and moves both indexes past
// them. Long runs compare without overflow: leading zeros off, then length, then digits.
int compareNumber(QStringView a, qsizetype &i, QStringView b, qsizetype &j)
{
    while (i < a.size() && a[i] == u'0' && i + 1 < a.size() && isDigit(a[i + 1]))
        ++i;
    while (j < b.size() && b[j] == u'0' && j + 1 < b.size() && isDigit(b[j + 1]))
        ++j;
    qsizetype endA = i;
    while (endA < a.size() && isDigit(a[endA]))
        ++endA;
    qsizetype endB = j;
    while (endB < b.size() && isDigit(b[endB]))
        ++endB;
    int result = 0;
    if (endA - i != endB - j) {
        result = endA - i < endB - j ? -1 : 1;
    } else {
        for (qsizetype k = 0; k < endA - i && result == 0; ++k) {
            if (a[i + k] != b[j + k])
                result = a[i + k] < b[j + k] ? -1 : 1;
        }
    }
    i = endA;
    j = endB;
    return result;
}
} // namespace

int CompareNatural(QStringView a, QStringView b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const bool digitA = isDigit(a[i]);
        const bool digitB = isDigit(b[j]);
        if (digitA && digitB) {
            if (const int r = compareNumber(a, i, b, j))
                return r;
            continue;
        }
        if (digitA != digitB)
            return digitA ? -1 : 1;
        const char16_t ca = a[i].toCaseFolded().unicode();
        const char16_t cb = b[j].toCaseFolded().unicode();
        if (ca != cb)
            return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

void AppendNaturalSortKey(QStringView text, std::u32string &key)
{
    // A digit run becomes its length (below any other character), then its digits; other
    // characters their case-folded code unit above that.
    constexpr char32_t kRunBase = 0x100;
    constexpr char32_t kCharBase = 0x10000;
    qsizetype i = 0;
    while (i < text.size()) {
        if (!isDigit(text[i])) {
            key.push_back(kCharBase + text[i].toCaseFolded().unicode());
            ++i;
            continue;
        }
        while (text[i] == u'0' && i + 1 < text.size() && isDigit(text[i + 1]))
            ++i;
        qsizetype end = i;
        while (end < text.size() && isDigit(text[end]))
            ++end;
        const qsizetype length = std::min<qsizetype>(end - i, kCharBase - kRunBase - 1);
        key.push_back(kRunBase + static_cast<char32_t>(length));
        for (; i < end; ++i)
            key.push_back(text[i].unicode());
    }
}
