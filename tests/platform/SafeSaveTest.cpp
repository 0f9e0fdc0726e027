/*
 * Checks that SafeSave either replaces a file completely or leaves the old one untouched. Write
 * returns an empty string on success and an error text otherwise, while WriteOrThrow lets
 * exceptions out. The cases are a plain replacement, private permissions, writers that stop
 * halfway and a write that hits the system's file-size limit.
 */
#include "platform/SafeSave.h"

#include "platform/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A file that cannot be opened reads as empty, so the callers compare with content that is not
// empty.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(SafeSaveTest, WritesAndReplaces)
{
    QTemporaryDir dir;
    // The folder "sub" does not exist yet; the first write has to create it.
    const QString path = dir.filePath(QStringLiteral("sub/a.txt"));
    EXPECT_EQ(SafeSave::Write(path, "one"), QString());
    EXPECT_EQ(SafeSave::Write(path, "two"), QString());
    EXPECT_EQ(readAll(path), "two");
}

TEST(SafeSaveTest, PrivateFileAndFolder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("private/store.ini"));
    ASSERT_EQ(SafeSave::Write(path, "secret", SafeSave::Privacy::Private), QString());
    // Qt reports the rights of the current user beside those of the owner, so mode 0600 shows up
    // as both pairs of flags.
    EXPECT_EQ(QFile::permissions(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_EQ(QFile::permissions(dir.filePath(QStringLiteral("private"))),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                  QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

TEST(SafeSaveTest, AbandonedAndThrowingWritersKeepTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    ASSERT_EQ(SafeSave::Write(path, "old"), QString());
    // By returning false the writer gives up after it has already written; the result is an error
    // text, not an exception.
    EXPECT_FALSE(SafeSave::Write(path, [](QIODevice &d) {
                     d.write("partial");
                     return false;
                 }).isEmpty());
    EXPECT_THROW(SafeSave::WriteOrThrow(path,
                                        [](QIODevice &d) -> bool {
                                            d.write("partial");
                                            throw EFileError(QStringLiteral("broken"));
                                        }),
                 EFileError);
    EXPECT_EQ(readAll(path), "old");
    // The old file must also be the sole file in the folder: a temporary one left by either
    // attempt would show here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.txt")});
}

// A write past the file-size limit (as on a full disk) is reported and leaves the old file.
TEST(SafeSaveTest, FileSizeLimitKeepsTheOldFile)
{
    // For 4096 the old file has 2048 bytes and the limit is 1024, so the new content cannot fit.
    // The second size, 4 MiB, has a limit of 1 MiB.
    for (const qsizetype size : {qsizetype(4096), qsizetype(4 << 20)}) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("store.ini"));
        const QByteArray old(size / 2, 'o');
        ASSERT_EQ(SafeSave::Write(path, old), QString());
        // The limit applies to a whole process, so it is set in a child and the test program keeps
        // its own.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The signal's default action would kill the child; when it is ignored, the write
            // fails with an error that can be reported.
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit{rlim_t(size / 4), rlim_t(size / 4)};
            setrlimit(RLIMIT_FSIZE, &limit);
            const QString error = SafeSave::Write(path, QByteArray(size, 'n'));
            // Leaves without running destructors, otherwise the child's copy of dir would delete
            // the folder that the parent still checks. Exit code 0 means that the error was
            // reported.
            _exit(error.isEmpty() ? 1 : 0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "size " << size;
        EXPECT_EQ(readAll(path), old) << "size " << size;
    }
}

} // namespace
