#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The automatic update of the new-version window: the new program is downloaded beside
// the running one, checked, and only then put in its place. The running file is never
// overwritten by a download: any failure removes what was downloaded and leaves it as it was.

// The deployment's download address of the new program: "UpdateHost" (the maker's web site)
// + "/net/en-gb_gb/SupportPortal/Downloads/" + "DownloadNumber" + "/" + "UpdateFileName".
QString SelfUpdateDownloadUrl();
// The deployment value "UpdatePublicKey": the key that signs the program's releases, as PEM
// (its line breaks may be written as "\n") or as the base64 of its DER form. Empty: no
// signature is asked for.
QString UpdatePublicKey();

struct TSelfUpdateRequest
{
    QString ExePath;     // the running program's file
    QString DownloadUrl; // the new program; its signature is at this address + ".sig"
    QString PublicKey;   // as UpdatePublicKey; empty: no signature check
    QString UserAgent;
    // Only https, the certificate verified. Tests against a plain local server turn it off.
    bool HttpsOnly = true;
};

struct TSelfUpdateResult
{
    bool Ok = false;
    QString Message; // for the user's message box when not Ok
    QString Detail;  // the technical reason, when there is one
};

// Downloads the new program into ExePath with its extension changed to ".new", verifies
// its detached signature when a key is given, removes an earlier ".old", renames the running
// file to ".old" and the new one into its place, executable. Blocking.
TSelfUpdateResult RunSelfUpdate(const TSelfUpdateRequest &request);

// The file name with its extension (after the last "." of the name) changed; appended when
// the name has none.
QString ChangeFileExt(const QString &path, const QString &extension);

// True when the signature (as made by "openssl dgst -sha256 -sign", or an Ed25519 one over
// the whole file) verifies the file with the public key. Else false and the reason.
bool VerifyDetachedSignature(const QString &fileName, const QByteArray &signature,
                             const QString &publicKey, QString *error = nullptr);
