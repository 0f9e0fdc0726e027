/*
 * Sends one HTTP request over libcurl and gathers its answer, blocking the caller.
 * HttpClient::send checks the address and headers, sets the options on an easy handle and lets
 * perform drive it through a multi handle, so that an abandoned call can be left between steps.
 * Meanwhile libcurl calls back with header lines, body pieces and progress, and the callbacks
 * share one Received record on send's stack. A callback can't throw through libcurl, so it sets a
 * flag and ends the transfer; send then turns the flags and libcurl's result into an exception or
 * an HttpResponse.
 */
#include "services/HttpClient.h"

#include "core/Deployment.h"
#include "platform/CallAbort.h"
#include "services/CurlLibrary.h"

#include <QStringDecoder>
#include <QUrl>
#include <memory>

namespace {

constexpr int kDefaultConnectTimeoutSeconds = 10;
constexpr int kDefaultTotalTimeoutSeconds = 60;
constexpr long kMaxRedirects = 10;

// A value below one second would mean "wait for ever" to libcurl; a hung server must not
// freeze the program, so such a value falls back to the default.
long timeoutMs(const QString &name, int defaultSeconds)
{
    // A setting of 0 or -5 for the total time-out gives the default 60, so 60000 ms.
    const int seconds = Deployment::intValue(name, defaultSeconds);
    return 1000L * (seconds >= 1 ? seconds : defaultSeconds);
}

// Stateless makes a sequence cut off at the end count as an error too, instead of being kept for a
// next call. Latin-1 gives every byte a character, so the fallback can't fail: a lone byte F6
// followed by ASCII letters is not UTF-8 and becomes "ö".
QString decodeLenient(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    return text;
}

// What the callbacks learn during one transfer. It lives in send and must outlast perform, because
// libcurl holds only its address.
struct Received
{
    int statusFromLine = 0;
    QString statusText;
    QList<HttpHeader> headers;
    QByteArray body;
    // Stays 0, which refuses every non-empty body, until send sets the request's limit.
    qint64 maxBody = 0;
    bool tooLarge = false;
    // A streamed body: its pieces go to the sink, only their count is kept.
    const std::function<bool(QByteArrayView)> *sink = nullptr;
    // Takes the place of body.size() in the limit check when a sink is used.
    qint64 streamed = 0;
    bool sinkRefused = false;
    const std::atomic<bool> *cancel = nullptr;
};

// A declared length above the limit ends the request before the body comes; a known length
// within it is reserved at once, so the body is not copied while it grows.
bool acceptContentLength(Received &received, QByteArrayView value)
{
    bool ok = false;
    // A length that is no number or is negative is ignored rather than refused; onBodyData still
    // counts the bytes that really arrive.
    const qint64 length = value.toByteArray().trimmed().toLongLong(&ok);
    if (!ok || length < 0)
        return true;
    if (length > received.maxBody) {
        received.tooLarge = true;
        return false;
    }
    // With a sink the body stays empty, so reserving would only waste memory.
    if (!received.sink)
        received.body.reserve(static_cast<qsizetype>(length));
    return true;
}

// Called once per header line of every response on the way (100 Continue, redirects):
// a status line starts the record afresh, so the last response's values remain.
size_t onHeaderLine(char *data, size_t size, size_t count, void *user)
{
    // size * count covers the line with its line end. That full number has to be returned at the
    // end, since libcurl takes any other as a failure.
    auto *received = static_cast<Received *>(user);
    const size_t length = size * count;
    QByteArrayView line(data, static_cast<qsizetype>(length));
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    HttpClient::HeadLine head = HttpClient::ParseHeadLine(line);
    switch (head.kind) {
    case HttpClient::HeadLine::Kind::Status:
        received->headers.clear();
        received->statusFromLine = head.status;
        received->statusText = std::move(head.statusText);
        break;
    case HttpClient::HeadLine::Kind::Header:
        // The length is checked before the header is stored, so an answer declared too large ends
        // here with tooLarge set and none of its body is received.
        if (head.header.name.compare("Content-Length", Qt::CaseInsensitive) == 0 &&
            !acceptContentLength(*received, head.header.value))
            return 0; // ends the transfer
        received->headers.append(std::move(head.header));
        break;
    // The blank line that closes each head lands here and changes nothing.
    case HttpClient::HeadLine::Kind::None:
        break;
    }
    return length;
}

size_t onBodyData(char *data, size_t size, size_t count, void *user)
{
    auto *received = static_cast<Received *>(user);
    const size_t length = size * count;
    // Compares with the room left rather than adding up, so nothing can overflow. With a limit of
    // 100 and 90 bytes held, a piece of 10 still fits and a piece of 11 ends the transfer.
    const qint64 held = received->sink ? received->streamed : received->body.size();
    if (static_cast<qint64>(length) > received->maxBody - held) {
        received->tooLarge = true;
        return 0; // ends the transfer
    }
    if (received->sink) {
        // The sink gets a view into libcurl's buffer, valid only during this call; a sink that
        // needs the bytes later must copy them.
        if (!(*received->sink)(QByteArrayView(data, static_cast<qsizetype>(length)))) {
            received->sinkRefused = true;
            return 0;
        }
        received->streamed += static_cast<qint64>(length);
        return length;
    }
    received->body.append(data, static_cast<qsizetype>(length));
    return length;
}

// Called by libcurl about once a second and whenever data moves; a non-zero answer ends
// the transfer.
int onProgress(void *user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto *received = static_cast<const Received *>(user);
    // Ending the transfer here gives an error code that kindOf would call Other, which is why send
    // looks at the cancel flag first.
    return received->cancel && received->cancel->load() ? 1 : 0;
}

// Whole mebibytes read better in the message: 16777216 gives "16 MiB", while 1500000 gives
// "1500000 bytes".
QString sizeText(qint64 bytes)
{
    constexpr qint64 mib = 1024 * 1024;
    return bytes % mib == 0 ? QStringLiteral("%1 MiB").arg(bytes / mib)
                            : QStringLiteral("%1 bytes").arg(bytes);
}

// A line break would begin a further header line in the request. A zero byte counts as well,
// because the line goes to libcurl as a C string and would be cut off there.
bool holdsLineBreak(QByteArrayView text)
{
    return text.contains('\r') || text.contains('\n') || text.contains('\0');
}

// Covers only libcurl's own failures; Cancelled and TooLarge are decided in send from the flags. A
// connection attempt that runs out of time is a Timeout, not CouldNotConnect.
EHttpTransportException::Kind kindOf(CURLcode rc)
{
    switch (rc) {
    case CURLE_OPERATION_TIMEDOUT:
        return EHttpTransportException::Kind::Timeout;
    case CURLE_COULDNT_CONNECT:
        return EHttpTransportException::Kind::CouldNotConnect;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return EHttpTransportException::Kind::HostNotFound;
    default:
        return EHttpTransportException::Kind::Other;
    }
}

// The overloads let one deleter serve both the handle and the header list.
struct CurlDeleter
{
    void operator()(CURL *curl) const { Curl().easy_cleanup(curl); }
    void operator()(curl_slist *list) const { Curl().slist_free_all(list); }
};

// How often a transfer that waits looks whether it was abandoned.
constexpr int kAbandonCheckMs = 50;

// The transfer of one request: libcurl's own loop, left between its steps when the request
// is abandoned (CallAbort) or the time-out runs out. Returns the transfer's result.
CURLcode perform(const TCurlLibrary &curlLibrary, CURL *c)
{
    CURLM *multi = curlLibrary.multi_init();
    if (!multi)
        throw Exception(QStringLiteral("The HTTP library could not start a request"));
    // Runs on every way out, also when ThrowIfRequested throws. The easy handle must leave the
    // multi handle before that is cleaned up, and it is not freed here because send owns it.
    struct Multi
    {
        const TCurlLibrary &library;
        CURLM *multi;
        CURL *easy;
        ~Multi()
        {
            library.multi_remove_handle(multi, easy);
            library.multi_cleanup(multi);
        }
    } guard{curlLibrary, multi, c};
    if (curlLibrary.multi_add_handle(multi, c) != CURLM_OK)
        throw Exception(QStringLiteral("The HTTP library could not start a request"));
    for (;;) {
        // Checked before every step, so an abandoned request leaves by exception without waiting
        // for the server.
        CallAbort::ThrowIfRequested();
        int running = 0;
        const CURLMcode mc = curlLibrary.multi_perform(multi, &running);
        if (mc != CURLM_OK)
            throw Exception(QStringLiteral("The HTTP library failed: ") +
                            QString::fromUtf8(curlLibrary.multi_strerror(mc)));
        if (running == 0)
            break;
        // Returns early when a socket is ready, so the 50 ms limit only the idle wait and don't
        // slow a running transfer.
        curlLibrary.multi_poll(multi, nullptr, 0, kAbandonCheckMs, nullptr);
    }
    // multi_perform reports only that nothing runs any more; the transfer's own result comes as a
    // message, which must be read before the guard removes the handle.
    int left = 0;
    while (const CURLMsg *message = curlLibrary.multi_info_read(multi, &left)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == c)
            return message->data.result;
    }
    // Reached only if no result was reported; send treats it as a failed request.
    return CURLE_FAILED_INIT;
}

} // namespace

