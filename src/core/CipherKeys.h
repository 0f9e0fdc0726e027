#pragma once

#include <QString>
#include <cstdint>

// The two key numbers of the customer-file text cipher: four-digit numbers folded from the
// user-domain name and from the user name. The same functions must be used wherever files
// are scrambled for a user and where they are read.
namespace CipherKeys {
// Folds a text into a whole number from its character codes (never negative).
std::int64_t FoldTextToNumber(const QString &text);
int DomainKey(const QString &userDomain);
int UserKey(const QString &userName);
// Fallbacks when the folded number has too few digits.
constexpr int kDomainKeyFallback = 4711;
constexpr int kUserKeyFallback = 2718;
} // namespace CipherKeys
