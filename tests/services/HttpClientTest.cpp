/*
 * Checks the HTTP layer on two levels: HttpClient::send with a plain HttpRequest, and
 * SendServiceRequest and PostServiceRequest, which take a ServiceRequest with a key and a body.
 * FakeHttpServer matches requests against expectations and records them; RawHttpServer answers
 * with given bytes and shows the request as it was sent. Transport failures arrive as
 * EHttpTransportException with a kind, while PostServiceRequest turns a status other than 200 into
 * the exception type it is given. The fixture cuts the total time-out to one second, so a hanging
 * server does not hold up the run.
 */
#include "services/HttpClient.h"

#include "core/Deployment.h"
#include "fakes/FakeHttpServer.h"
#include "services/ServiceExceptions.h"
#include "services/ServiceRequest.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace std::chrono_literals;

namespace {

const QString kKey = QStringLiteral("Key0123456789abcdefABCDEF0123456");

class HttpClientTest : public ::testing::Test
{
protected:
    void SetUp() override { Deployment::setOverride("HttpTotalTimeoutSeconds", "1"); }
    void TearDown() override { Deployment::clearOverrides(); }

    // Googletest builds a new fixture for each test, so expectations and recorded requests do not
    // carry over.
    fakes::FakeHttpServer server;
};

// Header names are case-insensitive in HTTP, so a raw request is lowered before it is searched.
std::string lower(std::string text)
{
    return QString::fromStdString(text).toLower().toStdString();
}

// Sets the address, key and body and leaves the other fields at their defaults, so a test states
// only what it changes.
ServiceRequest serviceRequest(const QString &url)
{
    ServiceRequest r;
    r.url = url;
    r.apiKey = kKey;
    r.body = R"({"q":"x"})";
    return r;
}

TEST_F(HttpClientTest, ServiceHeadersFollowTheCallersChoice)
{
    struct Case
    {
        const char *why;
        QString userAgent;
        bool noCache;
        QByteArray contentType;
    };
    const Case cases[] = {
        {"no user agent", QString(), false, "application/json"},
        {"blank user agent counts as none", QStringLiteral(" \t "), false, "application/json"},
        {"user agent and no-cache", QStringLiteral("Pardex/2026.12"), true, "application/json"},
        {"xml body", QString(), false, "application/xml"},
    };
    for (const Case &c : cases) {
        fakes::FakeHttpServer s;
        // The chain yields a reference to the expectation, which is kept so that the conditions
        // that depend on the case can still be added before the request goes out.
        auto &e = s.expect("POST", "/svc")
                      .header("Content-type", c.contentType.toStdString())
                      .header("Authorization", kKey.toStdString())
                      .body(R"({"q":"x"})")
                      .reply(200, "ok");
        // Trimmed like this, the blank agent of the second case falls under the same rule as a
        // missing one: no header at all.
        if (c.userAgent.trimmed().isEmpty())
            e.noHeader("User-Agent");
        else
            e.header("User-Agent", c.userAgent.toStdString());
        if (c.noCache)
            e.header("Cache-Control", "no-cache");
        else
            e.noHeader("Cache-Control");

        ServiceRequest r = serviceRequest(s.url("/svc"));
        r.userAgent = c.userAgent;
        r.noCache = c.noCache;
        r.contentType = c.contentType;
        EXPECT_EQ(PostServiceRequest(r, QStringLiteral("failed: ")), u"ok") << c.why;
        EXPECT_TRUE(s.allExpectationsMet()) << c.why;
        // An Expect header asks the server for an interim answer before the body is sent, which
        // would add a wait to the request.
        EXPECT_FALSE(s.received().at(0).hasHeader("Expect")) << c.why;

        // The fake's HTTP library hides headers with an empty value; the raw request shows
        // that none was sent.
        fakes::RawHttpServer raw("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
        // Only the address changes, so the raw server sees the same choice of headers as the fake
        // one before it.
        r.url = raw.url("/svc");
        SendServiceRequest(r);
        const std::string sent = lower(raw.receivedRequests().at(0));
        // The leading line break ties the match to the start of a header line, so the same words
        // inside a value do not count.
        EXPECT_EQ(sent.find("\r\nuser-agent") != std::string::npos,
                  !c.userAgent.trimmed().isEmpty())
            << c.why;
        EXPECT_EQ(sent.find("\r\ncache-control") != std::string::npos, c.noCache) << c.why;
    }
}

TEST_F(HttpClientTest, OnlyStatus200IsSuccess)
{
    struct Case
    {
        int status;
        const char *line;
    };
    // Even 201 and 204, which HTTP counts as successes, must raise the exception.
    const Case cases[] = {
        {201, "201 Created"},      {204, "204 No Content"}, {304, "304 Not Modified"},
        {401, "401 Unauthorized"}, {404, "404 Not Found"},  {500, "500 Internal Server Error"},
    };
    for (const Case &c : cases) {
        fakes::FakeHttpServer s;
        // A 304 answer has no body in HTTP, so the fake gets an empty one for it.
        s.expect("POST", "/svc").reply(c.status, c.status == 304 ? "" : "body");
        try {
            PostServiceRequest<EPricingException>(serviceRequest(s.url("/svc")),
                                                  QStringLiteral("Error retrieving price: "));
            // ADD_FAILURE lets the loop go on to the remaining statuses, where FAIL would leave
            // the test.
            ADD_FAILURE() << "no exception for " << c.status;
        } catch (const EPricingException &e) {
            // The message is the caller's prefix, the number and the reason phrase, for example
            // "Error retrieving price: 404 Not Found".
            EXPECT_EQ(e.Message(), QStringLiteral("Error retrieving price: ") + c.line);
            EXPECT_FALSE(e.Message().contains(kKey));
        }
    }
}

TEST_F(HttpClientTest, StatusTextIsKeptAsSent)
{
    struct Case
    {
        const char *statusLine;
        int status;
        const char *text;
    };
    // The phrase must come from the answer and not from a table of standard phrases: 200 stays
    // "Fine Thanks", and a bare 500 gives an empty text.
    const Case cases[] = {
        {"HTTP/1.1 503 Gateway Taking A Nap", 503, "Gateway Taking A Nap"},
        {"HTTP/1.1 200 Fine Thanks", 200, "Fine Thanks"},
        {"HTTP/1.1 500", 500, ""}, // no reason phrase at all
    };
    for (const Case &c : cases) {
        fakes::RawHttpServer raw(std::string(c.statusLine) +
                                 "\r\nContent-Length: 4\r\nX-Trace: t1\r\n\r\nbody");
        HttpRequest request;
        request.url = raw.url("/svc");
        const HttpResponse response = HttpClient::send(request);
        EXPECT_EQ(response.status, c.status) << c.statusLine;
        EXPECT_EQ(response.statusText, QString::fromUtf8(c.text)) << c.statusLine;
        EXPECT_EQ(response.body, "body");
        // The answer spells the name X-Trace, so this look-up also shows that header() ignores
        // case.
        EXPECT_EQ(response.header("x-trace"), "t1");
    }
}

TEST_F(HttpClientTest, GetSendsOnlyTheGivenHeaders)
{
    // The literal of the answer is split because a hex escape takes in all hex digits that follow
    // it: unsplit, the 2026 would become part of the last escape.
    server.expect("GET", "/version.txt")
        .noHeader("User-Agent")
        .noHeader("Content-type")
        .header("X-Own", "1")
        .reply(200, "\xEF\xBB\xBF"
                    "2026.12");
    HttpRequest request;
    request.method = "GET";
    request.url = server.url("/version.txt?guid=abc");
    request.headers = {{"X-Own", "1"}};
    const HttpResponse response = HttpClient::send(request);
    EXPECT_TRUE(response.isOk());
    EXPECT_EQ(response.text(), u"2026.12"); // the byte-order mark is not part of the text
    EXPECT_TRUE(server.allExpectationsMet());
    // The expectation names the path without the query, so the query is checked here on the
    // recorded target.
    EXPECT_EQ(server.received().at(0).target, "/version.txt?guid=abc");
}

TEST_F(HttpClientTest, SlowServerEndsInTheTimeout)
{
    // Ten seconds lie far beyond the fixture's one-second total time-out, so the answer cannot
    // arrive first.
    server.expect("POST", "/slow").replyAfter(10s, 200, "late");
    try {
        SendServiceRequest(serviceRequest(server.url("/slow")));
        FAIL() << "no time-out";
    } catch (const EHttpTransportException &e) {
        EXPECT_EQ(e.kind(), EHttpTransportException::Kind::Timeout);
        EXPECT_TRUE(e.Message().contains(u"timed out")) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(server.url("/slow"))) << e.Message().toStdString();
        EXPECT_FALSE(e.Message().contains(kKey));
    }
}

TEST_F(HttpClientTest, RefusedConnectionIsATransportError)
{
    try {
        SendServiceRequest(serviceRequest(fakes::refusingUrl("/svc?customer=1")));
        FAIL() << "no error";
    } catch (const EHttpTransportException &e) {
        // A refused connection has its own kind, so a caller can tell it from a time-out.
        EXPECT_EQ(e.kind(), EHttpTransportException::Kind::CouldNotConnect);
        EXPECT_TRUE(e.Message().contains(fakes::refusingUrl("/svc")));
        EXPECT_FALSE(e.Message().contains(u"customer=1")); // no query in the message
        EXPECT_FALSE(e.Message().contains(kKey));
    }
}

TEST_F(HttpClientTest, RefusesRequestsThatMustNotGoOut)
{
    HttpRequest other;
    // A scheme other than HTTP has to be turned down, or a local file could be read through the
    // client.
    other.url = QStringLiteral("file:///etc/passwd");
    EXPECT_THROW(HttpClient::send(other), Exception);

    // A key with a line break would smuggle in a header of its own.
    ServiceRequest injected = serviceRequest(server.url("/svc"));
    injected.apiKey = QStringLiteral("secret\r\nX-Injected: 1");
    try {
        SendServiceRequest(injected);
        FAIL() << "header with a line break was sent";
    } catch (const Exception &e) {
        // The rejected value is the key itself, so the message must not quote it.
        EXPECT_FALSE(e.Message().contains(u"secret"));
    }
    // An empty record shows that the refusal comes before anything is sent.
    EXPECT_TRUE(server.received().empty());
}

} // namespace