HttpClient::HeadLine HttpClient::ParseHeadLine(QByteArrayView line)
{
    HeadLine head;
    if (line.startsWith("HTTP/")) {
        head.kind = HeadLine::Kind::Status;
        // "HTTP/1.1 404 Not Found": the text is everything after the second blank.
        const qsizetype first = line.indexOf(' ');
        if (first >= 0) {
            const QByteArrayView rest = line.sliced(first + 1);
            // For "HTTP/1.1 404 Not Found" rest is "404 Not Found" and second is 3, which gives
            // 404 and "Not Found". Without a second blank the whole rest is the code and the text
            // stays empty; a code that is no number gives 0.
            const qsizetype second = rest.indexOf(' ');
            const QByteArrayView code = second >= 0 ? rest.first(second) : rest;
            head.status = code.toByteArray().toInt();
            if (second >= 0)
                head.statusText = decodeLenient(rest.sliced(second + 1));
        }
    } else if (const qsizetype colon = line.indexOf(':'); colon > 0) {
        // Only the first colon splits, so a value such as a web address keeps its own. A line that
        // begins with a colon has no name and is left as None.
        head.kind = HeadLine::Kind::Header;
        head.header.name = line.first(colon).trimmed().toByteArray();
        head.header.value = line.sliced(colon + 1).trimmed().toByteArray();
    }
    return head;
}

