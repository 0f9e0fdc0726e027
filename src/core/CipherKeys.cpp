/*
 * Turns a name into a repeatable key number: the text is folded into 63 bits, and four decimal
 * digits of that number, in a fixed order for each key, form the key.
 */
#include "core/CipherKeys.h"

#include <array>

std::int64_t CipherKeys::FoldTextToNumber(const QString &text)
{
    std::uint64_t h = 1469598103934665603ULL;
    for (QChar c : text) {
        h ^= c.unicode();
        h *= 1099511628211ULL;
    }
    // The shift clears the top bit, so the signed result cannot be negative.
    return static_cast<std::int64_t>(h >> 1);
}

namespace {
// Four digits of the decimal form, picked at fixed 0-based positions.
int pickDigits(std::int64_t number, const std::array<int, 4> &positions, int fallback)
{
    // With positions {2, 6, 1, 4} the number 9876543210 gives 7, 3, 8, 5, so 7385; a picked
    // leading zero makes the key shorter than four digits.
    const QString digits = QString::number(number);
    QString picked;
    for (int p : positions) {
        if (p >= digits.size())
            return fallback;
        picked += digits[p];
    }
    bool ok = false;
    const int value = picked.toInt(&ok);
    return ok ? value : fallback;
}
} // namespace

int CipherKeys::DomainKey(const QString &userDomain)
{
    return pickDigits(FoldTextToNumber(userDomain), {2, 6, 1, 4}, kDomainKeyFallback);
}

int CipherKeys::UserKey(const QString &userName)
{
    return pickDigits(FoldTextToNumber(userName), {3, 0, 5, 2}, kUserKeyFallback);
}
