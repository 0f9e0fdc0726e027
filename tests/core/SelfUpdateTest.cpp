/*
 * Runs the self-update against a local server, with a small file in a temporary folder as the
 * program to be replaced. A test sets up the server's replies, builds a request from the fixture
 * and then checks the result together with three files: the program, the ".new" download and the
 * ".old" copy. Signatures come from a key made for each test. The deployment overrides are shared
 * settings, so a test that sets them has to clear them again.
 */
#include "core/SelfUpdate.h"

#include "core/Deployment.h"
#include "fakes/FakeHttpServer.h"
#include "platform/ProcessStarter.h"
#include "support/ReleaseSigner.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives a marker text, so it is not mistaken for an empty file when
// contents are compared.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A failed assertion leaves only this helper, not the test that called it. The file is closed on
// return, so the bytes can be read from then on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class SelfUpdateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Keys are made with this program, so without it the test is skipped rather than failed.
        // Skipping in SetUp also keeps the test body from running.
        if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
            GTEST_SKIP() << "the openssl program is not installed";
        // Limits how long a connection that cannot be made holds up the test.
        Deployment::setOverride("HttpConnectTimeoutSeconds", "2");
        exe = dir.filePath("VarkoPardex");
        writeFile(exe, "old program");
        // The server sends bytes without file permissions, so this bit is what lets the
        // replacement test see that the new file was made executable as well.
        QFile::setPermissions(exe, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                       QFileDevice::ExeOwner);
        ASSERT_TRUE(signer.makeKey({"-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:P-256"}));
    }
    void TearDown() override { Deployment::clearOverrides(); }

    // A request that can succeed as it is; the tests change single fields of it, so a refusal can
    // be traced to that field.
    TSelfUpdateRequest request(const QString &url) const
    {
        TSelfUpdateRequest r;
        r.ExePath = exe;
        r.DownloadUrl = url;
        r.PublicKey = signer.publicPem();
        r.HttpsOnly = false; // the fake server speaks plain HTTP
        return r;
    }
    // Nothing of the download is left and the running file is as it was.
    void expectUntouched(const char *why) const
    {
        EXPECT_EQ(readAll(exe), "old program") << why;
        // These two checks need a folder where neither file existed before, so a test that starts
        // with an ".old" file cannot use this helper.
        EXPECT_FALSE(QFile::exists(dir.filePath("VarkoPardex.new"))) << why;
        EXPECT_FALSE(QFile::exists(dir.filePath("VarkoPardex.old"))) << why;
    }

    QTemporaryDir dir;
    // A folder apart from the program's, so key files do not mix with those the update works on.
    QTemporaryDir keys;
    // Takes its path from the folder above, and members are built in the order they are declared,
    // so it has to stay below it.
    ReleaseSigner signer{keys.path()};
    QString exe;
    const QByteArray fresh = "new program " + QByteArray(3000, 'n');
};

TEST_F(SelfUpdateTest, AFailedOrUnsignedDownloadLeavesTheProgramAsItWas)
{
    struct Case
    {
        const char *why;
        int programStatus;
        int signatureStatus;
        bool wrongSignature;
        const char *message;
    };
    // Each case breaks one step. The last has a well-formed signature made with the right key but
    // over other bytes, so it fails in the check itself and not in the download.
    const Case cases[] = {
        {"download fails", 404, 200, false, "Error while downloading "},
        {"signature missing", 200, 404, false, "Error while downloading "},
        {"signature of another file", 200, 200, true, "The downloaded program is not signed"},
    };
    for (const Case &c : cases) {
        // A new server for each case, so no reply is carried over. Whether all replies were used
        // is not checked, since a failed download may end the update before the signature is asked
        // for.
        fakes::FakeHttpServer server;
        server.expect("GET", "/dl/VarkoPardex").reply(c.programStatus, fresh.toStdString());
        const QByteArray signature = signer.sign(c.wrongSignature ? "something else" : fresh);
        server.expect("GET", "/dl/VarkoPardex.sig")
            .reply(c.signatureStatus, signature.toStdString());
        const TSelfUpdateResult r = RunSelfUpdate(request(server.url("/dl/VarkoPardex")));
        EXPECT_FALSE(r.Ok) << c.why;
        // Only the beginning is compared, as the download message goes on with the address.
        EXPECT_TRUE(r.Message.startsWith(QLatin1String(c.message)))
            << c.why << ": " << r.Message.toStdString();
        expectUntouched(c.why);
    }
}

