/*
 * Runs a test's work in a forked copy of the process and brings its text back over a pipe. Both
 * RunInChild functions go through run(): the child gives up root if a folder was passed, does the
 * work, writes the result as UTF-8 and ends; the parent reads to end of file, then collects the
 * exit status. An abnormal end replaces whatever text had arrived. EndWithThisProcess stands apart
 * and ties a QProcess child to its parent's life.
 */
#include "support/ChildProcess.h"

#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <cerrno>
#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t kUnprivileged = 65534; // nobody

// Gives the folder to the unprivileged user and becomes that user; empty on success.
QString becomeUser(const QString &folder)
{
    // Only root can give files away and change user; anyone else is already subject to file modes.
    if (geteuid() != 0)
        return {};
    QStringList paths{folder};
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.append(it.next());
    for (const QString &p : paths) {
        // lchown changes a symbolic link itself, so a target outside the folder keeps its owner.
        if (lchown(QFile::encodeName(p).constData(), kUnprivileged, kUnprivileged) != 0)
            return QStringLiteral("cannot hand %1 to the test user").arg(p);
    }
    // The group goes first: after setuid the process no longer has the right to change it.
    if (setgid(kUnprivileged) != 0 || setuid(kUnprivileged) != 0)
        return QStringLiteral("cannot become the test user");
    return {};
}

QString run(const QString *folder, const std::function<QString()> &work)
{
    int fds[2];
    if (pipe(fds) != 0)
        return QStringLiteral("no pipe");
    const pid_t child = fork();
    if (child < 0)
        return QStringLiteral("no fork");
    if (child == 0) {
        close(fds[0]);
        QString result = folder ? becomeUser(*folder) : QString();
        if (result.isEmpty()) {
            try {
                result = work();
            } catch (const std::exception &e) {
                result = QStringLiteral("exception: ") + QString::fromUtf8(e.what());
            }
        }
        const QByteArray bytes = result.toUtf8();
        // write may take only part of the bytes, so the loop goes on from where it stopped.
        for (qsizetype done = 0; done < bytes.size();) {
            const ssize_t n = write(fds[1], bytes.constData() + done, bytes.size() - done);
            if (n <= 0)
                break;
            done += n;
        }
        // _exit skips the exit handlers and static destructors that the fork copied from the
        // parent.
        _exit(0);
    }
    // While the parent holds a write end, read would never report end of file. Reading comes
    // before waitpid because a text larger than the pipe's buffer would block the child until
    // someone reads it.
    close(fds[1]);
    QByteArray reported;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0)
            reported.append(buffer, n);
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The number shown is the raw wait status: work that calls exit(3) gives 768, a child killed
    // by SIGKILL gives 9.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("the child ended abnormally (status %1)").arg(status);
    return QString::fromUtf8(reported);
}

} // namespace

QString RunInChild(const std::function<QString()> &work)
{
    return run(nullptr, work);
}

QString RunInChildAsUser(const QString &folder, const std::function<QString()> &work)
{
    return run(&folder, work);
}

void EndWithThisProcess(QProcess &process)
{
    // Taken before the fork, since the modifier runs in the child, where getpid would give the
    // child's own number. Setting it replaces a modifier set on the process earlier.
    const pid_t parent = getpid();
    process.setChildProcessModifier([parent] {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The parent may have ended before the line above took effect.
        if (getppid() != parent)
            _exit(1);
    });
}