QString HttpResponse::text() const
{
    // Only the view is moved past the mark; body keeps its bytes as received.
    QByteArrayView bytes(body);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    // A second mark is a character of the text.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return utf8(bytes);
}

// An absent header and one with an empty value give the same result.
QByteArray HttpResponse::header(QByteArrayView name) const
{
    for (const HttpHeader &h : headers) {
        if (name.compare(h.name, Qt::CaseInsensitive) == 0)
            return h.value;
    }
    return {};
}

HttpResponse HttpClient::send(const HttpRequest &request)
{
    // Looked at first, so that abandoned work neither sets up nor sends anything.
    CallAbort::ThrowIfRequested();
    const TCurlLibrary &curlLibrary = Curl();

    const QUrl url(request.url);
    const QString scheme = url.scheme().toLower();
    const QString shownUrl =
        url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty())
        throw Exception(QStringLiteral("Not a web address: ") + shownUrl);
    if (request.httpsOnly && scheme != u"https")
        throw Exception(QStringLiteral("Not a secure web address: ") + shownUrl);

    // Declared before the curl handle and so freed after it, because libcurl uses this list
    // without copying it.
    std::unique_ptr<curl_slist, CurlDeleter> headerList;
    auto appendHeader = [&headerList, &curlLibrary](const QByteArray &line) {
        // On failure the list built so far is untouched and still owned by headerList, so throwing
        // leaks nothing.
        curl_slist *grown = curlLibrary.slist_append(headerList.get(), line.constData());
        if (!grown)
            throw std::bad_alloc();
        if (!headerList) // appending keeps the head of the list
            headerList.reset(grown);
    };
    // No "Expect: 100-continue" round trip for larger bodies.
    appendHeader("Expect:");
    for (const HttpHeader &h : request.headers) {
        // A colon in the name would move the point where name and value are split. The message
        // shows at most 64 characters of the name and leaves out the value.
        if (h.name.isEmpty() || holdsLineBreak(h.name) || h.name.contains(':') ||
            holdsLineBreak(h.value))
            throw Exception(QStringLiteral("Invalid HTTP header \"%1\" for %2")
                                .arg(QString::fromLatin1(h.name.left(64)), shownUrl));
        // "Name;" is libcurl's way of sending a header with an empty value.
        appendHeader(h.value.isEmpty() ? h.name + ';' : h.name + ": " + h.value);
    }

    std::unique_ptr<CURL, CurlDeleter> curl(curlLibrary.easy_init());
    if (!curl)
        throw Exception(QStringLiteral("The HTTP library could not start a request"));
    CURL *c = curl.get();

    Received received;
    // A negative limit counts as 0.
    received.maxBody = qMax<qint64>(0, request.maxAnswerBytes);
    if (request.bodySink)
        received.sink = &request.bodySink;
    received.cancel = request.cancel;
    // Starts empty, so that after a failure a first character other than zero shows that libcurl
    // wrote a detailed reason.
    char errorText[CURL_ERROR_SIZE] = {};
    const QByteArray encodedUrl = url.toEncoded();

    curlLibrary.easy_setopt(c, CURLOPT_URL, encodedUrl.constData());
    // The same list applies to redirects, so an httpsOnly request can't be led on to an http
    // address.
    const char *protocols = request.httpsOnly ? "https" : "http,https";
    curlLibrary.easy_setopt(c, CURLOPT_PROTOCOLS_STR, protocols);
    curlLibrary.easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    // The first option checks the certificate's chain, the second that the certificate belongs to
    // the host asked for.
    curlLibrary.easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curlLibrary.easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curlLibrary.easy_setopt(c, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    curlLibrary.easy_setopt(c, CURLOPT_MAXREDIRS, kMaxRedirects);
    curlLibrary.easy_setopt(c, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    // Keeps libcurl from using signals, which would disturb a program that calls it from several
    // threads.
    curlLibrary.easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curlLibrary.easy_setopt(
        c, CURLOPT_CONNECTTIMEOUT_MS,
        timeoutMs(QStringLiteral("HttpConnectTimeoutSeconds"), kDefaultConnectTimeoutSeconds));
    // A request's own total wins over the deployment's value: 600 gives 600000 ms.
    curlLibrary.easy_setopt(
        c, CURLOPT_TIMEOUT_MS,
        request.totalTimeoutSeconds > 0
            ? 1000L * request.totalTimeoutSeconds
            : timeoutMs(QStringLiteral("HttpTotalTimeoutSeconds"), kDefaultTotalTimeoutSeconds));
    // Fewer than 1 byte a second on average over this span ends the transfer with the time-out
    // code, so kindOf gives Timeout.
    if (request.stallTimeoutSeconds > 0) {
        curlLibrary.easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curlLibrary.easy_setopt(c, CURLOPT_LOW_SPEED_TIME,
                                static_cast<long>(request.stallTimeoutSeconds));
    }
    curlLibrary.easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    curlLibrary.easy_setopt(c, CURLOPT_HEADERFUNCTION, &onHeaderLine);
    curlLibrary.easy_setopt(c, CURLOPT_HEADERDATA, &received);
    curlLibrary.easy_setopt(c, CURLOPT_WRITEFUNCTION, &onBodyData);
    curlLibrary.easy_setopt(c, CURLOPT_WRITEDATA, &received);
    curlLibrary.easy_setopt(c, CURLOPT_HTTPHEADER, headerList.get());
    if (request.cancel) {
        curlLibrary.easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &onProgress);
        curlLibrary.easy_setopt(c, CURLOPT_XFERINFODATA, &received);
        // The progress callback is off by default; without this line onProgress would not be
        // called and cancel would go unnoticed during the transfer.
        curlLibrary.easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    }

    const QByteArray method = request.method.toUpper();
    if (method == "GET") {
        curlLibrary.easy_setopt(c, CURLOPT_HTTPGET, 1L);
    } else {
        // Other verbs use the POST set-up too, which sends the body; CUSTOMREQUEST below only
        // replaces the word, so "PUT" goes out with its body. The size is given explicitly because
        // the body may hold zero bytes, and libcurl reads it in place, so request must stay
        // unchanged until perform returns.
        curlLibrary.easy_setopt(c, CURLOPT_POST, 1L);
        curlLibrary.easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE,
                                static_cast<curl_off_t>(request.body.size()));
        curlLibrary.easy_setopt(c, CURLOPT_POSTFIELDS, request.body.constData());
        if (method != "POST")
            curlLibrary.easy_setopt(c, CURLOPT_CUSTOMREQUEST, method.constData());
    }

    const CURLcode rc = perform(curlLibrary, c);
    // The order of these checks matters. A cancelled transfer may also have set another flag, and
    // a refused sink or a too large body reaches rc only as a general error. An answer that was
    // complete before cancel was seen is still returned.
    if (request.cancel && request.cancel->load() && rc != CURLE_OK)
        throw EHttpTransportException(
            EHttpTransportException::Kind::Cancelled,
            QStringLiteral("Web request to %1 was cancelled").arg(shownUrl));
    if (received.sinkRefused)
        throw EHttpTransportException(
            EHttpTransportException::Kind::Other,
            QStringLiteral("Web request to %1 failed: the answer could not be stored")
                .arg(shownUrl));
    if (received.tooLarge)
        throw EHttpTransportException(
            EHttpTransportException::Kind::TooLarge,
            QStringLiteral("Web request to %1 failed: the answer is larger than %2")
                .arg(shownUrl, sizeText(received.maxBody)));
    if (rc != CURLE_OK) {
        const QString reason =
            QString::fromUtf8(errorText[0] != '\0' ? errorText : curlLibrary.easy_strerror(rc));
        throw EHttpTransportException(
            kindOf(rc),
            QStringLiteral("Web request to %1 failed: %2").arg(shownUrl, reason.trimmed()));
    }

    // libcurl writes a long through this pointer, so the variable must not be an int.
    long status = 0;
    curlLibrary.easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);

    HttpResponse response;
    response.status = static_cast<int>(status);
    response.statusText = received.statusText;
    response.headers = std::move(received.headers);
    // Empty when a sink took the body.
    response.body = std::move(received.body);
    return response;
}
