#pragma once

#include <QString>
#include <atomic>

// A web address downloaded into a file. The body goes to a temporary file in the target's
// folder and replaces the target only after a complete answer with status 200; any other
// status, a broken or cut-off transfer, or a failed write removes the temporary file and
// leaves the target as it was. Blocking: a window runs it through ServiceCall.

struct TDownloadOptions
{
    QString UserAgent;      // sent when not blank
    bool HttpsOnly = false; // refuse plain http, also on redirects
    qint64 MaxBytes = 512LL * 1024 * 1024;
    // 0: the deployment's "HttpDownloadTimeoutSeconds" (default 1800). A transfer that moves
    // nothing for 30 seconds ends earlier.
    int TotalTimeoutSeconds = 0;
    const std::atomic<bool> *Cancel = nullptr;
    // An answer 200 without a body counts as a failure too (the target stays as it was).
    bool RequireBody = false;
};

struct TDownloadResult
{
    bool Ok = false;
    int Status = 0;     // 0 when no answer came
    QString StatusLine; // "<status> <status text>" when an answer came
    // Empty on success; else "download failed: " and the status line or the reason.
    QString Error;
};

TDownloadResult DownloadFile(const QString &url, const QString &fileName,
                             const TDownloadOptions &options = {});
