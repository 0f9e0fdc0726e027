/*
 * Fetches the online version, compares it with the installed one and builds what the user is
 * shown. GetOnlineVersion sends the request and passes the text to ReadVersionAnswer; a failed
 * request ends as the version "-1" instead of an exception. CheckVersionOnDemand turns that answer
 * into messages or a notice, and NewVersionNotice relies on IsNewerVersion to decide whether there
 * is anything to announce.
 */
#include "core/VersionCheck.h"

#include "core/Deployment.h"
#include "platform/HashedStringList.h"
#include "services/HttpClient.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace {

constexpr qint64 kMaxVersionAnswer = 64 * 1024;

QString versionLabel(const QString &version)
{
    return QStringLiteral("Pardex V. ") + version;
}

// The parts of a version made of whole numbers and points ("2025.10"); none for other text.
std::optional<QList<int>> numericParts(const QString &version)
{
    QList<int> parts;
    for (QStringView part : QStringView(version).split(u'.')) {
        // At most nine digits keep the value within int (999999999). An empty part, as in "2025."
        // or an empty text, makes the whole version non-numeric.
        if (part.isEmpty() || part.size() > 9)
            return std::nullopt;
        int value = 0;
        for (QChar c : part) {
            if (c < u'0' || c > u'9')
                return std::nullopt;
            value = value * 10 + (c.unicode() - u'0');
        }
        parts.append(value);
    }
    return parts;
}

} // namespace

QString VersionDownloadId()
{
    // Trimmed because the id goes unescaped into the service's path, where blanks or a line end
    // around the configured value would spoil the address.
    return Deployment::value(QStringLiteral("VersionDownloadId"),
                             QStringLiteral("00000000-0000-0000-0000-000000000000"))
        .trimmed();
}

QString VersionServiceUrl(const QString &webBase, const QString &downloadId)
{
    return webBase + QStringLiteral("swd/") + downloadId + QStringLiteral("/version/");
}

QString ReadVersionAnswer(const QString &text)
{
    const QStringList lines = SplitTextLines(text);
    if (lines.size() < 4)
        return QStringLiteral("-1");
    // A versionId element around 2025.10 loses its tag names first, then the brackets and the
    // closing slash, which leaves 2025.10.
    QString line = lines[3];
    for (const char *piece : {"versionId>", "<", "/", " "})
        line.remove(QLatin1String(piece));
    return line.startsWith(u"20") ? line : QStringLiteral("-1");
}

TOnlineVersion GetOnlineVersion(const QString &url, const std::atomic<bool> *cancel)
{
    TOnlineVersion answer;
    HttpRequest request;
    request.method = "GET";
    request.url = url;
    request.headers = {{"User-Agent", "pardex"}, {"Content-Type", "text/xml"}};
    request.maxAnswerBytes = kMaxVersionAnswer;
    request.cancel = cancel;
    try {
        const HttpResponse response = HttpClient::send(request);
        if (response.isOk())
            answer.Version = ReadVersionAnswer(response.text());
    } catch (const EHttpTransportException &e) {
        // Too large an answer shows that a server was reached, and a cancelled request says
        // nothing about the connection, so neither counts as not connected. Version keeps its
        // default "-1" either way.
        answer.NotConnected = e.kind() != EHttpTransportException::Kind::TooLarge &&
                              e.kind() != EHttpTransportException::Kind::Cancelled;
    } catch (const std::exception &) {
        // An address that cannot be sent is no answer either.
    }
    return answer;
}

bool IsNewerVersion(const QString &installed, const QString &online)
{
    // Tested first because "-1" is not numeric and would otherwise go into the text comparison as
    // if it were a version.
    if (online == u"-1")
        return false;
    const auto a = numericParts(installed);
    const auto b = numericParts(online);
    if (!a || !b)
        return QString::compare(installed, online, Qt::CaseSensitive) < 0;
    // A missing part counts as 0, so 2025 equals 2025.0; 2025.9 against 2025.10 is decided at the
    // second part, 9 < 10.
    for (qsizetype i = 0; i < std::max(a->size(), b->size()); ++i) {
        const int x = i < a->size() ? a->at(i) : 0;
        const int y = i < b->size() ? b->at(i) : 0;
        if (x != y)
            return x < y;
    }
    return false;
}

bool CanWriteToFolder(const QString &folder)
{
    QString path = folder;
    if (!path.endsWith(u'/'))
        path += u'/';
    const QByteArray file = QFile::encodeName(path + QStringLiteral("chk.tmp"));
    // O_EXCL makes the call fail on an existing chk.tmp, so the unlink below is reached only for a
    // file created here.
    const int fd = ::open(file.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(file.constData());
    return true;
}

TNewVersionNotice NewVersionNotice(const QString &installed, const QString &online,
                                   bool programFolderWritable, bool dealerBranding)
{
    TNewVersionNotice notice;
    if (!IsNewerVersion(installed, online))
        return notice;
    notice.Show = true;
    notice.AutoUpdate = programFolderWritable && !dealerBranding;
    notice.InstalledText = versionLabel(installed);
    notice.OnlineText = versionLabel(online);
    return notice;
}

TVersionCheckOnDemand CheckVersionOnDemand(const TOnlineVersion &answer, const QString &installed,
                                           const QString &latestText, bool programFolderWritable,
                                           bool dealerBranding)
{
    TVersionCheckOnDemand check;
    // Result stays at its default, Unable; the connection message, when there is one, precedes the
    // general one.
    if (answer.Version == u"-1") {
        if (answer.NotConnected)
            check.Messages << QString::fromLatin1(kNotConnectedMessage);
        check.Messages << QString::fromLatin1(kUnableToCheckMessage);
        return check;
    }
    check.Notice =
        NewVersionNotice(installed, answer.Version, programFolderWritable, dealerBranding);
    if (check.Notice.Show) {
        check.Result = TVersionCheckOnDemand::Outcome::Newer;
        return check;
    }
    // Reached also when the online version is the older one: installed 2025.10 against online
    // 2025.9 counts as the latest.
    check.Result = TVersionCheckOnDemand::Outcome::Latest;
    check.LatestCaption = latestText;
    check.Messages << latestText + QStringLiteral(" Pardex V. ") + installed;
    return check;
}
