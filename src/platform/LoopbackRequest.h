#pragma once

#include <QByteArray>
#include <QString>

// One HTTP/1.1 request as a small server of ours on the loop-back address reads it from its
// connection: the request line, the header lines and a body of the length they give.
struct TLoopbackRequest
{
    enum class State {
        Incomplete, // more bytes are needed
        Complete,
        Bad, // not a request this server takes; Problem says why
    };
    State state = State::Incomplete;
    QByteArray Method; // also of a bad request, once its request line was read
    QByteArray Target; // path and query as sent
    QByteArray Body;
    QString Problem;
};

// The request in what has arrived so far. Bad: a head longer than 64 KiB, a request line
// that is not "method target HTTP/1.x", a header line without a colon, a Content-Length that
// is not a number, given twice with different values or over `maxBody`, or a body sent in
// chunks. Without a Content-Length the body is empty.
TLoopbackRequest ReadLoopbackRequest(const QByteArray &received, qsizetype maxBody);
