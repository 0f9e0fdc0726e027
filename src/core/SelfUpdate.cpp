/*
 * Replaces the program's file with a downloaded one, in steps that leave the running file alone
 * until the last two. RunSelfUpdate downloads to a ".new" file, has VerifyDetachedSignature check
 * it when a key is given, sets its permissions and then swaps the files by two renames. Each step
 * that fails leaves through failed(), which deletes the ".new" file and returns the message and
 * detail. The address and key come from deployment values through the two functions that read
 * them; RunSelfUpdate itself uses what the request holds.
 */
#include "core/SelfUpdate.h"

#include "core/Deployment.h"
#include "services/Download.h"
#include "services/HttpClient.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

namespace {

// Limits the download and also the file that VerifyDetachedSignature reads into memory in one
// piece.
constexpr qint64 kMaxProgramBytes = 512LL * 1024 * 1024;
constexpr qint64 kMaxSignatureBytes = 64 * 1024;

// One deleter with an overload per OpenSSL type, so that each early return below frees its
// handles.
struct KeyFree
{
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
    void operator()(EVP_MD_CTX *ctx) const { EVP_MD_CTX_free(ctx); }
    void operator()(BIO *bio) const { BIO_free(bio); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;

KeyPtr parsePublicKey(const QString &text)
{
    QByteArray bytes = text.trimmed().toLatin1();
    // A deployment value can hold the line breaks as a backslash and an "n". They become real ones
    // here because the PEM reader expects its header on a line of its own.
    bytes.replace("\\n", "\n");
    if (bytes.contains("-----BEGIN")) {
        // The BIO reads from the bytes without copying them, so they must live longer than it
        // does.
        std::unique_ptr<BIO, KeyFree> bio(BIO_new_mem_buf(bytes.constData(), int(bytes.size())));
        if (!bio)
            return nullptr;
        return KeyPtr(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    }
    const auto decoded =
        QByteArray::fromBase64Encoding(bytes, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return nullptr;
    // d2i_PUBKEY moves the pointer it is given, hence a separate variable. The null result for
    // bytes that are no key is passed on to the caller.
    const auto *p = reinterpret_cast<const unsigned char *>(decoded.decoded.constData());
    return KeyPtr(d2i_PUBKEY(nullptr, &p, long(decoded.decoded.size())));
}

void setError(QString *error, const QString &text)
{
    // OpenSSL keeps its errors in a queue per thread. Entries left behind could be taken for the
    // failure of a later, unrelated OpenSSL call.
    ERR_clear_error();
    if (error)
        *error = text;
}

// These two key types take no separate digest and cannot be fed in pieces, so the verifier needs
// the whole file at once for them.
bool oneShotKey(const EVP_PKEY *key)
{
    const int id = EVP_PKEY_get_base_id(key);
    return id == EVP_PKEY_ED25519 || id == EVP_PKEY_ED448;
}

QString renameError(const QString &from, const QString &to)
{
    const QByteArray a = QFile::encodeName(from);
    const QByteArray b = QFile::encodeName(to);
    // std::rename is used with the encoded names so that errno is at hand for the message. An
    // empty result means success.
    if (std::rename(a.constData(), b.constData()) == 0)
        return {};
    return QString::number(errno);
}

TSelfUpdateResult failed(const QString &newFile, QString message, QString detail = {})
{
    // Called before the download too, where it clears a ".new" file left by an earlier run.
    // Whether there was one to remove makes no difference to the result.
    QFile::remove(newFile);
    TSelfUpdateResult result;
    result.Message = std::move(message);
    result.Detail = std::move(detail);
    return result;
}

} // namespace

QString SelfUpdateDownloadUrl()
{
    QString host = Deployment::value(QStringLiteral("UpdateHost"),
                                     QStringLiteral("https://www.example.invalid"))
                       .trimmed();
    // The fixed path begins with a slash, so those at the end of the host are cut off to avoid a
    // doubled one.
    while (host.endsWith(u'/'))
        host.chop(1);
    return host + QStringLiteral("/net/en-gb_gb/SupportPortal/Downloads/") +
           Deployment::value(QStringLiteral("DownloadNumber"), QStringLiteral("000000")).trimmed() +
           u'/' +
           Deployment::value(QStringLiteral("UpdateFileName"), QStringLiteral("VarkoPardex"))
               .trimmed();
}

QString UpdatePublicKey()
{
    return Deployment::value(QStringLiteral("UpdatePublicKey"), QString()).trimmed();
}

QString ChangeFileExt(const QString &path, const QString &extension)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    // A dot before the last slash belongs to a folder: "/opt/v1.2/prog" becomes
    // "/opt/v1.2/prog.old", not "/opt/v1.old". With neither dot nor slash both positions are -1
    // and the extension is appended.
    if (dot > slash)
        return path.left(dot) + extension;
    return path + extension;
}

bool VerifyDetachedSignature(const QString &fileName, const QByteArray &signature,
                             const QString &publicKey, QString *error)
{
    const KeyPtr key = parsePublicKey(publicKey);
    if (!key) {
        setError(error, QStringLiteral("the update key cannot be read"));
        return false;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("the downloaded file cannot be read"));
        return false;
    }
    std::unique_ptr<EVP_MD_CTX, KeyFree> ctx(EVP_MD_CTX_new());
    const bool oneShot = oneShotKey(key.get());
    // The digest must be null for the one-shot key types; other keys are checked over SHA-256.
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, oneShot ? nullptr : EVP_sha256(), nullptr,
                                     key.get()) != 1) {
        setError(error, QStringLiteral("the signature check cannot start"));
        return false;
    }
    const auto *sig = reinterpret_cast<const unsigned char *>(signature.constData());
    int verdict = 0;
    if (oneShot) {
        if (file.size() > kMaxProgramBytes) {
            setError(error, QStringLiteral("the downloaded file is too large"));
            return false;
        }
        const QByteArray all = file.readAll();
        verdict = EVP_DigestVerify(ctx.get(), sig, size_t(signature.size()),
                                   reinterpret_cast<const unsigned char *>(all.constData()),
                                   size_t(all.size()));
    } else {
        // Reading in pieces of 64 KiB keeps the memory use independent of the file's size.
        QByteArray chunk(64 * 1024, Qt::Uninitialized);
        for (;;) {
            const qint64 n = file.read(chunk.data(), chunk.size());
            if (n < 0) {
                setError(error, QStringLiteral("the downloaded file cannot be read"));
                return false;
            }
            if (n == 0)
                break;
            if (EVP_DigestVerifyUpdate(ctx.get(), chunk.constData(), size_t(n)) != 1) {
                setError(error, QStringLiteral("the signature check failed"));
                return false;
            }
        }
        verdict = EVP_DigestVerifyFinal(ctx.get(), sig, size_t(signature.size()));
    }
    // Only 1 means a match. 0 is a mismatch and a negative value an error, so testing for "not 0"
    // would accept a failed check.
    if (verdict != 1) {
        setError(error, QStringLiteral("the signature does not match the downloaded file"));
        return false;
    }
    ERR_clear_error();
    return true;
}

