/*
 * Checks the search for a newer program version, from the web query to the notice for the user. A
 * query yields the text of an online version, or "-1" if it fails, and that text is compared with
 * the installed version to choose a notice or messages. The web tests talk to a local fake server,
 * both directly and through the background worker. The last tests cover the folder probe that
 * tells whether new files can be created.
 */
#include "core/VersionCheck.h"

#include "core/Deployment.h"
#include "core/VersionCheckThread.h"
#include "fakes/FakeHttpServer.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

TEST(VersionCheckTest, TheNoticeFollowsTheTextOrderOfTheVersions)
{
    // Showing a notice and offering the automatic update are decided apart: a read-only program
    // folder or dealer branding leaves the notice but takes the update away. A failed query's "-1"
    // leads to neither.
    struct Case
    {
        const char *installed;
        const char *online;
        bool writable;
        bool dealer;
        bool shown;
        bool update;
    };
    const Case cases[] = {
        {"2025.03", "2025.04", true, false, true, true},
        {"2025.03", "2025.03", true, false, false, false},
        {"2025.03", "-1", true, false, false, false},
        // A minor without its leading zero: 2025.10 is not older than 2025.9.
        {"2025.10", "2025.9", true, false, false, false},
        {"2025.9", "2025.10", true, false, true, true},
        {"2025.03", "2025.04-beta", true, false, true, true}, // other text: text order
        {"2025.03", "2025.04", false, false, true, false},    // program folder not writable
        {"2025.03", "2025.04", true, true, true, false},      // dealer branding: never an update
        {"", "2025.04", true, false, true, true},             // no version information
    };
    for (const Case &c : cases) {
        const TNewVersionNotice n = NewVersionNotice(
            QString::fromLatin1(c.installed), QString::fromLatin1(c.online), c.writable, c.dealer);
        EXPECT_EQ(n.Show, c.shown) << c.installed << " / " << c.online;
        EXPECT_EQ(n.AutoUpdate, c.update) << c.installed << " / " << c.online;
        // The two texts count only if the notice is shown. Without an installed version the first
        // one is just the prefix.
        if (c.shown) {
            EXPECT_EQ(n.InstalledText,
                      QStringLiteral("Pardex V. ") + QString::fromLatin1(c.installed));
            EXPECT_EQ(n.OnlineText, QStringLiteral("Pardex V. ") + QString::fromLatin1(c.online));
        }
    }
}

TEST(VersionCheckTest, TheVersionIsTheFourthLineWhenItBeginsWith20)
{
    struct Case
    {
        const char *why;
        const char *text;
        const char *version;
    };
    const Case cases[] = {
        {"indented element on line 4",
         "<?xml version=\"1.0\"?>\r\n<release>\r\n  <product>Pardex</product>\r\n"
         "    <versionId>2025.04</versionId>\r\n</release>\r\n",
         "2025.04"},
        {"LF line ends", "a\nb\nc\n<versionId>2099.07</versionId>\n", "2099.07"},
        {"CR line ends", "a\rb\rc\r2026.01\r", "2026.01"},
        {"version on another line", "a\r\n<versionId>2025.04</versionId>\r\nc\r\nd\r\n", "-1"},
        {"not beginning with 20", "a\r\nb\r\nc\r\n<versionId>1.20</versionId>\r\n", "-1"},
        {"fewer than four lines", "a\r\nb\r\n<versionId>2025.04</versionId>", "-1"},
        {"empty", "", "-1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReadVersionAnswer(QString::fromLatin1(c.text)), QLatin1String(c.version))
            << c.why;
}

class VersionServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Short limits keep a test from hanging if the server does not answer. The overrides
        // outlive a test, so TearDown clears them.
        Deployment::setOverride("HttpConnectTimeoutSeconds", "2");
        Deployment::setOverride("HttpTotalTimeoutSeconds", "5");
    }
    void TearDown() override { Deployment::clearOverrides(); }

    static constexpr const char *kId = "0a1b2c3d-1111-2222-3333-444455556666";
    static std::string path() { return std::string("/web/swd/") + kId + "/version/"; }
    // The version stands on the fourth line, where the reader looks for it.
    static constexpr const char *kAnswer = "<?xml version=\"1.0\"?>\r\n<swd>\r\n<name/>\r\n"
                                           "  <versionId>2099.07</versionId>\r\n</swd>\r\n";
};

TEST_F(VersionServiceTest, TheQueryAsksTheServiceAndReadsItsAnswer)
{
    fakes::FakeHttpServer server;
    // The expectation must be registered before the query is sent. It also names the headers that
    // the service needs to see.
    server.expect("GET", path())
        .header("User-Agent", "pardex")
        .header("Content-Type", "text/xml")
        .reply(200, kAnswer);
    const QString url = VersionServiceUrl(server.url("/web/"), QString::fromLatin1(kId));
    EXPECT_EQ(url, server.url(path()));
    const TOnlineVersion answer = GetOnlineVersion(url);
    EXPECT_EQ(answer.Version, u"2099.07");
    EXPECT_FALSE(answer.NotConnected);
    // A right answer alone would not show that the server saw the expected request; this does.
    EXPECT_TRUE(server.allExpectationsMet());
}

