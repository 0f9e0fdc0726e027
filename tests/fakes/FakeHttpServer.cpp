/*
 * Gives tests real sockets on 127.0.0.1. FakeHttpServer records each request, compares it with the
 * expectations and answers from the first that fits; RawHttpServer sends fixed bytes from its own
 * accept loop; UntrustedHttpsServer serves HTTPS with a self-signed certificate made at run time;
 * refusingUrl names a port where nothing listens. The servers take a port the system picks and
 * keep their thread and data in a State on the heap. The thread works on State by reference, so it
 * is joined before State goes.
 */
#include "fakes/FakeHttpServer.h"

#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <httplib.h>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace fakes {

namespace {

std::string lower(std::string text)
{
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char can have for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A client that gives up writes into a closed connection; that must not end the test run.
void ignoreBrokenPipes()
{
    // The static makes this happen once, however many servers are created. The setting holds for
    // the whole process: a write to a closed connection then returns an error instead of raising
    // the signal.
    static const bool done = [] {
        std::signal(SIGPIPE, SIG_IGN);
        return true;
    }();
    (void)done;
}

// The path is appended as it is, so it needs its leading slash.
QString localUrl(int port, const std::string &path)
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port) + QString::fromStdString(path);
}

// Waits until the server stops or the time has passed; true when it stopped.
bool waitForStop(std::mutex &mutex, std::condition_variable &cv, const bool &stopping,
                 std::optional<std::chrono::milliseconds> limit)
{
    // The wait releases the lock, so other requests go on meanwhile. The flag is tested before
    // sleeping, so a stop that came earlier is not missed.
    std::unique_lock lock(mutex);
    if (limit)
        return cv.wait_for(lock, *limit, [&] { return stopping; });
    cv.wait(lock, [&] { return stopping; });
    return true;
}

} // namespace

// --- ReceivedRequest -------------------------------------------------------------------

bool ReceivedRequest::hasHeader(const std::string &name) const
{
    // handle stores the names in lower case, so the name asked for must be lowered too.
    return headers.find(lower(name)) != headers.end();
}

std::string ReceivedRequest::header(const std::string &name) const
{
    const auto it = headers.find(lower(name));
    // An absent header and an empty one look the same here; hasHeader tells them apart.
    return it == headers.end() ? std::string() : it->second;
}

// --- Expectation -----------------------------------------------------------------------

FakeHttpServer::Expectation &FakeHttpServer::Expectation::header(std::string name,
                                                                 std::string value)
{
    // Conditions add up: each further call is one more header that has to fit.
    m_headers.emplace_back(std::move(name), std::move(value));
    return *this;
}

FakeHttpServer::Expectation &FakeHttpServer::Expectation::noHeader(std::string name)
{
    m_absentHeaders.push_back(std::move(name));
    return *this;
}

FakeHttpServer::Expectation &FakeHttpServer::Expectation::body(std::string exact)
{
    m_body = std::move(exact);
    return *this;
}

FakeHttpServer::Expectation &
FakeHttpServer::Expectation::bodyMatches(std::string description,
                                         std::function<bool(const std::string &)> predicate)
{
    m_bodyDescription = std::move(description);
    m_bodyPredicate = std::move(predicate);
    return *this;
}

// Changes status and body only; a delay, content type or headers set before stay.
FakeHttpServer::Expectation &FakeHttpServer::Expectation::reply(int status, std::string body)
{
    m_answer.status = status;
    m_answer.body = std::move(body);
    return *this;
}

// Replaces the whole answer, including a delay or neverReply set before, so it has to come first
// in a chain.
FakeHttpServer::Expectation &FakeHttpServer::Expectation::reply(FakeAnswer answer)
{
    m_answer = std::move(answer);
    return *this;
}

FakeHttpServer::Expectation &
FakeHttpServer::Expectation::replyAfter(std::chrono::milliseconds delay, int status,
                                        std::string body)
{
    reply(status, std::move(body));
    m_answer.delay = delay;
    return *this;
}

// The request is held until the server stops; only then does handle run on to its end.
FakeHttpServer::Expectation &FakeHttpServer::Expectation::neverReply()
{
    m_answer.never = true;
    return *this;
}

// The responder's result takes the place of the fixed answer altogether, its delay and never
// included.
FakeHttpServer::Expectation &
FakeHttpServer::Expectation::replyWith(std::function<FakeAnswer(const ReceivedRequest &)> responder)
{
    m_responder = std::move(responder);
    return *this;
}

