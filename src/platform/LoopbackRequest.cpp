/*
 * Reads one HTTP request out of the bytes a connection has delivered so far. Nothing is remembered
 * between calls: the caller passes everything received from the start of the request, and the head
 * is parsed afresh each time. The result stays Incomplete until the head and the announced body
 * are there, while a fault in the head is reported without waiting for the body.
 */
#include "platform/LoopbackRequest.h"

#include <QList>

namespace {

constexpr qsizetype kMaxHead = 64 * 1024;

// Passing r keeps the method and target already read in the refused request.
TLoopbackRequest bad(const char *problem, TLoopbackRequest r = {})
{
    r.state = TLoopbackRequest::State::Bad;
    r.Problem = QString::fromLatin1(problem);
    return r;
}

bool isToken(const QByteArray &text)
{
    if (text.isEmpty())
        return false;
    for (const char c : text) {
        // Bytes above 127 are refused whether char is signed or not: as negative values they fail
        // the first test, otherwise the second.
        if (c <= ' ' || c >= 127)
            return false;
    }
    return true;
}

} // namespace

TLoopbackRequest ReadLoopbackRequest(const QByteArray &received, qsizetype maxBody)
{
    const qsizetype headEnd = received.indexOf("\r\n\r\n");
    // The limit also holds before the end of the head is seen, so an endless head is not waited
    // for.
    if (headEnd < 0)
        return received.size() > kMaxHead ? bad("the request head is too long")
                                          : TLoopbackRequest{};
    if (headEnd > kMaxHead)
        return bad("the request head is too long");

    const QList<QByteArray> lines = received.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.front().trimmed().split(' ');
    if (requestLine.size() != 3 || !isToken(requestLine[0]) || !isToken(requestLine[1]) ||
        !requestLine[2].startsWith("HTTP/1."))
        return bad("not an HTTP/1.x request line");
    TLoopbackRequest r;
    r.Method = requestLine[0];
    r.Target = requestLine[1];

    qsizetype length = 0;
    bool lengthGiven = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return bad("a header line without a name", r);
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "transfer-encoding")
            return bad("a body sent in chunks", r);
        if (name != "content-length")
            continue;
        bool ok = false;
        const qlonglong n = value.toLongLong(&ok);
        // toLongLong accepts a leading "+", so that is refused separately.
        if (!ok || n < 0 || value.startsWith('+'))
            return bad("a Content-Length that is not a number", r);
        // Needs the flag, since a length of 0 may also have been given.
        if (lengthGiven && n != length)
            return bad("two different Content-Length values", r);
        if (n > maxBody)
            return bad("the body is too large", r);
        length = static_cast<qsizetype>(n);
        lengthGiven = true;
    }

    // Skips the four bytes of the blank line's CR LF CR LF. Bytes after the body are left out of
    // the result.
    const qsizetype bodyStart = headEnd + 4;
    if (received.size() - bodyStart < length)
        return {};
    r.state = TLoopbackRequest::State::Complete;
    r.Body = received.mid(bodyStart, length);
    return r;
}
