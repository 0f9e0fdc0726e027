#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fakes {

// One request as the fake server received it. Header names compare without case.
struct ReceivedRequest
{
    std::string method;
    std::string path;                                // without the query
    std::string target;                              // path and query as sent
    std::multimap<std::string, std::string> headers; // names in lower case
    std::string body;

    bool hasHeader(const std::string &name) const;
    std::string header(const std::string &name) const; // first value, empty when absent
};

// What the server sends back. The status text is the HTTP library's usual phrase for the
// code (RawHttpServer sends any status line).
struct FakeAnswer
{
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
    std::chrono::milliseconds delay{0}; // before answering; cut short when the server stops
    bool never = false;                 // hold the connection until the server stops
};

// A web service stand-in on 127.0.0.1 (an ephemeral port, its own threads), for tests of
// the clients over real HTTP. The test says which requests it expects and how to answer:
//
//     fakes::FakeHttpServer server;
//     server.expect("POST", "/api/thing")
//         .header("Content-type", "application/json")
//         .noHeader("User-Agent")
//         .body(R"({"id":"1"})")
//         .reply(200, R"({"ok":true})");
//     ... call the client with server.url("/api/thing") ...
//     EXPECT_TRUE(server.allExpectationsMet());
//
// A request is answered by the first expectation whose method, path, headers and body all
// fit. A header sent with an empty value is not seen (the HTTP library drops it); look at
// such requests with RawHttpServer. A request that fits none fails the running test at
// once (with the reasons), is recorded as a mismatch and answered with 400;
// allExpectationsMet() also reports expectations that were never met. Set expectations up
// before the client runs. The destructor stops the server, also while a request is held
// unanswered.
class FakeHttpServer
{
public:
    class Expectation
    {
    public:
        Expectation &header(std::string name, std::string value);
        Expectation &noHeader(std::string name);
        Expectation &body(std::string exact);
        Expectation &bodyMatches(std::string description,
                                 std::function<bool(const std::string &)> predicate);
        Expectation &reply(int status, std::string body = {});
        Expectation &reply(FakeAnswer answer);
        Expectation &replyAfter(std::chrono::milliseconds delay, int status, std::string body);
        Expectation &neverReply();
        // The answer made from the request itself, for services that answer what was asked.
        Expectation &replyWith(std::function<FakeAnswer(const ReceivedRequest &)> responder);

    private:
        friend class FakeHttpServer;
        std::string m_method;
        std::string m_path;
        std::vector<std::pair<std::string, std::string>> m_headers;
        std::vector<std::string> m_absentHeaders;
        std::optional<std::string> m_body;
        std::string m_bodyDescription;
        std::function<bool(const std::string &)> m_bodyPredicate;
        FakeAnswer m_answer;
        std::function<FakeAnswer(const ReceivedRequest &)> m_responder;
        int m_hits = 0;

        // Empty when the request fits, else why not.
        std::string misfit(const ReceivedRequest &request) const;
    };

    FakeHttpServer();
    ~FakeHttpServer();
    FakeHttpServer(const FakeHttpServer &) = delete;
    FakeHttpServer &operator=(const FakeHttpServer &) = delete;

    Expectation &expect(std::string method, std::string path);

    int port() const;
    QString url(const std::string &path = {}) const; // "http://127.0.0.1:<port>" + path

    std::vector<ReceivedRequest> received() const;
    std::vector<std::string> mismatches() const;
    // No mismatch, and every expectation answered at least once.
    ::testing::AssertionResult allExpectationsMet() const;

    // Ends held requests and the server's threads; later calls do nothing.
    void stop();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// For answers that the HTTP library cannot write: any status line, broken headers, a body
// that is cut off. Every connection gets the same bytes; the request is read (head and a
// Content-Length body) and kept before the answer goes out, then the connection is closed.
class RawHttpServer
{
public:
    explicit RawHttpServer(std::string response);
    ~RawHttpServer();
    RawHttpServer(const RawHttpServer &) = delete;
    RawHttpServer &operator=(const RawHttpServer &) = delete;

    QString url(const std::string &path = {}) const;
    std::vector<std::string> receivedRequests() const; // raw request bytes
    void stop();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// An HTTPS server on 127.0.0.1 whose certificate no one trusts (self-signed, made by the
// openssl program): it answers every GET with 200 and the body, to show that a client
// refuses it. ok() is false when the certificate could not be made.
class UntrustedHttpsServer
{
public:
    explicit UntrustedHttpsServer(std::string body);
    ~UntrustedHttpsServer();
    UntrustedHttpsServer(const UntrustedHttpsServer &) = delete;
    UntrustedHttpsServer &operator=(const UntrustedHttpsServer &) = delete;

    bool ok() const;
    QString url(const std::string &path = {}) const; // "https://127.0.0.1:<port>" + path
    int answered() const;                            // requests that got the body

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// A local address where nothing listens: connections to it are refused.
QString refusingUrl(const std::string &path = {});

} // namespace fakes
