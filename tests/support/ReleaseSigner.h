/*
 * Drives the openssl program to make a key pair and sign bytes with it, keeping each key, input
 * and signature as a file in one folder. makeKey must succeed before the other methods have a key
 * to work with. The folder must exist, and file names are fixed, so a later call overwrites the
 * files of an earlier one.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

// Keys and detached signatures made by the openssl program, as a release would be signed.
class ReleaseSigner
{
public:
    explicit ReleaseSigner(const QString &folder) : m_folder(folder) {}

    bool makeKey(const QStringList &genpkeyArguments)
    {
        // The public half is derived from the private key file, so the second run needs the first
        // to have succeeded.
        return run(QStringList{"genpkey"} + genpkeyArguments + QStringList{"-out", key()}) &&
               run({"pkey", "-in", key(), "-pubout", "-out", m_folder + "/pub.pem"});
    }
    QString publicPem() const { return QString::fromLatin1(readAll(m_folder + "/pub.pem")); }
    QString publicDerBase64()
    {
        run({"pkey", "-pubin", "-in", m_folder + "/pub.pem", "-outform", "DER", "-out",
             m_folder + "/pub.der"});
        return QString::fromLatin1(readAll(m_folder + "/pub.der").toBase64());
    }
    // "dgst -sha256 -sign" for RSA and EC keys, the raw form for Ed25519.
    QByteArray sign(const QByteArray &content, bool raw = false)
    {
        const QString in = m_folder + "/content", out = m_folder + "/content.sig";
        QFile file(in);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(content) != content.size())
            return {};
        // Closing flushes the buffered bytes to disk before openssl reads the file.
        file.close();
        const bool ok =
            raw ? run({"pkeyutl", "-sign", "-rawin", "-inkey", key(), "-in", in, "-out", out})
                : run({"dgst", "-sha256", "-sign", key(), "-out", out, in});
        // A failed run gives an empty array, even if a signature from an earlier call is still in
        // the folder.
        return ok ? readAll(out) : QByteArray();
    }

    static QByteArray readAll(const QString &path)
    {
        QFile f(path);
        // An unreadable file gives this marker, which cannot be mistaken for an empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

private:
    QString key() const { return m_folder + "/key.pem"; }
    static bool run(const QStringList &arguments)
    {
        QProcess p;
        p.start(QStringLiteral("openssl"), arguments);
        // waitForFinished also returns false when openssl could not be started.
        return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit &&
               p.exitCode() == 0;
    }
    QString m_folder;
};
