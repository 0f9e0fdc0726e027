/*
 * Answers questions about the account, the environment and the program's folders through Qt's
 * standard paths and POSIX calls. Folder results pass through withSlash, so a caller can append a
 * file name directly; an empty path stays empty instead of turning into the root "/". The program
 * folder can be overridden for the whole process through one shared string, which no lock guards.
 */
#include "platform/SystemInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString withSlash(QString path)
{
    if (!path.isEmpty() && !path.endsWith(u'/'))
        path += u'/';
    return path;
}

// Uses lstat, so a symbolic link fails the test even when it points to a folder. Mode 0700 passes;
// 0750 fails because 0750 & 077 is 050.
bool isPrivateFolder(const QString &path)
{
    struct stat st;
    const QByteArray p = QFile::encodeName(path);
    if (lstat(p.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    return st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}
} // namespace

QString SystemInfo::UserName()
{
    if (const passwd *pw = getpwuid(geteuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return QStringLiteral("Unknown");
}

QString SystemInfo::EnvironmentVariable(const char *name)
{
    return qEnvironmentVariable(name);
}

QString SystemInfo::LocalAppDataFolder()
{
    return withSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

QString SystemInfo::DownloadsFolder()
{
    return withSlash(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
}

QString SystemInfo::PrivateTempFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                         QStringLiteral("/Varko/Pardex/Temp");
    // Only the parents are made here: the last folder is left to mkdir, which sets its mode at
    // creation.
    QDir().mkpath(QFileInfo(base).absolutePath());
    const QByteArray p = QFile::encodeName(base);
    if (mkdir(p.constData(), 0700) == 0 || errno == EEXIST) {
        struct stat st;
        // A folder of this user left with wider rights is narrowed first; isPrivateFolder then
        // judges the result, so a failed chmod leads to the fallback.
        if (lstat(p.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid())
            chmod(p.constData(), 0700);
        if (isPrivateFolder(base))
            return withSlash(base);
    }
    // Someone else holds that name: take a fresh private folder instead.
    QByteArray pattern = QFile::encodeName(QDir::tempPath() + QStringLiteral("/pardex-XXXXXX"));
    // mkdtemp writes the chosen name into the pattern itself and creates the folder with mode
    // 0700, so each call that gets here yields a new folder.
    if (mkdtemp(pattern.data()))
        return withSlash(QFile::decodeName(pattern));
    return QString();
}

QString SystemInfo::ExeVersionText()
{
    const int major = PARDEX_VERSION_MAJOR;
    const int minor = PARDEX_VERSION_MINOR;
    // Version 3 and 7 gives "3.07", 3 and 12 gives "3.12".
    return QString::number(major) + u'.' + (minor < 10 ? QStringLiteral("0") : QString()) +
           QString::number(minor);
}

namespace {
QString &programFolderOverride()
{
    static QString folder;
    return folder;
}
} // namespace

QString SystemInfo::ProgramFolder()
{
    const QString &folder = programFolderOverride();
    return withSlash(folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder);
}

void SystemInfo::SetProgramFolder(const QString &folder)
{
    programFolderOverride() = folder;
}
