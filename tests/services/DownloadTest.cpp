/*
 * Runs DownloadFile against local fake HTTP servers and checks both the result it returns and what
 * it leaves on disk. A test works in a fresh temporary folder with one target path in it; the
 * fixture shortens the connect time-out beforehand and clears the overrides afterwards. After the
 * call the tests look at the target and list what else lies in the folder, so a stray partial file
 * shows up even when the result looks right.
 */
#include "services/Download.h"

#include "core/Deployment.h"
#include "fakes/FakeHttpServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives a marker instead of an empty array when the file cannot be opened, so a missing target and
// an empty one differ in a comparison.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class DownloadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Deployment::setOverride("HttpConnectTimeoutSeconds", "2");
        target = dir.filePath("doc.pdf");
    }
    // The overrides are static state outside the fixture and would reach later tests if they
    // stayed.
    void TearDown() override { Deployment::clearOverrides(); }

    // What the folder holds besides the target: a failed download leaves nothing.
    QStringList leftovers() const
    {
        // Without QDir::Hidden a temporary file with a leading dot would not be listed.
        QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        names.removeAll(QStringLiteral("doc.pdf"));
        return names;
    }

    QTemporaryDir dir;
    QString target;
};

TEST_F(DownloadTest, ACompleteAnswerReplacesTheFileWithItsBytes)
{
    fakes::FakeHttpServer server;
    // 9 + 5000 + 5 = 5014 bytes; a line feed turned into CR LF on the way to disk would break the
    // comparison.
    const std::string pdf = "%PDF-1.4\n" + std::string(5000, '\x01') + "%%EOF";
    server.expect("GET", "/a.pdf").header("User-Agent", "Pardex/1").reply(200, pdf);
    QFile::remove(target);
    ASSERT_TRUE(QFile(target).open(QIODevice::WriteOnly)); // an older file of that name

    TDownloadOptions options;
    options.UserAgent = QStringLiteral("Pardex/1");
    const TDownloadResult r = DownloadFile(server.url("/a.pdf"), target, options);
    EXPECT_TRUE(r.Ok) << r.Error.toStdString();
    EXPECT_EQ(r.Status, 200);
    EXPECT_EQ(readAll(target), QByteArray::fromStdString(pdf));
    EXPECT_TRUE(leftovers().isEmpty());
    EXPECT_TRUE(server.allExpectationsMet());
}

TEST_F(DownloadTest, FailedDownloadsLeaveNothingAndKeepTheOldFile)
{
    struct Case
    {
        const char *why;
        int status;      // of the fake server; 0: a raw answer or no server
        std::string raw; // the raw answer, else none
        bool refused = false;
        const char *errorPart;
    };
    // The cut-off case announces 1000 bytes and sends 8, so a status of 200 alone must not count
    // as success.
    const Case cases[] = {
        {"not found", 404, {}, false, "download failed: 404 Not Found"},
        {"server error", 500, {}, false, "download failed: 500"},
        {"cut-off body", 0,
         "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nContent-Type: application/pdf\r\n\r\n%PDF-1.4",
         false, "download failed: "},
        {"refused connection", 0, {}, true, "download failed: "},
    };
    for (const Case &c : cases) {
        // Written anew for each case, so damage done by one case cannot mislead the next.
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("old");
        old.close();

        // Declared outside the branches, so that the chosen server lives until DownloadFile has
        // returned.
        std::unique_ptr<fakes::FakeHttpServer> server;
        std::unique_ptr<fakes::RawHttpServer> raw;
        QString url;
        if (c.refused) {
            url = fakes::refusingUrl("/a.pdf");
        } else if (!c.raw.empty()) {
            raw = std::make_unique<fakes::RawHttpServer>(c.raw);
            url = raw->url("/a.pdf");
        } else {
            server = std::make_unique<fakes::FakeHttpServer>();
            server->expect("GET", "/a.pdf").reply(c.status, "<html>error page</html>");
            url = server->url("/a.pdf");
        }
        const TDownloadResult r = DownloadFile(url, target);
        EXPECT_FALSE(r.Ok) << c.why;
        EXPECT_TRUE(r.Error.startsWith(QLatin1String(c.errorPart)))
            << c.why << ": " << r.Error.toStdString();
        EXPECT_EQ(readAll(target), "old") << c.why;
        EXPECT_TRUE(leftovers().isEmpty()) << c.why << ": " << leftovers().join(' ').toStdString();
    }
}

TEST_F(DownloadTest, AnAnswerOverTheLimitIsNotSaved)
{
    fakes::FakeHttpServer server;
    server.expect("GET", "/big").reply(200, std::string(4096, 'x'));
    TDownloadOptions options;
    // 4096 bytes come with status 200, so the size alone makes this download fail.
    options.MaxBytes = 1024;
    const TDownloadResult r = DownloadFile(server.url("/big"), target, options);
    EXPECT_FALSE(r.Ok);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(leftovers().isEmpty());
}

} // namespace
