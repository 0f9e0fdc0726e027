/*
 * Runs one Xvfb process for the whole test program and keeps it, with the reason for its absence,
 * in two file-level variables. Start has to come before the application object, since Qt reads
 * DISPLAY when its platform plugin loads, and Stop after that object is gone.
 */
#include "support/X11Display.h"

#include "support/ChildProcess.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <memory>

namespace {
std::unique_ptr<QProcess> server;
QString skipReason = QStringLiteral("the X server was not started");
} // namespace

bool X11Display::Start(QString &reason)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        reason = skipReason = QStringLiteral("Xvfb is not installed");
        return false;
    }
    server = std::make_unique<QProcess>();
    EndWithThisProcess(*server);
    // -displayfd 1: the server picks a free display and writes its number to stdout.
    server->start(xvfb,
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                   QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                   QStringLiteral("tcp")});
    if (!server->waitForStarted(5000)) {
        reason = skipReason = QStringLiteral("Xvfb did not start");
        server.reset();
        return false;
    }
    QByteArray number;
    QElapsedTimer waited;
    waited.start();
    // The number may arrive in pieces, so output is gathered in slices of 200 ms until the newline
    // shows it is complete. A server that exits, or 10 seconds without a newline, ends the wait.
    // "99\n" becomes DISPLAY ":99".
    while (!number.contains('\n') && waited.elapsed() < 10000 &&
           server->state() == QProcess::Running) {
        server->waitForReadyRead(200);
        number += server->readAllStandardOutput();
    }
    if (!number.contains('\n')) {
        reason = skipReason = QStringLiteral("Xvfb gave no display");
        Stop();
        return false;
    }
    qputenv("DISPLAY", ":" + number.trimmed());
    skipReason.clear();
    return true;
}

void X11Display::Stop()
{
    // Callers may stop unconditionally: after a failed start there is no process to end.
    if (!server)
        return;
    server->terminate();
    if (!server->waitForFinished(3000))
        server->kill();
    server->waitForFinished(1000);
    server.reset();
}

bool X11Display::Running()
{
    return server && server->state() == QProcess::Running;
}

QString X11Display::SkipReason()
{
    return skipReason;
}