// Collects all conditions that fail instead of stopping at the first; an empty result means that
// the request fits. A missing header, for instance, adds "header Authorization missing; ".
std::string FakeHttpServer::Expectation::misfit(const ReceivedRequest &request) const
{
    std::string why;
    for (const auto &[name, value] : m_headers) {
        if (!request.hasHeader(name))
            why += "header " + name + " missing; ";
        else if (request.header(name) != value)
            why += "header " + name + " is \"" + request.header(name) + "\", expected \"" + value +
                   "\"; ";
    }
    for (const std::string &name : m_absentHeaders) {
        if (request.hasHeader(name))
            why += "header " + name + " present (\"" + request.header(name) + "\"); ";
    }
    // Without a call to body() anything is accepted, whereas body("") demands an empty one. An
    // exact body and a predicate can both be set, and then both must hold.
    if (m_body && request.body != *m_body)
        why += "body is " + request.body + ", expected " + *m_body + "; ";
    if (m_bodyPredicate && !m_bodyPredicate(request.body))
        why += "body " + request.body + " is not " + m_bodyDescription + "; ";
    return why;
}

// --- FakeHttpServer --------------------------------------------------------------------

struct FakeHttpServer::State
{
    httplib::Server server;
    std::thread thread;
    int port = 0;

    // Guards stopping, expectations, received and mismatches, which the test's thread shares with
    // the handlers.
    mutable std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
    std::deque<Expectation> expectations; // deque: references stay valid as it grows
    std::vector<ReceivedRequest> received;
    std::vector<std::string> mismatches;

    void handle(const httplib::Request &request, httplib::Response &response);
};

// Runs on the library's threads, possibly several at once. The request is copied first, matched
// under the lock and answered after the lock is released, so a slow answer does not block other
// requests or the test's queries.
void FakeHttpServer::State::handle(const httplib::Request &request, httplib::Response &response)
{
    ReceivedRequest got;
    got.method = request.method;
    got.path = request.path;
    got.target = request.target;
    got.body = request.body;
    for (const auto &[name, value] : request.headers) {
        // The library adds these for its own bookkeeping; they did not come from the client.
        if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" ||
            name == "LOCAL_PORT")
            continue;
        got.headers.emplace(lower(name), value);
    }

    std::optional<FakeAnswer> answer;
    std::function<FakeAnswer(const ReceivedRequest &)> responder;
    std::string why;
    {
        std::lock_guard lock(mutex);
        received.push_back(got);
        for (Expectation &e : expectations) {
            // path has no query string while target keeps it, so an expectation for "/a" also
            // takes "/a?x=1".
            if (e.m_method != got.method || e.m_path != got.path)
                continue;
            // The first expectation that fits wins, in the order of the expect calls, and it can
            // serve any number of requests. One that misfits is passed over, so a later one for
            // the same path still gets its chance.
            const std::string misfit = e.misfit(got);
            if (misfit.empty()) {
                ++e.m_hits;
                // Answer and responder are copied out because they are used after the lock is
                // gone.
                answer = e.m_answer;
                responder = e.m_responder;
                break;
            }
            // Keeps the misfit of the first expectation with this method and path, which says more
            // than that nothing matched.
            if (why.empty())
                why = misfit;
        }
        if (!answer) {
            if (why.empty())
                why = "no expectation for this method and path";
            mismatches.push_back(got.method + " " + got.target + ": " + why);
        }
    }

    if (!answer) {
        // Fails the running test at once, even if it does not ask for mismatches() later.
        ADD_FAILURE() << "fake HTTP server: unexpected request " << got.method << " " << got.target
                      << ": " << why;
        response.status = 400;
        response.set_content(why, "text/plain");
        return;
    }
    // Called without the lock, so a responder may itself call received() or expect() without a
    // deadlock.
    if (responder)
        answer = responder(got);
    // Both waits end early when the server stops, so stop() need not sit out a long delay.
    if (answer->never)
        waitForStop(mutex, stopped, stopping, std::nullopt);
    else if (answer->delay.count() > 0)
        waitForStop(mutex, stopped, stopping, answer->delay);

    response.status = answer->status;
    for (const auto &[name, value] : answer->headers)
        response.set_header(name, value);
    response.set_content(answer->body, answer->contentType);
}

