#include "platform/BoundedRead.h"

#include "platform/Exceptions.h"
#include "platform/HashedStringList.h"
#include "platform/IniFile.h"
#include "platform/TextLinesFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The limit holds at its boundary, and the message names the file.
TEST(BoundedRead, AFileOfTheLimitIsReadOneByteMoreIsNot)
{
    QTemporaryDir dir;
    constexpr qint64 limit = 3 * 1024 * 1024 + 7; // over several reading steps
    const struct
    {
        qint64 size;
        BoundedRead::Failure failure;
    } cases[] = {
        {0, BoundedRead::Failure::None},
        {limit - 1, BoundedRead::Failure::None},
        {limit, BoundedRead::Failure::None},
        {limit + 1, BoundedRead::Failure::TooLarge},
        {5 * limit, BoundedRead::Failure::TooLarge},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        const QString path = dir.filePath(QStringLiteral("list-%1.txt").arg(c.size));
        writeAll(path, QByteArray(c.size, 'x'));
        const BoundedRead::Result r = BoundedRead::File(path, limit);
        EXPECT_EQ(r.failure, c.failure);
        if (r.ok()) {
            EXPECT_EQ(r.bytes.size(), c.size);
            EXPECT_TRUE(r.message.isEmpty());
        } else {
            EXPECT_TRUE(r.bytes.isEmpty());
            EXPECT_TRUE(r.message.contains(path)) << r.message.toStdString();
        }
    }
    const BoundedRead::Result missing = BoundedRead::File(dir.filePath(QStringLiteral("none")));
    EXPECT_EQ(missing.failure, BoundedRead::Failure::Missing);
    EXPECT_TRUE(missing.message.contains(QStringLiteral("none")));
    EXPECT_EQ(BoundedRead::File(dir.path()).failure, BoundedRead::Failure::Unreadable);
}

// A pipe reports no size: the limit holds on what comes through it.
TEST(BoundedRead, APipeThatNeverEndsIsCutAtTheLimit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("AdditionalInformation1.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    std::atomic<bool> stop = false;
    std::thread writer([&] {
        // Its write after the reader has gone fails instead of ending the test.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY);
        const QByteArray chunk(64 * 1024, 'x');
        while (fd >= 0 && !stop && ::write(fd, chunk.constData(), chunk.size()) > 0) {
        }
        if (fd >= 0)
            ::close(fd);
    });
    const BoundedRead::Result r = BoundedRead::File(path, 1024 * 1024);
    stop = true;
    writer.join(); // its next write fails once the reader has closed the pipe
    EXPECT_EQ(r.failure, BoundedRead::Failure::TooLarge);
    EXPECT_TRUE(r.message.contains(path));
}

// The readers of outside input refuse a file beyond the limit with its name, without
// holding it: a sparse file of 300 MB costs no disk.
TEST(BoundedRead, TheFileReadersRefuseAHugeFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("AdditionalInformation1.txt"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Settings]\r\n");
        ASSERT_TRUE(f.resize(300LL * 1024 * 1024));
    }
    const auto named = [&](const EFileError &e) {
        return e.Message().contains(path) && e.Message().contains(QStringLiteral("64 MiB"));
    };
    try {
        TTextLinesFile::Load(path);
        ADD_FAILURE() << "read whole";
    } catch (const EFileError &e) {
        EXPECT_TRUE(named(e)) << e.Message().toStdString();
    }
    try {
        THashedStringList().LoadFromFile(path);
        ADD_FAILURE() << "read whole";
    } catch (const EFileError &e) {
        EXPECT_TRUE(named(e)) << e.Message().toStdString();
    }
    const TMemIniFile ini(path);
    EXPECT_TRUE(ini.ReadSections().isEmpty());
    EXPECT_TRUE(ini.LoadError().contains(path));
    EXPECT_TRUE(TMemIniFile(dir.filePath(QStringLiteral("missing.txt"))).LoadError().isEmpty());
}

} // namespace
