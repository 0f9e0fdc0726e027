#include "app/ShutdownSignals.h"

#include "platform/forms/ServiceCall.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array kSignals = {SIGTERM, SIGHUP, SIGINT};

int g_pipe[2] = {-1, -1};
volatile sig_atomic_t g_signalsSeen = 0;
struct sigaction g_previous[kSignals.size()];

void onSignal(int signal)
{
    const int savedErrno = errno;
    const bool again = g_signalsSeen != 0;
    g_signalsSeen = 1;
    if (again) {
        // The orderly end is already under way and did not finish: end now.
        ::signal(signal, SIG_DFL);
        ::raise(signal);
    }
    const char number = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &number, 1);
    errno = savedErrno;
}

} // namespace

TShutdownWatcher::TShutdownWatcher(QGuiApplication &app, std::function<void()> closeMainWindow,
                                   std::function<void()> saveAtOnce, QObject *parent)
    : QObject(parent), m_closeMainWindow(std::move(closeMainWindow)),
      m_saveAtOnce(std::move(saveAtOnce))
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) == 0) {
        for (int fd : g_pipe)
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &TShutdownWatcher::signalArrived);
        g_signalsSeen = 0;
        struct sigaction action = {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (std::size_t i = 0; i < kSignals.size(); ++i)
            ::sigaction(kSignals[i], &action, &g_previous[i]);
    }
    // At the end of the desktop session the session manager asks for the data first.
    connect(&app, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager &) { ShutDown(); });
    // Whatever ended the main loop, the main window closes as by the user (a window the user
    // closed already does nothing the second time).
    connect(&app, &QCoreApplication::aboutToQuit, this, &TShutdownWatcher::closeOnce);
}

TShutdownWatcher::~TShutdownWatcher()
{
    if (!m_notifier)
        return;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
    delete m_notifier;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void TShutdownWatcher::signalArrived()
{
    char numbers[16];
    while (::read(g_pipe[0], numbers, sizeof numbers) > 0) {
    }
    ShutDown();
}

void TShutdownWatcher::closeOnce()
{
    if (m_closed)
        return;
    m_closed = true;
    if (m_closeMainWindow)
        m_closeMainWindow();
}

void TShutdownWatcher::ShutDown()
{
    // Saved first: a request in flight may still take its time to give up, and a session
    // manager does not wait long.
    if (!m_saved) {
        m_saved = true;
        if (m_saveAtOnce)
            m_saveAtOnce();
    }
    ServiceCall::AbandonAll();
    // The event loops end (a dialog's too, so that none runs on over a freed window); the
    // main window closes when the main loop has returned (aboutToQuit).
    QCoreApplication::exit(0);
}
