#include "productinfo/CustomerCipher.h"

#include <QRandomGenerator>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using namespace CustomerCipher;

const std::uint16_t kKeys[] = {0, 1, 0x00FF, 0x7FFF, 0x8000, 0xFFFF, kInternalKey, kEverybodyKey};

TEST(CustomerCipher, EveryByteValueComesBack)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    for (std::uint16_t key : kKeys) {
        const QByteArray scrambled = EncryptText(all, key);
        EXPECT_EQ(DecryptText(scrambled, key), all) << key;
        // Scrambled text is the alphabet's characters only.
        for (char c : scrambled)
            EXPECT_NE(std::strchr(kAlphabet, c), nullptr) << key;
        // Each byte on its own too (a last group of one byte).
        for (int b = 0; b < 256; ++b) {
            const QByteArray one(1, static_cast<char>(b));
            EXPECT_EQ(DecryptText(EncryptText(one, key), key), one) << key << " " << b;
        }
    }
}

TEST(CustomerCipher, RandomTextsComeBack)
{
    QRandomGenerator random(4711);
    for (int run = 0; run < 300; ++run) {
        const auto key = static_cast<std::uint16_t>(random.bounded(65536));
        QByteArray text(random.bounded(400), Qt::Uninitialized);
        for (char &c : text)
            c = static_cast<char>(random.bounded(256));
        EXPECT_EQ(DecryptText(EncryptText(text, key), key), text) << run;
        // The cipher alone keeps the length.
        EXPECT_EQ(RunningKeyEncrypt(text, key).size(), text.size());
    }
    // Texts in the 8-bit code page.
    const QString plain = QStringLiteral("Ventil 5/2 \u00E9t\u00E9 \u00B5m; 20\u20AC");
    EXPECT_EQ(DecryptText(EncryptText(plain, 0x1234), 0x1234), plain);
}

TEST(CustomerCipher, ScrambledLength)
{
    // 3 bytes become 4 characters; a last group of 1 or 2 bytes becomes 2 or 3.
    const struct
    {
        int bytes, chars;
    } cases[] = {{0, 0}, {1, 2}, {2, 3}, {3, 4}, {4, 6}, {5, 7}, {6, 8}, {7, 10}};
    for (const auto &c : cases)
        EXPECT_EQ(EncryptText(QByteArray(c.bytes, 'x'), 99).size(), c.chars) << c.bytes;
    // A last group of a single character gives no byte; unknown characters count as 0.
    EXPECT_EQ(Decode6BitText("IbhXJ").size(), 3);
    EXPECT_EQ(Decode6BitText("##").size(), 1);
}

// Files scrambled once must stay readable: the cipher's values are part of the file format.
TEST(CustomerCipher, KnownScrambledText)
{
    const QByteArray scrambled = EncryptText(QByteArray("Valve 24V"), 0x5A17);
    EXPECT_EQ(scrambled, QByteArray("MIKAuRJmoRGA"));
    EXPECT_EQ(DecryptText(scrambled, 0x5A17), QByteArray("Valve 24V"));
}

TEST(CustomerCipher, EntryOffset)
{
    const struct
    {
        std::int64_t n, offset;
    } cases[] = {{0, 0}, {9, 0}, {10, 9}, {12345, 12339}, {99999999, 99999990}, {-5, 10}};
    for (const auto &c : cases)
        EXPECT_EQ(DigitalRootDistance(c.n), c.offset) << c.n;
    // The key wraps past 65535.
    EXPECT_EQ(EntryKey(65530, 12345), (65530 + 12339) % 65536);
    EXPECT_EQ(EntryKey(0xFFFF, 10), 8);
}

TEST(CustomerCipher, CharPosEx)
{
    const struct
    {
        const char *text;
        int start, pos;
    } cases[] = {{"a=b=c", 1, 2}, {"a=b=c", 2, 2}, {"a=b=c", 3, 4}, {"a=b=c", 5, 0},
                 {"a=b=c", 6, 0}, {"a=b=c", 0, 0}, {"", 1, 0},      {"abc", 1, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(CharPosEx(u'=', QString::fromLatin1(c.text), c.start), c.pos)
            << c.text << " " << c.start;
}

} // namespace