TSelfUpdateResult RunSelfUpdate(const TSelfUpdateRequest &request)
{
    const QString exe = request.ExePath;
    const QString old = ChangeFileExt(exe, QStringLiteral(".old"));
    const QString fresh = ChangeFileExt(exe, QStringLiteral(".new"));
    const QString downloadError = QStringLiteral("Error while downloading ") + request.DownloadUrl;

    // Decided from the address alone, before a connection is made. The same flag goes into both
    // requests below.
    if (request.HttpsOnly && QUrl(request.DownloadUrl).scheme().toLower() != u"https")
        return failed(fresh, downloadError, QStringLiteral("not a secure web address"));

    TDownloadOptions options;
    options.UserAgent = request.UserAgent;
    options.HttpsOnly = request.HttpsOnly;
    options.MaxBytes = kMaxProgramBytes;
    const TDownloadResult download = DownloadFile(request.DownloadUrl, fresh, options);
    if (!download.Ok)
        return failed(fresh, downloadError, download.Error);

    if (!request.PublicKey.isEmpty()) {
        const QString sigUrl = request.DownloadUrl + QStringLiteral(".sig");
        QByteArray signature;
        QString reason;
        try {
            HttpRequest get;
            get.method = "GET";
            get.url = sigUrl;
            get.followRedirects = true;
            get.httpsOnly = request.HttpsOnly;
            get.maxAnswerBytes = kMaxSignatureBytes;
            if (!request.UserAgent.trimmed().isEmpty())
                get.headers.append({"User-Agent", request.UserAgent.toUtf8()});
            const HttpResponse response = HttpClient::send(get);
            if (response.isOk())
                signature = response.body;
            else
                reason = response.statusLine();
        } catch (const Exception &e) {
            reason = e.Message();
        }
        // An answer with an empty body ends here as well, in which case the detail stays empty.
        if (signature.isEmpty())
            return failed(fresh, QStringLiteral("Error while downloading ") + sigUrl, reason);
        if (!VerifyDetachedSignature(fresh, signature, request.PublicKey, &reason))
            return failed(fresh,
                          QStringLiteral("The downloaded program is not signed by its maker; "
                                         "the update was not installed."),
                          reason);
    }

    // Stops here while the running file still has its name, so a failed deletion changes nothing
    // about the installed program.
    if (QFileInfo::exists(old) && !QFile::remove(old))
        return failed(fresh, QStringLiteral("Cannot delete ") + old);
    const QFileDevice::Permissions running = QFile::permissions(exe);
    // The new file takes over the running file's permissions plus the right to execute. If those
    // cannot be read they come back as 0, and reading and writing by the owner take their place.
    const QFileDevice::Permissions executable =
        (running ? running : QFileDevice::ReadOwner | QFileDevice::WriteOwner) |
        QFileDevice::ExeOwner | QFileDevice::ExeUser;
    if (!QFile::setPermissions(fresh, executable))
        return failed(fresh, QStringLiteral("Cannot make %1 executable").arg(fresh));
    // All three names differ in the extension only, so both renames stay in one folder. Between
    // them no file has the program's name.
    if (const QString e = renameError(exe, old); !e.isEmpty())
        return failed(fresh, exe + QStringLiteral(" rename failed with error: ") + e);
    if (const QString e = renameError(fresh, exe); !e.isEmpty()) {
        // Tries to give the earlier program its name back. The error reported is that of the
        // second rename, not of this one.
        renameError(old, exe);
        return failed(fresh, fresh + QStringLiteral(" rename failed with error: ") + e);
    }
    TSelfUpdateResult result;
    result.Ok = true;
    return result;
}