FakeHttpServer::FakeHttpServer() : m_state(std::make_unique<State>())
{
    ignoreBrokenPipes();
    State &s = *m_state;
    const auto handler = [&s](const httplib::Request &request, httplib::Response &response) {
        s.handle(request, response);
    };
    // All these methods and paths reach handle, so a request with the wrong method is recorded and
    // reported there instead of getting the library's own 404.
    s.server.Get(".*", handler);
    s.server.Post(".*", handler);
    s.server.Put(".*", handler);
    s.server.Patch(".*", handler);
    s.server.Delete(".*", handler);
    s.server.Options(".*", handler);
    // The timeouts are in seconds. Short ones limit how long an idle or stalled connection can
    // hold up the join in stop().
    s.server.set_keep_alive_timeout(1);
    s.server.set_read_timeout(2);
    s.server.set_write_timeout(2);

    // Binding here rather than in the thread makes the port known when the constructor returns and
    // lets a failure be thrown to the test.
    s.port = s.server.bind_to_any_port("127.0.0.1");
    if (s.port <= 0)
        throw std::runtime_error("fake HTTP server: no port to listen on");
    s.thread = std::thread([&s] { s.server.listen_after_bind(); });
    // The socket already queues connections; wait until they are also taken.
    while (!s.server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeHttpServer::~FakeHttpServer()
{
    stop();
}

void FakeHttpServer::stop()
{
    State &s = *m_state;
    {
        // The flag is set and announced before the join: a handler still waiting in waitForStop
        // would otherwise keep the server thread from ending.
        std::lock_guard lock(s.mutex);
        s.stopping = true;
    }
    s.stopped.notify_all();
    // Not joinable after the first stop, so the destructor can call it again without effect.
    if (s.thread.joinable()) {
        s.server.stop();
        s.thread.join();
    }
}

// The chained calls fill in the returned expectation without the lock, so the chain has to be
// finished before the client sends a request that could match it.
FakeHttpServer::Expectation &FakeHttpServer::expect(std::string method, std::string path)
{
    std::lock_guard lock(m_state->mutex);
    Expectation &e = m_state->expectations.emplace_back();
    e.m_method = std::move(method);
    e.m_path = std::move(path);
    return e;
}

int FakeHttpServer::port() const
{
    return m_state->port;
}

QString FakeHttpServer::url(const std::string &path) const
{
    return localUrl(m_state->port, path);
}

std::vector<ReceivedRequest> FakeHttpServer::received() const
{
    // The lock covers the making of the copy; the caller can then read it while more requests come
    // in.
    std::lock_guard lock(m_state->mutex);
    return m_state->received;
}

std::vector<std::string> FakeHttpServer::mismatches() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->mismatches;
}

::testing::AssertionResult FakeHttpServer::allExpectationsMet() const
{
    std::lock_guard lock(m_state->mutex);
    std::string why;
    for (const std::string &m : m_state->mismatches)
        why += "unexpected request " + m + "\n";
    for (const Expectation &e : m_state->expectations) {
        // One hit is enough and more are fine; how often a request came has to be checked with
        // received().
        if (e.m_hits == 0)
            why += "never received " + e.m_method + " " + e.m_path + "\n";
    }
    if (why.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << why;
}

// --- RawHttpServer ---------------------------------------------------------------------

struct RawHttpServer::State
{
    std::string response;
    int listenFd = -1;
    int port = 0;
    std::thread thread;
    // Read by the serving thread without the mutex, hence atomic. The mutex below guards requests
    // alone.
    std::atomic<bool> stopping{false};
    mutable std::mutex mutex;
    std::vector<std::string> requests;

    void serve();
    std::string readRequest(int fd) const;
};

namespace {

// The caller owns the descriptor returned, and the port comes back through the reference. With
// listening false the socket is only bound.
int openLoopbackSocket(bool listening, int &port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("fake HTTP server: no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free one; getsockname reads back which.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        (listening && ::listen(fd, 16) != 0) ||
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("fake HTTP server: cannot bind to 127.0.0.1");
    }
    port = ntohs(address.sin_port);
    return fd;
}

// Waits up to the time for the socket to become readable, looking at the stop flag
// every few milliseconds.
bool readable(int fd, const std::atomic<bool> &stopping, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!stopping && std::chrono::steady_clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        // Waiting in slices of 20 ms means that a stop is noticed within about that time, whatever
        // the limit.
        const int n = ::poll(&p, 1, 20);
        // Also true when the peer has closed; the recv that follows then returns 0.
        if (n > 0)
            return true;
        // A signal that interrupts poll is no failure: the loop goes on towards the same deadline.
        if (n < 0 && errno != EINTR)
            return false;
    }
    return false;
}

} // namespace

// wanted stays at npos until the head is complete and then becomes the full length of the request.
// A close, a stop or two seconds of silence ends the reading early, and what has arrived so far is
// returned.
std::string RawHttpServer::State::readRequest(int fd) const
{
    std::string data;
    std::size_t wanted = std::string::npos;
    char buffer[4096];
    while (data.size() < wanted && readable(fd, stopping, std::chrono::seconds(2))) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        data.append(buffer, static_cast<std::size_t>(n));
        const std::size_t headEnd = data.find("\r\n\r\n");
        if (wanted == std::string::npos && headEnd != std::string::npos) {
            std::size_t bodyLength = 0;
            const std::string head = lower(data.substr(0, headEnd));
            const std::size_t at = head.find("\r\ncontent-length:");
            // 17 is the length of "\r\ncontent-length:"; stoul skips the space after it. With a
            // head of 60 bytes and a length of 5, wanted is 60 + 4 + 5 = 69. Without the header no
            // body is waited for.
            if (at != std::string::npos)
                bodyLength = std::stoul(head.substr(at + 17));
            wanted = headEnd + 4 + bodyLength;
        }
    }
    return data;
}

