#pragma once

#include <QString>
#include <QStringList>
#include <atomic>

// The version service and what the program makes of its answer: whether a newer release
// is announced, and what the new-version window then offers.

// The download id of the program (a GUID in its 8-4-4-4-12 form): the deployment value
// "VersionDownloadId".
QString VersionDownloadId();

// web base (ending with "/") + "swd/" + download id + "/version/".
QString VersionServiceUrl(const QString &webBase, const QString &downloadId);

// The version of the service's text: its fourth line without every "versionId>", "<", "/"
// and " " (in this order), taken only when it then begins with "20"; "-1" otherwise, also
// when the text has fewer than four lines. Lines end with CR LF, LF or CR.
QString ReadVersionAnswer(const QString &text);

struct TOnlineVersion
{
    QString Version = QStringLiteral("-1");
    // No answer came at all: the user is told that there seems to be no connection.
    bool NotConnected = false;
};

// GET of the address with "User-Agent: pardex" and "Content-Type: text/xml". A status
// other than 200, an unreadable answer or any failure give "-1". Blocking; safe on a worker
// thread; a set cancel flag ends the wait early (then "-1" and connected).
TOnlineVersion GetOnlineVersion(const QString &url, const std::atomic<bool> *cancel = nullptr);

// True when the online version is not "-1" and the installed one is older: versions of
// whole numbers and points compare part by part as numbers (2025.10 is not older than
// 2025.9, as a text order would have it); any other text compares code unit by code unit.
bool IsNewerVersion(const QString &installed, const QString &online);

// Whether a file can be made in the folder: "chk.tmp" there is created exclusively and
// removed again. False when it exists already or the folder refuses it.
bool CanWriteToFolder(const QString &folder);

// The new-version window's content.
struct TNewVersionNotice
{
    bool Show = false;
    bool AutoUpdate = false; // BtnAutoUpdate visible
    QString InstalledText;   // LabelVAlt: "Pardex V. " + installed
    QString OnlineText;      // LabelVNeu: "Pardex V. " + online
};

// The notice for an answer: shown only for a newer version; the automatic update only when
// the program folder is writable and no dealer branding is shown.
TNewVersionNotice NewVersionNotice(const QString &installed, const QString &online,
                                   bool programFolderWritable, bool dealerBranding);

// The check that the settings dialog's button runs at once.
struct TVersionCheckOnDemand
{
    enum class Outcome { Unable, Newer, Latest };
    Outcome Result = Outcome::Unable;
    // Shown one after the other, before the window (Unable, Latest).
    QStringList Messages;
    TNewVersionNotice Notice; // Newer
    // Latest: the new-version window's caption becomes the "latest version" text.
    QString LatestCaption;
};

// latestText is program text 41 of the language ("You are already running the latest
// version").
TVersionCheckOnDemand CheckVersionOnDemand(const TOnlineVersion &answer, const QString &installed,
                                           const QString &latestText, bool programFolderWritable,
                                           bool dealerBranding);

inline const char *const kNotConnectedMessage =
    "Sorry, seems you are not connected to the internet.";
inline const char *const kUnableToCheckMessage = "Sorry, unable to check for new version online.";
