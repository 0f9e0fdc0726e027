/*
 * Turns text into an enciphered Base64 string and back under a pass phrase. Encrypting goes from
 * text to UTF-16LE bytes, through the cipher run and then to Base64; decrypting takes the same
 * steps in reverse. Both directions share one cipher routine, which derives the key and fetches
 * the cipher anew for each call. Failures leave as EAesError.
 */
#include "core/AES128.h"

#include "core/Deployment.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>

namespace {

constexpr int kBlockSize = 16;
constexpr int kKeySize = 16;

// Zeroes a buffer that held key or plain bytes before it is released.
struct Wiped
{
    QByteArray bytes;
    ~Wiped()
    {
        // data() detaches a shared buffer, so the wipe reaches the held bytes only while no other
        // QByteArray shares them.
        if (!bytes.isEmpty())
            OPENSSL_cleanse(bytes.data(), static_cast<size_t>(bytes.size()));
    }
};

struct CtxFree
{
    void operator()(EVP_CIPHER_CTX *ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

// Adds the oldest queued library error to the message, then empties the queue so that a later
// failure does not report leftovers.
[[noreturn]] void raise(const char *what)
{
    QString message = QString::fromLatin1(what);
    if (const unsigned long code = ERR_get_error()) {
        char reason[256];
        ERR_error_string_n(code, reason, sizeof reason);
        message += QStringLiteral(": ") + QString::fromLatin1(reason);
    }
    ERR_clear_error();
    throw AES128::EAesError(message);
}

QByteArray toUtf16Le(const QString &text)
{
    QByteArray bytes;
    // Two bytes per code unit, reserved up front: growing would release an older buffer with plain
    // bytes in it unwiped.
    bytes.reserve(text.size() * 2);
    for (const QChar c : text) {
        // Low byte first: U+20AC becomes AC 20.
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

// Expects an even count; an odd last byte would be dropped, so DecryptString checks before
// calling.
QString fromUtf16Le(const QByteArray &bytes)
{
    QString text(bytes.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Unsigned, since a negative char would sign-extend and overwrite the high byte in the OR
        // below.
        const auto lo = static_cast<unsigned char>(bytes[2 * i]);
        const auto hi = static_cast<unsigned char>(bytes[2 * i + 1]);
        text[i] = QChar(static_cast<char16_t>(lo | (hi << 8)));
    }
    return text;
}

const unsigned char kZeroIv[kBlockSize] = {};

// One run of the cipher over the whole input, padding included.
QByteArray runCipher(const QByteArray &input, const QString &passPhrase, bool encrypt)
{
    // Errors left by earlier library calls on this thread would otherwise be reported as this
    // run's.
    ERR_clear_error();
    const AES128::AesProvider cipher = AES128::AcquireAesProvider();
    const Wiped key{AES128::DeriveAesKey(passPhrase)};
    const CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        raise("Cannot create the cipher context");
    const auto *keyBytes = reinterpret_cast<const unsigned char *>(key.bytes.constData());
    if (EVP_CipherInit_ex2(ctx.get(), cipher.get(), keyBytes, kZeroIv, encrypt ? 1 : 0, nullptr) !=
        1)
        raise("Cannot set up the cipher");

    // Padding adds 1 to 16 bytes, hence the spare block: 5 letters are 10 bytes and give 16, while
    // 8 letters are 16 bytes and give 32.
    Wiped out{QByteArray(input.size() + kBlockSize, Qt::Uninitialized)};
    auto *outBytes = reinterpret_cast<unsigned char *>(out.bytes.data());
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), outBytes, &written,
                         reinterpret_cast<const unsigned char *>(input.constData()),
                         static_cast<int>(input.size())) != 1)
        raise(encrypt ? "Encryption failed" : "Decryption failed");
    int last = 0;
    // Writes the padded last block when encrypting. When decrypting it checks and strips the
    // padding, and fails if the input was not whole blocks.
    if (EVP_CipherFinal_ex(ctx.get(), outBytes + written, &last) != 1)
        raise(encrypt ? "Encryption failed" : "Decryption failed");
    return out.bytes.left(written + last);
}

} // namespace

// Defined here because the header only forward-declares the cipher type.
void AES128::AesProviderFree::operator()(evp_cipher_st *cipher) const
{
    EVP_CIPHER_free(cipher);
}

QString AES128::Base64EncodeBytes(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

QByteArray AES128::Base64DecodeBytes(const QString &text)
{
    // Without the abort option the decoder would skip invalid characters and return altered bytes.
    auto decoded =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // toLatin1 turns characters above U+00FF into "?", which the decoder rejects.
    if (!decoded)
        throw EAesError(QStringLiteral("The text is not valid Base64"));
    return std::move(*decoded);
}

AES128::AesProvider AES128::AcquireAesProvider()
{
    AesProvider cipher(EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr));
    if (!cipher)
        raise("AES-128-CBC is not available");
    return cipher;
}

QByteArray AES128::DeriveAesKey(const QString &passPhrase)
{
    const Wiped phrase{toUtf16Le(passPhrase)};
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(phrase.bytes.constData(), static_cast<size_t>(phrase.bytes.size()), digest,
                   &length, EVP_sha256(), nullptr) != 1)
        raise("SHA-256 failed");
    // SHA-256 gives 32 bytes; the first 16 are copied out before the array is wiped.
    QByteArray key(reinterpret_cast<const char *>(digest), kKeySize);
    OPENSSL_cleanse(digest, sizeof digest);
    return key;
}

QString AES128::EncryptString(const QString &text, const QString &passPhrase)
{
    // The cipher would turn even an empty text into a full block of padding, so empty stays empty
    // in both directions.
    if (text.isEmpty())
        return {};
    const Wiped plain{toUtf16Le(text)};
    return Base64EncodeBytes(runCipher(plain.bytes, passPhrase, true));
}

QString AES128::DecryptString(const QString &base64Text, const QString &passPhrase)
{
    if (base64Text.isEmpty())
        return {};
    const Wiped plain{runCipher(Base64DecodeBytes(base64Text), passPhrase, false)};
    // Whole UTF-16 code units or it was never a text of ours.
    if (plain.bytes.size() % 2 != 0)
        throw EAesError(QStringLiteral("Decryption failed: the result is not a text"));
    return fromUtf16Le(plain.bytes);
}

// The key follows from this value, so changing it leaves tokens already stored unreadable.
QString AES128::TokenPassPhrase()
{
    // The real value is deployment data; this placeholder only keeps the program usable.
    return Deployment::value(QStringLiteral("TokenPassPhrase"), QStringLiteral("Pdx-Token"));
}
