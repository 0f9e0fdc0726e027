/*
 * Checks the encryption of texts into Base64 tokens from three sides: round trips with the
 * expected cipher length, fixed tokens made by another tool, and inputs that must raise EAesError.
 * The last test replaces the pass phrase through the deployment settings and clears the override
 * again, so that later tests get the default.
 */
#include "core/AES128.h"

#include "core/Deployment.h"

#include <gtest/gtest.h>

using namespace AES128;

namespace {

const QString kPhrase = QStringLiteral("Pdx-Token");

TEST(AES128, RoundTripAndCipherLength)
{
    const QString texts[] = {
        QString(),
        QStringLiteral("A"),
        QStringLiteral("1234567"),  // 14 bytes: one block
        QStringLiteral("12345678"), // 16 bytes: padding adds a whole block
        QString(16, u'x'),
        QString(24, u'y'),
        QStringLiteral("Grüße € 日本 \U0001F600"), // surrogate pair survives
        QString(1000, u'z'),
    };
    for (const QString &text : texts) {
        const QString token = EncryptString(text, kPhrase);
        // A QString has two bytes per UTF-16 unit, and the padding adds 1 to 16 bytes. So 7
        // characters are 14 bytes and give 16, while 8 characters are 16 bytes and give 32. An
        // empty text gives an empty token without any block.
        const qsizetype plainBytes = text.size() * 2;
        const qsizetype cipherBytes = text.isEmpty() ? 0 : (plainBytes / 16 + 1) * 16;
        EXPECT_EQ(Base64DecodeBytes(token).size(), cipherBytes) << text.toStdString();
        EXPECT_EQ(DecryptString(token, kPhrase), text) << text.toStdString();
    }
    EXPECT_EQ(EncryptString("A", kPhrase).size(), 24);
}

// Made with the openssl command line from SHA-256 over the UTF-16LE pass phrase.
TEST(AES128, KnownTokens)
{
    struct Case
    {
        const char *text;
        const char *phrase;
        const char *token;
    };
    const Case cases[] = {
        {"A", "Pdx-Token", "G+fijDk+6cbP5Eq+jOsgVA=="},
        {"eplan-pat-0123456789", "Pdx-Token",
         "hwUfRbE+7S2hc0O0gaaZAzClpt5HJiGmOQ5H/c0VOgAmjg6UZOkUy9HtmzLrFAxx"},
        {"Grüße €", "K9#mQ2!xz", "adycnBvPrHva9Kj8gm0cqQ=="},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(EncryptString(text, c.phrase), c.token) << c.text;
        EXPECT_EQ(DecryptString(c.token, c.phrase), text) << c.text;
    }
}

TEST(AES128, WrongPhraseOrDamagedTokenFails)
{
    const QString good =
        QStringLiteral("hwUfRbE+7S2hc0O0gaaZAzClpt5HJiGmOQ5H/c0VOgAmjg6UZOkUy9HtmzLrFAxx");
    QString lastBlockChanged = good;
    // The swap changes the character whatever it was. Character 50 of the 64 belongs to bytes 36
    // to 38, which lie in the third and last block.
    lastBlockChanged[50] = lastBlockChanged[50] == u'A' ? u'B' : u'A';
    struct Case
    {
        const char *why;
        QString token;
        QString phrase;
    };
    // The token cut to 40 characters holds 30 bytes, which is no whole number of 16-byte blocks.
    const Case cases[] = {
        {"wrong pass phrase", good, "Pdx-Tokem"},
        {"empty pass phrase", good, ""},
        {"last block changed", lastBlockChanged, kPhrase},
        {"cut short", good.left(40), kPhrase},
        {"not Base64", "not*base64!", kPhrase},
        {"not Latin-1", QStringLiteral("G+fijDk+6cbP5Eq+jOsgVä=="), kPhrase},
        {"padding only", "====", kPhrase},
        {"odd plain length", "YmSOujYegxqoKKkp/UqMZg==", kPhrase}, // three raw bytes
    };
    for (const Case &c : cases) {
        try {
            DecryptString(c.token, c.phrase);
            ADD_FAILURE() << c.why << ": no error";
        } catch (const EAesError &e) {
            // The error text may be shown or logged, so it must not contain the pass phrase.
            EXPECT_FALSE(e.Message().contains(kPhrase)) << c.why;
        }
    }
}

TEST(AES128, PassPhraseIsDeploymentSetting)
{
    EXPECT_EQ(TokenPassPhrase().size(), 9);
    Deployment::setOverride("TokenPassPhrase", "Other-999");
    EXPECT_EQ(TokenPassPhrase(), "Other-999");
    Deployment::clearOverrides();
}

} // namespace
