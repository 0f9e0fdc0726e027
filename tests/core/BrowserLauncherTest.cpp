/*
 * Starts a throwaway shell script through BrowserLauncher::StartBrowser to see the argument list a
 * launched program really receives. The script leaves its argument count and arguments in a file
 * beside itself, which the tests compare with the link or expect to be absent.
 */
#include "core/BrowserLauncher.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// A stand-in browser that writes its argument count and arguments, one a line.
QString makeRecordingBrowser(const QTemporaryDir &dir)
{
    const QString program = dir.filePath("browser");
    QFile file(program);
    file.open(QIODevice::WriteOnly);
    // The output goes to a .tmp file and is renamed, so once the .args file exists it is complete.
    file.write(
        "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.args\"\n");
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return program;
}

QByteArray waitForArguments(const QString &program)
{
    QFile args(program + ".args");
    const QDeadlineTimer deadline(10000);
    while (!args.exists() && !deadline.hasExpired())
        QThread::msleep(10);
    // A browser that never ran gives an empty array after ten seconds, which cannot equal the
    // expected text.
    return args.open(QIODevice::ReadOnly) ? args.readAll() : QByteArray();
}

TEST(BrowserLauncher, LinkArrivesAsOneArgument)
{
    QTemporaryDir dir;
    const QString program = makeRecordingBrowser(dir);
    const QString link = QStringLiteral(R"(https://example.com/a b?x=1&y="2";$(touch pwned) 'z')");
    ASSERT_TRUE(BrowserLauncher::StartBrowser(program, link));
    // The leading "1" shows that the space, quotes and semicolon did not split the link.
    EXPECT_EQ(waitForArguments(program), "1\n" + link.toUtf8() + "\n");
    EXPECT_FALSE(QFile::exists(dir.filePath("pwned")));
}

TEST(BrowserLauncher, Refuses)
{
    QTemporaryDir dir;
    const QString program = makeRecordingBrowser(dir);
    EXPECT_FALSE(BrowserLauncher::StartBrowser(program, "--remote-debugging-port=9222"));
    EXPECT_FALSE(BrowserLauncher::StartBrowser(program, ""));
    EXPECT_FALSE(BrowserLauncher::StartBrowser("", "https://example.com/"));
    EXPECT_FALSE(BrowserLauncher::StartBrowser(dir.filePath("missing"), "https://example.com/"));
    EXPECT_FALSE(QFile::exists(program + ".args"));
}

} // namespace
