// libcrypto's functions of the customer-file cipher and the update's signature check, loaded
// at their first call: a start without scrambled files does not load the library before
// its window is up.
#include "platform/LazyLibrary.h"

#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <string.h>

namespace {
// Constant-initialised, so it is ready before any dynamic initialiser runs, even one that calls a
// function below. Apart from OPENSSL_cleanse, the functions below all go through this one object.
// Their names, C linkage and parameters have to agree with the OpenSSL headers, since callers
// compiled against those headers link to these definitions.
constinit TLazyLibrary cryptoLibrary("libcrypto.so.3", "The cryptography library");
} // namespace

extern "C" {

int BIO_free(BIO *bio)
{
    PARDEX_LAZY_CALL(cryptoLibrary, BIO_free, bio);
}

// The BIO reads from the caller's buffer without copying it, so the buffer has to outlive the BIO.
BIO *BIO_new_mem_buf(const void *buffer, int length)
{
    PARDEX_LAZY_CALL(cryptoLibrary, BIO_new_mem_buf, buffer, length);
}

void ERR_clear_error(void)
{
    PARDEX_LAZY_CALL(cryptoLibrary, ERR_clear_error);
}

void ERR_error_string_n(unsigned long error, char *buffer, size_t length)
{
    PARDEX_LAZY_CALL(cryptoLibrary, ERR_error_string_n, error, buffer, length);
}

// Takes the oldest error off the thread's queue, so a caller that needs the number twice, say for
// a test and for its text, has to keep it.
unsigned long ERR_get_error(void)
{
    PARDEX_LAZY_CALL(cryptoLibrary, ERR_get_error);
}

void EVP_CIPHER_CTX_free(EVP_CIPHER_CTX *context)
{
    PARDEX_LAZY_CALL(cryptoLibrary, EVP_CIPHER_CTX_free, context);
}

EVP_CIPHER_CTX *EVP_CIPHER_CTX_new(void)
{
    PARDEX_LAZY_CALL(cryptoLibrary, EVP_CIPHER_CTX_new);
}

// A fetched cipher belongs to the caller and goes back through EVP_CIPHER_free.
EVP_CIPHER *EVP_CIPHER_fetch(OSSL_LIB_CTX *context, const char *algorithm, const char *properties)
{
    PARDEX_LAZY_CALL(cryptoLibrary, EVP_CIPHER_fetch, context, algorithm, properties);
}

void EVP_CIPHER_free(EVP_CIPHER *cipher)
{
    PARDEX_LAZY_CALL(cryptoLibrary, EVP_CIPHER_free, cipher);
}

// When decrypting with padding, a wrong key or damaged data often shows only here, so the output
// counts as good only after this has succeeded.
int EVP_CipherFinal_ex(EVP_CIPHER_CTX *context, unsigned char *out, int *outLength)
{
    PARDEX_LAZY_CALL(cryptoLibrary, EVP_CipherFinal_ex, context, out, outLength);
}

int EVP_CipherInit_ex2(EVP_CIPHER_CTX *context, const EVP_CIPHER *cipher, const unsigned char *key,
                       const unsigned char *iv, int encrypt, const OSSL_PARAM params[])
{
    PARDEX_LAZY_CALL(cryptoLibrary, EVP_CipherInit_ex2, context, cipher, key, iv, encrypt, params);
}

// The count written can differ from inLength, as a block cipher holds back an incomplete block;
// the caller moves its output on by outLength.
int EVP_CipherUpdate(EVP_CIPHER_CTX *context, unsigned char *out, int *outLength,
                     const unsigned char *in, int inLength)
{
    PARDEX_LAZY_CALL(cryptoLibrary, EVP_CipherUpdate, context, out, outLength, in, inLength);
}

int EVP_Digest(const void *data, size_t count, unsigned char *digest, unsigned int *size,
               const EVP_MD *type, ENGINE *engine)
{
    PARDEX_LAZY_CALL(cryptoLibrary, EVP_Digest, data, count, digest, size, type, engine);
}

// Only 1 means that the signature matches. A mismatch gives 0 and other failures can give a
// negative number, so a test for non-zero would take an error for a match.
int EVP_DigestVerify(EVP_MD_CTX *context, const unsigned char *signature, size_t signatureLength,
                     const unsigned char *data, size_t dataLength)
{
    PARDEX_LAZY_CALL(cryptoLibrary, EVP_DigestVerify, context, signature, signatureLength, data,
                     dataLength);
}

// Ends the sequence of Init and Update calls on the same context; here too only 1 is a match.
int EVP_DigestVerifyFinal(EVP_MD_CTX *context, const unsigned char *signature,
                          size_t signatureLength)
{
    PARDEX_LAZY_CALL(cryptoLibrary, EVP_DigestVerifyFinal, context, signature, signatureLength);
}

// A key context returned through keyContext belongs to the digest context and is not freed by the
// caller.
int EVP_DigestVerifyInit(EVP_MD_CTX *context, EVP_PKEY_CTX **keyContext, const EVP_MD *type,
                         ENGINE *engine, EVP_PKEY *key)
{
    PARDEX_LAZY_CALL(cryptoLibrary, EVP_DigestVerifyInit, context, keyContext, type, engine, key);
}

int EVP_DigestVerifyUpdate(EVP_MD_CTX *context, const void *data, size_t length)
{
    PARDEX_LAZY_CALL(cryptoLibrary, EVP_DigestVerifyUpdate, context, data, length);
}

void EVP_MD_CTX_free(EVP_MD_CTX *context)
{
    PARDEX_LAZY_CALL(cryptoLibrary, EVP_MD_CTX_free, context);
}

EVP_MD_CTX *EVP_MD_CTX_new(void)
{
    PARDEX_LAZY_CALL(cryptoLibrary, EVP_MD_CTX_new);
}

void EVP_PKEY_free(EVP_PKEY *key)
{
    PARDEX_LAZY_CALL(cryptoLibrary, EVP_PKEY_free, key);
}

int EVP_PKEY_get_base_id(const EVP_PKEY *key)
{
    PARDEX_LAZY_CALL(cryptoLibrary, EVP_PKEY_get_base_id, key);
}

// The digest is the library's own constant object; callers do not free it.
const EVP_MD *EVP_sha256(void)
{
    PARDEX_LAZY_CALL(cryptoLibrary, EVP_sha256);
}

// A wipe that the compiler keeps, as the library's: it runs in destructors, also when the
// library could not be loaded.
void OPENSSL_cleanse(void *data, size_t length)
{
    explicit_bzero(data, length);
}

// On success *in is moved past the bytes read, so callers pass a copy of their pointer when they
// still need the start.
EVP_PKEY *d2i_PUBKEY(EVP_PKEY **key, const unsigned char **in, long length)
{
    PARDEX_LAZY_CALL(cryptoLibrary, d2i_PUBKEY, key, in, length);
}

EVP_PKEY *PEM_read_bio_PUBKEY(BIO *bio, EVP_PKEY **key, pem_password_cb *callback, void *user)
{
    PARDEX_LAZY_CALL(cryptoLibrary, PEM_read_bio_PUBKEY, bio, key, callback, user);
}

} // extern "C"