// Takes one connection at a time, reads one request, sends the fixed response and closes. The
// response goes out even when the request was incomplete.
void RawHttpServer::State::serve()
{
    while (!stopping) {
        if (!readable(listenFd, stopping, std::chrono::milliseconds(100)))
            continue;
        const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        const std::string request = readRequest(fd);
        {
            // Recorded before anything is sent, so a test that has its answer also finds the
            // request in receivedRequests().
            std::lock_guard lock(mutex);
            requests.push_back(request);
        }
        std::size_t sent = 0;
        // send may take only part of the data, so the rest is sent in further rounds. MSG_NOSIGNAL
        // turns a closed connection into an error return, needed as this class does not call
        // ignoreBrokenPipes.
        while (sent < response.size()) {
            const ssize_t n =
                ::send(fd, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += static_cast<std::size_t>(n);
        }
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
    }
}

RawHttpServer::RawHttpServer(std::string response) : m_state(std::make_unique<State>())
{
    State &s = *m_state;
    s.response = std::move(response);
    // The socket listens before the thread starts, so a client can connect as soon as the
    // constructor returns.
    s.listenFd = openLoopbackSocket(true, s.port);
    s.thread = std::thread([&s] { s.serve(); });
}

RawHttpServer::~RawHttpServer()
{
    stop();
}

void RawHttpServer::stop()
{
    State &s = *m_state;
    // The thread uses listenFd until its loop ends, so the order is flag, join, close. The -1
    // keeps a second call from closing a number that may belong to another socket by then.
    s.stopping = true;
    if (s.thread.joinable())
        s.thread.join();
    if (s.listenFd >= 0) {
        ::close(s.listenFd);
        s.listenFd = -1;
    }
}

QString RawHttpServer::url(const std::string &path) const
{
    return localUrl(m_state->port, path);
}

std::vector<std::string> RawHttpServer::receivedRequests() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->requests;
}

// --- UntrustedHttpsServer ------------------------------------------------------------------

struct UntrustedHttpsServer::State
{
    QTemporaryDir folder;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = 0;
    std::atomic<int> answered{0};
};

// Does not throw: each early return leaves the port at 0 or below, which ok() reports as false. A
// test has to ask ok() before it uses url().
UntrustedHttpsServer::UntrustedHttpsServer(std::string body) : m_state(std::make_unique<State>())
{
    ignoreBrokenPipes();
    State &s = *m_state;
    const QString key = s.folder.filePath("key.pem"), cert = s.folder.filePath("cert.pem");
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
                   "-days", "1", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                   "-keyout", key, "-out", cert});
    // Also taken when the program could not be started, or needs more than 30 seconds.
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
        return;
    s.server = std::make_unique<httplib::SSLServer>(cert.toLocal8Bit().constData(),
                                                    key.toLocal8Bit().constData());
    if (!s.server->is_valid())
        return;
    s.server->Get(".*", [&s, body](const httplib::Request &, httplib::Response &res) {
        // Counts GET requests that got through the TLS handshake, so a client that rejects the
        // certificate leaves it at 0.
        ++s.answered;
        res.set_content(body, "application/octet-stream");
    });
    s.port = s.server->bind_to_any_port("127.0.0.1");
    if (s.port <= 0)
        return;
    s.thread = std::thread([&s] { s.server->listen_after_bind(); });
    while (!s.server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

UntrustedHttpsServer::~UntrustedHttpsServer()
{
    // After an early return in the constructor there may be no server and no thread, hence both
    // checks.
    if (m_state->server)
        m_state->server->stop();
    if (m_state->thread.joinable())
        m_state->thread.join();
}

bool UntrustedHttpsServer::ok() const
{
    return m_state->port > 0;
}

QString UntrustedHttpsServer::url(const std::string &path) const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(m_state->port) + QString::fromStdString(path);
}

int UntrustedHttpsServer::answered() const
{
    return m_state->answered.load();
}

// --- refusingUrl -----------------------------------------------------------------------

QString refusingUrl(const std::string &path)
{
    // Bound but not listening, and kept for the whole run so that no one else takes the
    // port: every connection to it is refused at once.
    static int port = 0;
    // port has to be declared first, as this initialiser writes to it. It runs once, so later
    // calls name the same port.
    static const int fd = openLoopbackSocket(false, port);
    (void)fd;
    return localUrl(port, path);
}

} // namespace fakes