TEST_F(VersionServiceTest, FailuresAnswerMinusOneAndAMissingConnectionIsTold)
{
    fakes::FakeHttpServer server;
    server.expect("GET", path()).reply(500, "oops");
    // Both failures give "-1", and NotConnected tells them apart: a server that replies with
    // status 500 was reached, a refused connection was not.
    const TOnlineVersion failing = GetOnlineVersion(server.url(path()));
    EXPECT_EQ(failing.Version, u"-1");
    EXPECT_FALSE(failing.NotConnected);

    const TOnlineVersion refused = GetOnlineVersion(fakes::refusingUrl(path()));
    EXPECT_EQ(refused.Version, u"-1");
    EXPECT_TRUE(refused.NotConnected);

    // What the settings dialog's button then says.
    const auto check = [](const TOnlineVersion &a) {
        // The installed version is fixed at 2025.03, so the outcome depends on the answer alone.
        return CheckVersionOnDemand(a, QStringLiteral("2025.03"), QStringLiteral("Latest!"), true,
                                    false);
    };
    // A missing connection is reported first and the general message follows. A server error gives
    // the general message alone.
    EXPECT_EQ(check(refused).Messages, (QStringList{kNotConnectedMessage, kUnableToCheckMessage}));
    EXPECT_EQ(check(failing).Messages, QStringList{kUnableToCheckMessage});
    const TVersionCheckOnDemand latest = check({QStringLiteral("2025.03"), false});
    EXPECT_EQ(latest.Result, TVersionCheckOnDemand::Outcome::Latest);
    EXPECT_EQ(latest.Messages, QStringList{QStringLiteral("Latest! Pardex V. 2025.03")});
    EXPECT_EQ(latest.LatestCaption, u"Latest!");
    // A newer version brings no message of its own; the caller gets a filled notice to show
    // instead.
    const TVersionCheckOnDemand newer = check({QStringLiteral("2099.07"), false});
    EXPECT_EQ(newer.Result, TVersionCheckOnDemand::Outcome::Newer);
    EXPECT_TRUE(newer.Messages.isEmpty());
    EXPECT_EQ(newer.Notice.OnlineText, u"Pardex V. 2099.07");
}

TEST_F(VersionServiceTest, TheBackgroundCheckAnswersOnTheWindowsThread)
{
    fakes::FakeHttpServer server;
    server.expect("GET", path()).reply(200, kAnswer);
    const auto check = VersionCheckThread::StartQuery(server.url(path()));
    QSignalSpy answered(check.get(), &TVersionCheckWorker::Answered);
    Qt::HANDLE answeredOn = nullptr;
    // Connected without a receiver object, so the lambda runs in the thread that emits the signal.
    // The recorded id therefore tells where the answer is given, which must be the thread that
    // started the query.
    QObject::connect(check.get(), &TVersionCheckWorker::Answered,
                     [&answeredOn] { answeredOn = QThread::currentThreadId(); });
    // Runs the event loop until the answer arrives. The limit of 10 seconds exceeds the query's
    // own 5, and the lines below need a recorded signal, so a miss ends the test.
    ASSERT_TRUE(answered.wait(10000));
    EXPECT_EQ(answered.at(0).at(0).toString(), u"2099.07");
    EXPECT_FALSE(answered.at(0).at(1).toBool());
    EXPECT_EQ(answeredOn, QThread::currentThreadId());
}

TEST_F(VersionServiceTest, AHungQueryEndsWithItsCheckAndNeverAnswers)
{
    // Raised from 5 to 60 seconds so that the time-out cannot end the query by itself. If
    // destroying the check just waited for it, the limit of 30 seconds below would be exceeded.
    Deployment::setOverride("HttpTotalTimeoutSeconds", "60");
    fakes::FakeHttpServer server;
    server.expect("GET", path()).neverReply();
    auto check = VersionCheckThread::StartQuery(server.url(path()));
    QSignalSpy answered(check.get(), &TVersionCheckWorker::Answered);
    // Gives the query time to get under way, so that a running request is cut off and not one that
    // has yet to start.
    QTest::qWait(200);
    const auto start = std::chrono::steady_clock::now();
    check.reset();                                            // the window closes meanwhile
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s); // well inside the time-out
    // An answer still queued for this thread would be delivered here, before the count is taken.
    QCoreApplication::processEvents();
    EXPECT_EQ(answered.count(), 0);
}

// The folder is tested by creating chk.tmp in it and removing it again. If a file of that name
// exists, the answer is no and the file is left alone, so a leftover makes a writable folder count
// as not writable.
TEST(CanWriteToFolderTest, TheFolderTakesANewFileUnlessTheTestFileIsThere)
{
    QTemporaryDir dir;
    EXPECT_TRUE(CanWriteToFolder(dir.path()));
    EXPECT_TRUE(CanWriteToFolder(dir.path() + u'/'));
    EXPECT_FALSE(QFile::exists(dir.filePath("chk.tmp"))); // removed again

    QFile leftover(dir.filePath("chk.tmp"));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    EXPECT_FALSE(CanWriteToFolder(dir.path()));
    EXPECT_TRUE(QFile::exists(dir.filePath("chk.tmp"))); // someone else's file stays

    // A missing folder is not created for the test; it counts as not writable.
    EXPECT_FALSE(CanWriteToFolder(dir.filePath("missing")));
}

TEST(CanWriteToFolderTest, AFolderThatRefusesNewFilesIsNotWritable)
{
    // The superuser writes into read-only folders; the process file system refuses everyone.
    if (geteuid() == 0) {
        EXPECT_FALSE(CanWriteToFolder(QStringLiteral("/proc")));
        return;
    }
    QTemporaryDir readOnly;
    // The owner may still list and enter the folder but not create files in it. If the permissions
    // cannot be set, the check below would prove nothing, so the test stops.
    ASSERT_TRUE(
        QFile::setPermissions(readOnly.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    EXPECT_FALSE(CanWriteToFolder(readOnly.path()));
    // Gives the write permission back before the QTemporaryDir removes the folder.
    QFile::setPermissions(readOnly.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace
