/*
 * Fetches a web address into a file by streaming the body through SafeSave. The writer callback
 * runs the request inside the save and its return value decides whether the target is replaced.
 * Failures come back in the result's Error text, including an Exception thrown on the way.
 */
#include "services/Download.h"

#include "core/Deployment.h"
#include "platform/Exceptions.h"
#include "platform/SafeSave.h"
#include "services/HttpClient.h"

#include <QIODevice>

namespace {

constexpr int kDefaultDownloadTimeoutSeconds = 1800;
constexpr int kStallSeconds = 30;

} // namespace

TDownloadResult DownloadFile(const QString &url, const QString &fileName,
                             const TDownloadOptions &options)
{
    TDownloadResult result;
    HttpRequest request;
    request.method = "GET";
    request.url = url;
    if (!options.UserAgent.trimmed().isEmpty())
        request.headers.append({"User-Agent", options.UserAgent.toUtf8()});
    request.followRedirects = true;
    request.httpsOnly = options.HttpsOnly;
    request.maxAnswerBytes = options.MaxBytes;
    request.cancel = options.Cancel;
    // A positive option wins over the deployment's setting.
    const int total = options.TotalTimeoutSeconds > 0
                          ? options.TotalTimeoutSeconds
                          : Deployment::intValue(QStringLiteral("HttpDownloadTimeoutSeconds"),
                                                 kDefaultDownloadTimeoutSeconds);
    // A deployment value of 0 or below would leave no usable limit, so 1800 seconds is used
    // instead.
    request.totalTimeoutSeconds = total > 0 ? total : kDefaultDownloadTimeoutSeconds;
    request.stallTimeoutSeconds = kStallSeconds;

    QString failure;
    bool empty = false;
    try {
        const QString error = SafeSave::Write(fileName, [&](QIODevice &file) {
            bool written = true;
            qint64 bytes = 0;
            // The sink refers to locals of this callback, so the request must not be sent again
            // once the callback has returned. A short write returns false and also blocks the
            // replacement below.
            request.bodySink = [&](QByteArrayView piece) {
                written = file.write(piece.data(), piece.size()) == piece.size();
                bytes += piece.size();
                return written;
            };
            const HttpResponse response = HttpClient::send(request);
            // Noted before the decision, so a refused answer still reports its status.
            result.Status = response.status;
            result.StatusLine = response.statusLine();
            empty = response.isOk() && bytes == 0 && options.RequireBody;
            // Anything but a complete 200 answer is thrown away with the temporary file.
            return written && response.isOk() && !empty;
        });
        if (error.isEmpty()) {
            result.Ok = true;
            return result;
        }
        // The most specific reason wins: an empty body first, then a status such as 404, and for a
        // 200 or no status the error from SafeSave.
        if (empty)
            failure = result.StatusLine + QStringLiteral(" without content");
        else
            failure = result.Status != 0 && result.Status != 200 ? result.StatusLine : error;
    } catch (const Exception &e) {
        failure = e.Message();
    }
    result.Error = QStringLiteral("download failed: ") + failure;
    return result;
}
