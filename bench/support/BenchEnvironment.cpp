#include "support/BenchEnvironment.h"

#include "core/PackageNames.h"
#include "platform/SystemInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <thread>
#include <unistd.h>

namespace BenchEnvironment {

namespace {

std::atomic<int> g_requests{0};
// The first line of the last request, for the benchmark's error.
std::mutex g_lastMutex;
QByteArray g_last;

// Reads the request head (a proxy's CONNECT or an absolute GET or POST), answers that the
// service is not there and closes.
void answer(int client)
{
    ++g_requests; // before the answer, so the caller sees the count when it fails
    timeval wait{1, 0};
    setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    QByteArray head;
    char buffer[4096];
    while (!head.contains("\r\n\r\n") && head.size() < 65536) {
        const ssize_t n = recv(client, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        head.append(buffer, n);
    }
    {
        const std::lock_guard lock(g_lastMutex);
        g_last = head.left(head.indexOf("\r\n")).left(200);
    }
    static const char reply[] = "HTTP/1.1 503 Service Unavailable\r\n"
                                "Content-Length: 0\r\nConnection: close\r\n\r\n";
    ssize_t sent = send(client, reply, sizeof reply - 1, MSG_NOSIGNAL);
    (void)sent;
    close(client);
}

// The stand-in: a listener on a free loopback port that lives as long as the process.
int startStandIn()
{
    const int server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (server < 0 || bind(server, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        listen(server, 64) != 0 ||
        getsockname(server, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        std::perror("benchmark web stand-in");
        std::exit(1);
    }
    std::thread([server] {
        for (;;) {
            const int client = accept4(server, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0)
                answer(client);
        }
    }).detach();
    return ntohs(address.sin_port);
}

QTemporaryDir &privateRoot()
{
    static QTemporaryDir root;
    return root;
}

} // namespace

void Prepare()
{
    QTemporaryDir &root = privateRoot();
    if (!root.isValid()) {
        std::fprintf(stderr, "no temporary folder for the benchmark's own folders\n");
        std::exit(1);
    }
    for (const char *variable :
         {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString folder = root.filePath(QString::fromLatin1(variable).toLower());
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(variable, QFile::encodeName(folder));
    }
    if (qEnvironmentVariableIsEmpty("PARDEX_WINDOWS_LANGUAGE"))
        qputenv("PARDEX_WINDOWS_LANGUAGE", "ENG");

    // libcurl takes its proxy from these for every request: every address, http or https,
    // goes to the stand-in, and no name is looked up.
    const QByteArray proxy = "http://127.0.0.1:" + QByteArray::number(startStandIn());
    for (const char *variable :
         {"http_proxy", "https_proxy", "all_proxy", "HTTPS_PROXY", "ALL_PROXY"})
        qputenv(variable, proxy);
    qunsetenv("no_proxy");
    qunsetenv("NO_PROXY");
}

QString PackageFolder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/..")) + u'/';
}

void UseSamplePackages()
{
    SystemInfo::SetProgramFolder(PackageFolder());
}

bool RequireSamplePackages(benchmark::State &state)
{
    for (const char *name : {PackageNames::kPictures, PackageNames::kOperatingInstructions,
                             "Datasheets.EN.DAT", "Catalog.EN.CAT"}) {
        if (!QFileInfo::exists(PackageFolder() + QString::fromLatin1(name))) {
            state.SkipWithError(qPrintable(QStringLiteral("no sample package %1 in %2")
                                               .arg(QString::fromLatin1(name), PackageFolder())));
            return false;
        }
    }
    return true;
}

int WebRequests()
{
    return g_requests.load();
}

bool RequireNoWebRequests(benchmark::State &state, int before)
{
    const int made = WebRequests() - before;
    state.counters["web_requests"] = made;
    if (made > 0) {
        const std::lock_guard lock(g_lastMutex);
        state.SkipWithError(("the benchmark reached for the web: " + g_last).constData());
        return false;
    }
    return true;
}

} // namespace BenchEnvironment
