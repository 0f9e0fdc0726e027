#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// The scrambling of customer files: a 16-bit running-key byte cipher followed by a 6-bit text
// encoding over an alphabet of the program's own. Writer and readers of scrambled files must
// use the same values; they are fixed here and nowhere else.
namespace CustomerCipher {

// The running key's step: k := ((k + c) * kMultiplier + kIncrement) mod 65536, c being the
// cipher byte.
constexpr std::uint16_t kMultiplier = 0xA3C5;
constexpr std::uint16_t kIncrement = 0x3B69;
// The 64 characters of scrambled text, value 0 first. None of them is special to an ini file
// or to the ";"-separated lines of the customer files.
constexpr char kAlphabet[] = "IbhXJ531kQUiM4Sfv_p2OP8DjRm7adZnVFutNrqgKyw0sToGCz9HxB6EAlWe-cLY";
// The base keys of the files scrambled for the maker's internal users and for everybody
// (defaults of the deployment values ScrambleKeyInternal and ScrambleKeyEverybody).
constexpr std::uint16_t kInternalKey = 0x5A17;
constexpr std::uint16_t kEverybodyKey = 0x2C4D;

// The cipher; the result has the length of the text.
QByteArray RunningKeyEncrypt(const QByteArray &plain, std::uint16_t key);
QByteArray RunningKeyDecrypt(const QByteArray &cipher, std::uint16_t key);

// One group: 1 to 3 bytes give 2 to 4 characters, lowest six bits first.
QByteArray Encode6BitGroup(const unsigned char *bytes, int count);
// One group: 2 to 4 characters give 1 to 3 bytes; a single character gives none. A character
// outside the alphabet counts as value 0.
QByteArray Decode6BitGroup(const char *chars, int count);
QByteArray Encode6BitText(const QByteArray &bytes);
QByteArray Decode6BitText(const QByteArray &text);

// RunningKeyEncrypt, then Encode6BitText; DecryptText the other way round.
QByteArray EncryptText(const QByteArray &plain, std::uint16_t key);
QByteArray DecryptText(const QByteArray &scrambled, std::uint16_t key);
// The same for texts: the plain text goes through the 8-bit code page (characters it cannot
// hold become "?"), scrambled text is the alphabet's characters.
QString EncryptText(const QString &plain, std::uint16_t key);
QString DecryptText(const QString &scrambled, std::uint16_t key);

// The per-entry key offset: |n - digital root of |n||.
std::int64_t DigitalRootDistance(std::int64_t n);
// A base key plus an entry's offset, modulo 65536.
std::uint16_t EntryKey(std::uint16_t base, std::int64_t n);

// 1-based position of the first occurrence of the character at or after the start; 0 for an
// empty text, a start below 1 or past the end, or no occurrence.
int CharPosEx(QChar c, const QString &text, int start);

} // namespace CustomerCipher