TEST_F(SelfUpdateTest, ASignedDownloadReplacesTheProgramAndKeepsTheOldOne)
{
    // A leftover from before must not block the update. Afterwards ".old" has to hold the program
    // replaced just now, not this text.
    writeFile(dir.filePath("VarkoPardex.old"), "an earlier update's leftover");
    fakes::FakeHttpServer server;
    server.expect("GET", "/dl/VarkoPardex").reply(200, fresh.toStdString());
    server.expect("GET", "/dl/VarkoPardex.sig").reply(200, signer.sign(fresh).toStdString());
    const TSelfUpdateResult r = RunSelfUpdate(request(server.url("/dl/VarkoPardex")));
    ASSERT_TRUE(r.Ok) << r.Message.toStdString() << " " << r.Detail.toStdString();
    EXPECT_EQ(readAll(exe), fresh);
    EXPECT_TRUE(QFileInfo(exe).isExecutable());
    EXPECT_EQ(readAll(dir.filePath("VarkoPardex.old")), "old program");
    EXPECT_FALSE(QFile::exists(dir.filePath("VarkoPardex.new")));
    // Shows that the signature was really fetched as well, and not just the program.
    EXPECT_TRUE(server.allExpectationsMet());
}

TEST_F(SelfUpdateTest, WithoutAKeyNoSignatureIsAskedFor)
{
    fakes::FakeHttpServer server;
    server.expect("GET", "/dl/VarkoPardex").reply(200, fresh.toStdString());
    TSelfUpdateRequest r = request(server.url("/dl/VarkoPardex"));
    // An empty key switches the signature check off, and with it the second download; the count
    // below therefore expects one request.
    r.PublicKey.clear();
    EXPECT_TRUE(RunSelfUpdate(r).Ok);
    EXPECT_EQ(readAll(exe), fresh);
    EXPECT_EQ(server.received().size(), 1u);
}

// The address is refused before anything is sent: the server is running, yet it must not have
// received a request.
TEST_F(SelfUpdateTest, OnlyASecureAddressIsDownloadedFrom)
{
    fakes::FakeHttpServer server;
    TSelfUpdateRequest r = request(server.url("/dl/VarkoPardex"));
    r.HttpsOnly = true;
    const TSelfUpdateResult result = RunSelfUpdate(r);
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Message,
              QStringLiteral("Error while downloading ") + server.url("/dl/VarkoPardex"));
    EXPECT_TRUE(server.received().empty());
    expectUntouched("plain http");
}

TEST_F(SelfUpdateTest, AServerWhoseCertificateIsNotTrustedIsRefused)
{
    // Offers the right bytes over an encrypted connection, so the certificate is the only reason
    // left to refuse them.
    fakes::UntrustedHttpsServer server(fresh.toStdString());
    ASSERT_TRUE(server.ok());
    TSelfUpdateRequest r = request(server.url("/dl/VarkoPardex"));
    r.HttpsOnly = true;
    r.PublicKey.clear(); // even without a signature to check
    const TSelfUpdateResult result = RunSelfUpdate(r);
    EXPECT_FALSE(result.Ok);
    // The reason is in the detail text, and case is ignored because only the word matters here.
    EXPECT_TRUE(result.Detail.contains(u"certificate", Qt::CaseInsensitive))
        << result.Detail.toStdString();
    // The connection has to end before the server answers a request, not after the program was
    // received.
    EXPECT_EQ(server.answered(), 0);
    expectUntouched("untrusted certificate");
}