namespace {

TEST_F(HttpClientTest, AnswersAreCappedAsSoonAsTheyAreKnownToBeLonger)
{
    // 16777216 bytes. This has to equal the default of maxAnswerBytes, because the last two cases
    // sit exactly at it and one byte above it.
    constexpr qint64 kDefault = 16 * 1024 * 1024;
    struct Case
    {
        const char *why;
        qint64 limit; // 0: the request's default
        qint64 length;
        bool declared; // with Content-Length, else ended by the closed connection
        bool fits;
    };
    // The limit is inclusive: with a limit of 1000, a body of 1000 bytes passes and one of 1001
    // fails. That pair runs with and without a declared length, because an undeclared excess can
    // be noticed only while the body arrives.
    const Case cases[] = {
        {"at the limit, declared", 1000, 1000, true, true},
        {"one byte over, declared", 1000, 1001, true, false},
        {"at the limit, undeclared", 1000, 1000, false, true},
        {"one byte over, undeclared", 1000, 1001, false, false},
        {"the default limit, undeclared", 0, kDefault, false, true},
        {"over the default limit, undeclared", 0, kDefault + 1, false, false},
    };
    for (const Case &c : cases) {
        std::string head = "HTTP/1.1 200 OK\r\n";
        // Without Content-Length the body ends where the connection is closed, so the client
        // cannot know the size beforehand.
        head += c.declared ? "Content-Length: " + std::to_string(c.length) + "\r\n"
                           : std::string("Connection: close\r\n");
        fakes::RawHttpServer raw(head + "\r\n" + std::string(static_cast<size_t>(c.length), 'x'));
        HttpRequest request;
        request.url = raw.url("/big");
        // A limit of 0 leaves the field alone, so the request's own default is what gets tested.
        if (c.limit > 0)
            request.maxAnswerBytes = c.limit;
        // Either way out is checked against the same flag: an answer is right only if the case
        // fits, an exception only if it does not.
        try {
            const HttpResponse response = HttpClient::send(request);
            EXPECT_TRUE(c.fits) << c.why;
            EXPECT_EQ(response.body.size(), c.length) << c.why;
        } catch (const EHttpTransportException &e) {
            EXPECT_FALSE(c.fits) << c.why;
            EXPECT_EQ(e.kind(), EHttpTransportException::Kind::TooLarge) << c.why;
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Web request to ") + raw.url("/big") +
                                               QStringLiteral(" failed")))
                << e.Message().toStdString();
        }
    }
}

