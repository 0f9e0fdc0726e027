/*
 * Feeds raw request bytes to ReadLoopbackRequest together with a body limit, and checks the
 * verdict it returns. The bytes may be a partial request, so the result says whether to wait for
 * more, take the request or refuse it. A table covers the verdict, the body and the problem text;
 * single calls after it cover the method and the target, including those of a refused request.
 */
#include "platform/LoopbackRequest.h"

#include <gtest/gtest.h>

namespace {

using State = TLoopbackRequest::State;

TEST(LoopbackRequestTest, ARequestIsTakenWhenItsBodyIsWhole)
{
    // The declared 12 bytes are exactly "xmlParam=%3C": 9 up to the equals sign and 3 for the
    // escape. The body thus stays in its encoded form. The lower-case header name has to be
    // recognised too.
    const QByteArray head = "POST /k3y?x=1 HTTP/1.1\r\nHost: 127.0.0.1:5000\r\n"
                            "Content-Type: application/x-www-form-urlencoded\r\n"
                            "content-length: 12\r\n\r\n";
    struct Case
    {
        const char *why;
        QByteArray received;
        State state;
        QByteArray body;
    };
    const Case cases[] = {
        {"head still coming", "POST /k3y HTTP/1.1\r\nHost: x\r\n", State::Incomplete, {}},
        {"body still coming", head + "xmlParam=", State::Incomplete, {}},
        {"whole", head + "xmlParam=%3C", State::Complete, "xmlParam=%3C"},
        {"bytes after the body are not its", head + "xmlParam=%3Cextra", State::Complete,
         "xmlParam=%3C"},
        {"no length, no body", "GET / HTTP/1.1\r\nHost: x\r\n\r\n", State::Complete, {}},
        {"same length twice", "POST / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 1\r\n\r\na",
         State::Complete, "a"},
        {"lengths differ",
         "POST / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab",
         State::Bad,
         {}},
        {"length not a number", "POST / HTTP/1.1\r\nContent-Length: 1x\r\n\r\na", State::Bad, {}},
        {"negative length", "POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", State::Bad, {}},
        {"over the limit", "POST / HTTP/1.1\r\nContent-Length: 101\r\n\r\n", State::Bad, {}},
        {"chunked",
         "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n1\r\na\r\n0\r\n\r\n",
         State::Bad,
         {}},
        {"no request line", "hello\r\n\r\n", State::Bad, {}},
        {"not HTTP/1", "POST / SPDY/3\r\n\r\n", State::Bad, {}},
        {"header without a name", "POST / HTTP/1.1\r\n: x\r\n\r\n", State::Bad, {}},
        {"endless head", "POST / HTTP/1.1\r\nX: " + QByteArray(70 * 1024, 'a'), State::Bad, {}},
    };
    for (const Case &c : cases) {
        // With a limit of 100, a declared length of 101 is refused from the head alone, before a
        // body byte has come.
        const TLoopbackRequest r = ReadLoopbackRequest(c.received, 100);
        EXPECT_EQ(r.state, c.state) << c.why;
        EXPECT_EQ(r.Body, c.body) << c.why;
        // A problem text goes with Bad and with no other state, so an incomplete request carries
        // none.
        EXPECT_EQ(r.Problem.isEmpty(), c.state != State::Bad) << c.why;
    }
    const TLoopbackRequest whole = ReadLoopbackRequest(head + "xmlParam=%3C", 100);
    EXPECT_EQ(whole.Method, "POST");
    EXPECT_EQ(whole.Target, "/k3y?x=1");
    // A refused body still names its request, so its server knows whose it was.
    const TLoopbackRequest large = ReadLoopbackRequest(head, 5);
    EXPECT_EQ(large.state, State::Bad);
    EXPECT_EQ(large.Target, "/k3y?x=1");
}

} // namespace