TEST_F(SelfUpdateTest, KeysAreReadInTheirUsualForms)
{
    const QString file = keys.filePath("release");
    writeFile(file, fresh);
    const QByteArray signature = signer.sign(fresh);
    QString pemEscaped = signer.publicPem().trimmed();
    // Replaces each line break by a backslash and an "n", so the whole key fits on one line. The
    // text was trimmed first, so none is left at its end.
    pemEscaped.replace(u'\n', QLatin1String("\\n"));
    struct Case
    {
        const char *why;
        QString key;
        QByteArray signature;
        bool valid;
    };
    const Case cases[] = {
        {"PEM", signer.publicPem(), signature, true},
        {"PEM with written line breaks", pemEscaped, signature, true},
        {"base64 of DER", signer.publicDerBase64(), signature, true},
        {"cut signature", signer.publicPem(), signature.left(signature.size() - 3), false},
        {"no key", QStringLiteral("not a key"), signature, false},
    };
    for (const Case &c : cases) {
        QString error;
        EXPECT_EQ(VerifyDetachedSignature(file, c.signature, c.key, &error), c.valid) << c.why;
        // The error text and the result must agree: empty for a valid signature, filled for a
        // refused one.
        EXPECT_EQ(error.isEmpty(), c.valid) << c.why;
    }

    ReleaseSigner ed(keys.path() + "/ed");
    // The folder is made after the signer object but before makeKey, so it exists by the time a
    // key is written.
    QDir().mkpath(keys.path() + "/ed");
    ASSERT_TRUE(ed.makeKey({"-algorithm", "ED25519"}));
    // A different kind of key passes through the same check. The error argument is left out here,
    // so callers may do without it.
    EXPECT_TRUE(VerifyDetachedSignature(file, ed.sign(fresh, true), ed.publicPem()));
    EXPECT_FALSE(VerifyDetachedSignature(file, ed.sign("other", true), ed.publicPem()));
}

// Starts nothing; it notes the program in the same list the save step writes to, so one comparison
// shows both what happened and in which order.
class RecordingStarter : public IProcessStarter
{
public:
    explicit RecordingStarter(QStringList &log) : m_log(log) {}
    bool StartDetached(const QString &program, const QStringList &) override
    {
        m_log << "start " + program;
        return true;
    }

private:
    // A reference, so the list must outlive the starter.
    QStringList &m_log;
};

TEST(RestartAfterSaveTest, TheNewProgramStartsOnlyAfterTheSettingsAreSaved)
{
    QStringList log;
    RecordingStarter starter(log);
    // An empty text stands for success, both from the save step and from the call as a whole.
    EXPECT_TRUE(RestartAfterSave(
                    [&log] {
                        log << "save";
                        return QString();
                    },
                    starter, "/opt/VarkoPardex")
                    .isEmpty());
    EXPECT_EQ(log, (QStringList{"save", "start /opt/VarkoPardex"}));

    log.clear();
    // A reason returned by the save step comes back unchanged, and the empty list below shows that
    // no program was started after it.
    EXPECT_EQ(RestartAfterSave([] { return QStringLiteral("disk full"); }, starter, "/opt/x"),
              u"disk full");
    EXPECT_TRUE(log.isEmpty());
}

// A name without an extension gets the new one appended. A dot in the folder name does not count,
// so "p.d" stays as it is.
TEST(SelfUpdateNamesTest, ExtensionsAndTheDownloadAddress)
{
    EXPECT_EQ(ChangeFileExt("/opt/p/VarkoPardex", ".old"), u"/opt/p/VarkoPardex.old");
    EXPECT_EQ(ChangeFileExt("/opt/p/Pardex.exe", ".old"), u"/opt/p/Pardex.old");
    EXPECT_EQ(ChangeFileExt("/opt/p.d/Pardex", ".new"), u"/opt/p.d/Pardex.new");
    // The host ends with a slash, and the expected address still has just one at that place. This
    // test has no fixture, so it clears the overrides itself at the end.
    Deployment::setOverride("UpdateHost", "https://www.maker.test/");
    Deployment::setOverride("DownloadNumber", "123456");
    Deployment::setOverride("UpdateFileName", "VarkoPardex");
    EXPECT_EQ(SelfUpdateDownloadUrl(),
              u"https://www.maker.test/net/en-gb_gb/SupportPortal/Downloads/123456/VarkoPardex");
    Deployment::clearOverrides();
}

} // namespace