TEST_F(HttpClientTest, AHugeDeclaredAnswerEndsBeforeItsBody)
{
    // 500 MB announced, a few bytes sent: the request must not wait for or keep them.
    fakes::RawHttpServer raw("HTTP/1.1 200 OK\r\nContent-Length: 500000000\r\n\r\nxyz");
    try {
        PostServiceRequest(serviceRequest(raw.url("/svc")), QStringLiteral("failed: "));
        FAIL() << "a 500 MB answer was taken";
    } catch (const EHttpTransportException &e) {
        // TooLarge has to come from the announced 500000000 against the limit of 16777216; the
        // three bytes that arrive would never reach it.
        EXPECT_EQ(e.kind(), EHttpTransportException::Kind::TooLarge);
        EXPECT_TRUE(e.Message().endsWith(u"the answer is larger than 16 MiB"))
            << e.Message().toStdString();
        EXPECT_FALSE(e.Message().contains(kKey));
    }
}

TEST_F(HttpClientTest, ServiceRedirectsAreNotFollowed)
{
    // Only /svc is expected: a request that followed the redirect would be a mismatch.
    fakes::FakeAnswer moved;
    moved.status = 302;
    // A relative location is resolved against the server that sent it, so the same answer serves
    // both servers of this test.
    moved.headers = {{"Location", "/elsewhere"}};
    server.expect("POST", "/svc").reply(moved);
    try {
        PostServiceRequest<EPricingException>(serviceRequest(server.url("/svc")),
                                              QStringLiteral("Error retrieving price: "));
        FAIL() << "a redirect counted as an answer";
    } catch (const EPricingException &e) {
        // The redirect is treated like any other status that is not 200: prefix, number and
        // phrase.
        EXPECT_EQ(e.Message(), u"Error retrieving price: 302 Found");
    }
    EXPECT_TRUE(server.allExpectationsMet());

    // A request that asks for it follows.
    fakes::FakeHttpServer web;
    web.expect("GET", "/old").reply(moved);
    web.expect("GET", "/elsewhere").reply(200, "here");
    HttpRequest request;
    request.method = "GET";
    request.url = web.url("/old");
    request.followRedirects = true;
    EXPECT_EQ(HttpClient::send(request).text(), u"here");
    EXPECT_TRUE(web.allExpectationsMet());
}

} // namespace

