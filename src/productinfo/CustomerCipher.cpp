/*
 * Turns bytes into scrambled text and back in two layers: bytes are XORed with the high half of a
 * 16-bit running key, then packed three at a time into four alphabet characters. Both directions
 * advance the key through the same step, so they stay in lockstep when started with the same key.
 * The QString overloads put the code page conversion around the byte versions, and the
 * digital-root functions derive start keys for numbered entries. No state is kept between calls.
 */
#include "productinfo/CustomerCipher.h"

#include "platform/Windows1252.h"

#include <array>
#include <cstdlib>

namespace CustomerCipher {

// The array's size includes the terminating null, hence 65.
static_assert(sizeof(kAlphabet) == 65, "the alphabet has 64 characters");

namespace {

// Character to 6-bit value for each of the 256 byte values.
constexpr std::array<unsigned char, 256> reverseTable()
{
    // Zero-filled first, so a byte outside the alphabet decodes like "I", the character of value
    // 0.
    std::array<unsigned char, 256> t{};
    for (int v = 0; v < 64; ++v)
        t[static_cast<unsigned char>(kAlphabet[v])] = static_cast<unsigned char>(v);
    return t;
}
constexpr std::array<unsigned char, 256> kReverse = reverseTable();

// A repeated character would keep only its later value in kReverse, and text written with the
// earlier one would decode wrongly.
constexpr bool alphabetIsUnique()
{
    for (int i = 0; i < 64; ++i) {
        for (int j = i + 1; j < 64; ++j) {
            if (kAlphabet[i] == kAlphabet[j])
                return false;
        }
    }
    return true;
}
static_assert(alphabetIsUnique(), "every character of the alphabet stands once");

std::uint16_t step(std::uint16_t key, unsigned char cipherByte)
{
    // The sum is widened to unsigned 32 bits because (65535 + 255) * 41925 = 2758245750 exceeds a
    // signed int; the outer cast then reduces modulo 65536.
    return static_cast<std::uint16_t>((static_cast<std::uint32_t>(key) + cipherByte) * kMultiplier +
                                      kIncrement);
}

} // namespace

QByteArray RunningKeyEncrypt(const QByteArray &plain, std::uint16_t key)
{
    QByteArray out(plain.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const auto c =
            static_cast<unsigned char>(static_cast<unsigned char>(plain[i]) ^ (key >> 8));
        out[i] = static_cast<char>(c);
        key = step(key, c);
    }
    return out;
}

QByteArray RunningKeyDecrypt(const QByteArray &cipher, std::uint16_t key)
{
    QByteArray out(cipher.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < cipher.size(); ++i) {
        const auto c = static_cast<unsigned char>(cipher[i]);
        out[i] = static_cast<char>(c ^ (key >> 8));
        // The key advances from the cipher byte, not the recovered one, because RunningKeyEncrypt
        // did the same.
        key = step(key, c);
    }
    return out;
}

QByteArray Encode6BitGroup(const unsigned char *bytes, int count)
{
    // The single byte 65 gives v = 65, split into 65 % 64 = 1 and 65 >> 6 = 1, hence "bb".
    std::uint32_t v = 0;
    for (int j = 0; j < count; ++j)
        v |= static_cast<std::uint32_t>(bytes[j]) << (8 * j);
    QByteArray out;
    for (int j = 0; j <= count; ++j)
        out += kAlphabet[(v >> (6 * j)) % 64];
    return out;
}

QByteArray Decode6BitGroup(const char *chars, int count)
{
    std::uint32_t v = 0;
    for (int j = 0; j < count; ++j)
        v |= static_cast<std::uint32_t>(kReverse[static_cast<unsigned char>(chars[j])]) << (6 * j);
    // One byte fewer than characters comes out: "bb" rebuilds v = 65 and gives one byte, and the
    // bits above it are dropped.
    QByteArray out;
    for (int j = 0; j + 1 < count; ++j)
        out += static_cast<char>((v >> (8 * j)) & 0xFF);
    return out;
}

QByteArray Encode6BitText(const QByteArray &bytes)
{
    QByteArray out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    const auto *d = reinterpret_cast<const unsigned char *>(bytes.constData());
    for (qsizetype i = 0; i < bytes.size(); i += 3)
        out += Encode6BitGroup(d + i, static_cast<int>(qMin<qsizetype>(3, bytes.size() - i)));
    return out;
}

QByteArray Decode6BitText(const QByteArray &text)
{
    QByteArray out;
    out.reserve(text.size() / 4 * 3 + 2);
    // Groups are cut purely by position, so an extra or lost character shifts all groups after it.
    for (qsizetype i = 0; i < text.size(); i += 4)
        out += Decode6BitGroup(text.constData() + i,
                               static_cast<int>(qMin<qsizetype>(4, text.size() - i)));
    return out;
}

QByteArray EncryptText(const QByteArray &plain, std::uint16_t key)
{
    return Encode6BitText(RunningKeyEncrypt(plain, key));
}

QByteArray DecryptText(const QByteArray &scrambled, std::uint16_t key)
{
    return RunningKeyDecrypt(Decode6BitText(scrambled), key);
}

QString EncryptText(const QString &plain, std::uint16_t key)
{
    return QString::fromLatin1(EncryptText(Windows1252::encode(plain), key));
}

QString DecryptText(const QString &scrambled, std::uint16_t key)
{
    return Windows1252::decode(DecryptText(Windows1252::encode(scrambled), key));
}

std::int64_t DigitalRootDistance(std::int64_t n)
{
    // The root comes without summing digits: 1234 gives 1 + 1233 % 9 = 1, distance 1233. A
    // negative n uses the root of its absolute value, so -5 gives 5 + 5 = 10.
    const std::int64_t a = n < 0 ? -n : n;
    const std::int64_t root = a == 0 ? 0 : 1 + (a - 1) % 9;
    return n > root ? n - root : root - n;
}

std::uint16_t EntryKey(std::uint16_t base, std::int64_t n)
{
    return static_cast<std::uint16_t>(
        (static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(DigitalRootDistance(n))) %
        65536);
}

int CharPosEx(QChar c, const QString &text, int start)
{
    // Positions are 1-based outside and 0-based inside; indexOf's -1 for no match becomes 0
    // through the final + 1.
    if (text.isEmpty() || start < 1 || start > text.size())
        return 0;
    return static_cast<int>(text.indexOf(c, start - 1)) + 1;
}

} // namespace CustomerCipher
