#pragma once

#include "platform/Exceptions.h"

#include <QByteArray>
#include <QString>
#include <memory>

struct evp_cipher_st;

// Protection of the stored access token: AES-128 in CBC mode with an all-zero IV and
// PKCS#7 padding, the key being the first 16 bytes of SHA-256 over the pass phrase as
// UTF-16LE. Text is enciphered as UTF-16LE and kept as Base64. Tokens written earlier in
// this format must stay readable, so none of these choices may change.
namespace AES128 {

// A cipher step failed, or a token is not valid Base64 or not a whole cipher. A wrong
// pass phrase or a damaged token almost always ends here (padding check); the message
// never holds the token or the pass phrase.
class EAesError : public Exception
{
public:
    using Exception::Exception;
};

struct AesProviderFree
{
    void operator()(evp_cipher_st *cipher) const;
};
using AesProvider = std::unique_ptr<evp_cipher_st, AesProviderFree>;

// Standard Base64: RFC 4648 alphabet, "=" padding, no line breaks.
QString Base64EncodeBytes(const QByteArray &bytes);
// Raises EAesError for text outside the alphabet or badly padded.
QByteArray Base64DecodeBytes(const QString &text);

// The AES-128-CBC cipher of the crypto library; raises EAesError when it has none.
AesProvider AcquireAesProvider();
// The 16 key bytes for the pass phrase.
QByteArray DeriveAesKey(const QString &passPhrase);

// Base64 of the enciphered text; empty for an empty text. Raises EAesError.
QString EncryptString(const QString &text, const QString &passPhrase);
// The text back; empty for an empty input. Raises EAesError for a wrong pass phrase or a
// damaged token, which callers reading a stored token treat as "no token".
QString DecryptString(const QString &base64Text, const QString &passPhrase);

// The deployment's pass phrase for the stored token (setting "TokenPassPhrase").
QString TokenPassPhrase();

} // namespace AES128