TEST_F(HttpClientTest, StreamedBodiesGoToTheSinkAndItsRefusalEndsTheTransfer)
{
    // 204800 bytes, enough to arrive in several pieces, which the check on the count below relies
    // on.
    const std::string body(200 * 1024, 'x');
    server.expect("GET", "/big").reply(200, body);
    QByteArray collected;
    int pieces = 0;
    HttpRequest request;
    request.method = "GET";
    request.url = server.url("/big");
    // The sink gets the body piece by piece, so it has to append. Its return value steers the
    // transfer: true goes on, false ends it with an exception.
    request.bodySink = [&](QByteArrayView piece) {
        collected.append(piece);
        ++pieces;
        return true;
    };
    const HttpResponse response = HttpClient::send(request);
    EXPECT_TRUE(response.isOk());
    EXPECT_TRUE(response.body.isEmpty()); // nothing is held besides what the sink got
    EXPECT_EQ(collected.size(), qsizetype(body.size()));
    EXPECT_GT(pieces, 1);

    request.bodySink = [](QByteArrayView) { return false; };
    EXPECT_THROW(HttpClient::send(request), EHttpTransportException);
    // The size limit holds for streamed bodies as well.
    request.bodySink = [](QByteArrayView) { return true; };
    // 1000 against a body of 204800 bytes. The sink accepts everything here, so only the limit can
    // end the transfer.
    request.maxAnswerBytes = 1000;
    try {
        HttpClient::send(request);
        FAIL() << "no limit";
    } catch (const EHttpTransportException &e) {
        EXPECT_EQ(e.kind(), EHttpTransportException::Kind::TooLarge);
    }
}

TEST_F(HttpClientTest, ACancelledRequestEndsBeforeItsTimeout)
{
    // Replaces the fixture's one second. With 30 seconds to go, a request that ends early was
    // ended by the flag and not by the time-out.
    Deployment::setOverride("HttpTotalTimeoutSeconds", "30");
    server.expect("GET", "/hang").neverReply();
    // One thread sets the flag while another is inside send, so it has to be atomic. The request
    // holds only its address, so the flag must outlive the call.
    std::atomic<bool> cancel{false};
    HttpRequest request;
    request.method = "GET";
    request.url = server.url("/hang");
    request.cancel = &cancel;
    std::thread canceller([&cancel] {
        // The pause gives the request time to get under way, so that a running transfer is
        // cancelled and not one yet to start.
        std::this_thread::sleep_for(200ms);
        cancel = true;
    });
    const auto start = std::chrono::steady_clock::now();
    try {
        HttpClient::send(request);
        FAIL() << "no answer expected";
    } catch (const EHttpTransportException &e) {
        EXPECT_EQ(e.kind(), EHttpTransportException::Kind::Cancelled);
    }
    canceller.join();
    // The bound lies between the 200 ms of the cancel and the 30 s time-out, with room for a slow
    // machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
}

TEST_F(HttpClientTest, HttpsOnlyRequestsRefusePlainAddresses)
{
    HttpRequest request;
    request.method = "GET";
    // The fake server speaks plain HTTP, so its address is just what httpsOnly has to refuse.
    request.url = server.url("/x");
    request.httpsOnly = true;
    EXPECT_THROW(HttpClient::send(request), Exception);
    // Nothing was recorded, so the address is checked before the request goes out.
    EXPECT_TRUE(server.received().empty());
}
