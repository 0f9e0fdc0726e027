#pragma once

#include "platform/Exceptions.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <atomic>
#include <functional>

// The program's one HTTP client. Every call blocks the calling thread until the answer
// is in, the time-out has run out or the connection failed; no event loop runs meanwhile.
// A window does not call it on its own thread: it runs the call through ServiceCall
// (platform/forms/ServiceCall.h), so that it keeps repainting while it waits.
// HTTP/1.1 only, so the server's status text reaches the caller.
// Time-outs are deployment values in seconds: "HttpConnectTimeoutSeconds" (default 10)
// and "HttpTotalTimeoutSeconds" (default 60); they are read at every call.
// Only http and https URLs are sent. Redirects are not followed unless the request asks for
// it (then at most 10, http and https only): a service's 3xx answer is its answer.
// An answer body is at most maxAnswerBytes long (16 MiB unless the request says otherwise);
// a longer one ends the request as a transport failure as soon as it is known to be longer.
// A request made for someone who abandons it (CallAbort: the user's Esc or close, the
// program's end) ends within a fraction of a second with ECallAbandoned.

struct HttpHeader
{
    QByteArray name;
    QByteArray value;
};

struct HttpRequest
{
    QByteArray method = "POST"; // "GET", "POST" or another verb
    QString url;
    QList<HttpHeader> headers; // sent in this order, after the client's Host and Accept
    QByteArray body;           // sent as it is (not for GET)
    bool followRedirects = false;
    qint64 maxAnswerBytes = 16 * 1024 * 1024;
    // Only https is sent (also on redirects), with the server's certificate verified as
    // always; an http address is refused before anything goes out.
    bool httpsOnly = false;
    // When set, the answer's body goes here piece by piece instead of into
    // HttpResponse::body (a download written to a file is never held whole in memory).
    // The size limit still applies; returning false ends the transfer as a failure.
    std::function<bool(QByteArrayView)> bodySink;
    // When set, the transfer ends soon after it becomes true (Kind::Cancelled): a window
    // that closes does not wait for a hung server's time-out.
    const std::atomic<bool> *cancel = nullptr;
    // 0: the deployment's "HttpTotalTimeoutSeconds". Downloads of large files set their own.
    int totalTimeoutSeconds = 0;
    // When above 0, a transfer that moves nothing for that many seconds ends as a time-out.
    int stallTimeoutSeconds = 0;
};

struct HttpResponse
{
    int status = 0;
    QString statusText; // the reason phrase exactly as the server sent it
    QList<HttpHeader> headers;
    QByteArray body;

    bool isOk() const { return status == 200; }
    // "<status> <status text>", the form every service puts in its failure message.
    QString statusLine() const { return QString::number(status) + u' ' + statusText; }
    // The body as text: UTF-8, a leading byte-order mark dropped.
    QString text() const;
    // The first header of that name (any case); empty when absent.
    QByteArray header(QByteArrayView name) const;
};

// The request never got an answer. The message names the failure and the address without
// its query; it never holds a header value.
class EHttpTransportException : public Exception
{
public:
    enum class Kind { Timeout, CouldNotConnect, HostNotFound, TooLarge, Cancelled, Other };
    EHttpTransportException(Kind kind, QString message)
        : Exception(std::move(message)), m_kind(kind)
    {
    }
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

namespace HttpClient {
// One line of an answer's head, without its line end: a status line ("HTTP/1.1 404 Not
// Found") gives the status and its text exactly as sent (everything after the second blank);
// "Name: value" gives a header, its name and value trimmed; anything else nothing.
struct HeadLine
{
    enum class Kind { None, Status, Header };
    Kind kind = Kind::None;
    int status = 0;
    QString statusText;
    HttpHeader header;
};
HeadLine ParseHeadLine(QByteArrayView line);

// Sends the request and returns whatever status came back. Raises EHttpTransportException
// when no answer arrives, the answer is too large, the sink refused it or the request was
// cancelled, ECallAbandoned when the calling thread's work is abandoned, and Exception for a
// request that must not be sent (a URL that is not http or https, or not https with
// httpsOnly; a header holding a line break).
HttpResponse send(const HttpRequest &request);
} // namespace HttpClient
