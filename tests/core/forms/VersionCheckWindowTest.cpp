// The version check as the user meets it: the background check of the first activation,
// the settings dialog's check button, the new-version window and its automatic update, all
// against a version service and a download server of the test's.
#include "MainFormFixture.h"
#include "core/Deployment.h"
#include "core/DesktopLinks.h"
#include "core/ProgramGlobals.h"
#include "core/VersionCheck.h"
#include "core/VersionCheckThread.h"
#include "core/forms/DLG_VersionCheck.h"
#include "core/forms/FirstActivation.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/SettingsDLG.h"
#include "fakes/FakeHttpServer.h"
#include "platform/ProcessStarter.h"
#include "platform/RegistryFormat.h"
#include "platform/SystemInfo.h"
#include "support/ReleaseSigner.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <chrono>

using namespace std::chrono_literals;

namespace {

constexpr const char *kVersionPath = "/swd/00000000-0000-0000-0000-000000000000/version/";

// The service's text with the version on its fourth line, indented as it comes.
std::string versionAnswer(const QString &version)
{
    return "<?xml version=\"1.0\"?>\r\n<swd>\r\n<name>Pardex</name>\r\n  <versionId>" +
           version.toStdString() + "</versionId>\r\n</swd>\r\n";
}

// Stands in for the launch of a program: it notes the path and reports success, but starts
// nothing. The hook runs inside the call, so a test can look at files and settings exactly as they
// are at the moment of the launch.
class RecordingStarter : public IProcessStarter
{
public:
    bool StartDetached(const QString &program, const QStringList &arguments) override
    {
        starts.append(program);
        EXPECT_TRUE(arguments.isEmpty());
        if (onStart)
            onStart();
        return true;
    }
    QStringList starts;
    // May stay empty; StartDetached tests it first, since calling an empty std::function throws.
    std::function<void()> onStart;
};

// Addresses and time limits reach the program through the Deployment overrides, which outlive a
// single window. They are therefore set anew for each test and cleared after it.
class VersionCheckWindow : public MainFormFixture
{
protected:
    QByteArray windowsLanguage() const override { return "ENG"; }
    void SetUp() override
    {
        MainFormFixture::SetUp();
        // The web base answers nothing unless a test gives it a server.
        Deployment::setOverride("WebBase", fakes::refusingUrl("/"));
        // Short limits keep a check that fails from holding up the run. The test with the hanging
        // service raises the total again, so that the limit cannot be what ends its wait.
        Deployment::setOverride("HttpConnectTimeoutSeconds", "2");
        Deployment::setOverride("HttpTotalTimeoutSeconds", "10");
        // A chk.tmp left behind by an aborted run would make the program folder count as not
        // writable, and the automatic update would then not be offered.
        QFile::remove(SystemInfo::ProgramFolder() + QStringLiteral("chk.tmp"));
    }
    void TearDown() override
    {
        QFile::remove(SystemInfo::ProgramFolder() + QStringLiteral("chk.tmp"));
        // The base fixture is taken down while the overrides still stand, so anything still
        // running at that point sees the test's addresses and limits.
        MainFormFixture::TearDown();
        Deployment::clearOverrides();
        if (previousFactory)
            VersionCheckThread::SetFactory(previousFactory);
    }

    // The first activation's check asks the web base as the program does.
    void useProgramsQuery() { previousFactory = VersionCheckThread::SetFactory({}); }
    // A start whose pictures come from the local package, so that only the version service is
    // asked of the web base.
    TMainForm &startUp()
    {
        // The order matters: the pictures must be local before FormActivate, which begins the work
        // of the first activation, including the version check.
        TMainForm &f = create();
        useLocalPictures(f);
        f.FormActivate();
        return f;
    }

    // Read from the running program rather than written down here, so the cases for the installed
    // version hold for whatever version is built.
    static QString installed() { return SystemInfo::ExeVersionText(); }
    static QString versionLabel(const QString &v) { return QStringLiteral("Pardex V. ") + v; }
    // The window's client height for a height of the window with its caption.
    static int clientHeight(int outer) { return outer - NewVersiondialog->CaptionHeight(); }

    // Stays empty in tests that keep the fixture's factory; TearDown then has nothing to restore.
    VersionCheckThread::Factory previousFactory;
};

// Each case is a first start of its own with a new main window. The outcome is read from
// FOnlineVersion, where -1 stands for a check that brought no version.
TEST_F(VersionCheckWindow, TheFirstActivationsCheckShowsANewerVersionOnly)
{
    struct Case
    {
        const char *why;
        int status;
        QString announced;
        // The web base then refuses connections, so the case's server is never asked and its
        // status of 0 is never sent.
        bool refused;
        bool shown;
        QStringList messages;
    };
    // The failing service still sends 2099.07 in its body: a window in that case would mean that
    // the text was used despite status 500. The older version has one digit after the dot where
    // 2099.07 has two, so the comparison must cope with both forms.
    const Case cases[] = {
        {"newer", 200, "2099.07", false, true, {}},
        {"the installed one", 200, installed(), false, false, {}},
        {"older, without the leading zero", 200, "2020.9", false, false, {}},
        {"service fails", 500, "2099.07", false, false, {}},
        {"no connection", 0, {}, true, false, {kNotConnectedMessage}},
    };
    useProgramsQuery();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        fakes::FakeHttpServer server;
        server.expect("GET", kVersionPath)
            .header("User-Agent", "pardex")
            .reply(c.status, versionAnswer(c.announced));
        Deployment::setOverride("WebBase", c.refused ? fakes::refusingUrl("/") : server.url("/"));
        // The list belongs to the fixture and would otherwise carry the messages of the case
        // before.
        messages.clear();
        QFile::remove(iniPath()); // a first start, so the check is due
        TMainForm &f = startUp();
        ASSERT_NE(f.FirstActivation().FVersionThread, nullptr);
        // Status 200 gives the announced text, also when it is older or the installed one; 500 and
        // the refused connection both give -1.
        const QString expected = c.status == 200 ? c.announced : QStringLiteral("-1");
        EXPECT_TRUE(QTest::qWaitFor([&] { return Settings->FOnlineVersion == expected; }, 10000));
        // The version may be set before a window or message appears. Without this pause the cases
        // that expect nothing could pass too early.
        QTest::qWait(50);
        EXPECT_EQ(NewVersiondialog->isVisible(), c.shown);
        QStringList shown;
        for (const MessageDialogs::Message &m : std::as_const(messages))
            shown.append(m.text);
        EXPECT_EQ(shown, c.messages);
        if (c.shown) {
            EXPECT_EQ(NewVersiondialog->LabelVNeu->text(), versionLabel("2099.07"));
            EXPECT_EQ(NewVersiondialog->LabelVAlt->text(), versionLabel(installed()));
            EXPECT_EQ(NewVersiondialog->Label_my_File_Location->accessibleName(), ProgramFolder);
            // The program folder takes files: the update, the window cut down to it.
            EXPECT_FALSE(NewVersiondialog->BtnAutoUpdate->isHidden());
            // The constant counts the caption, which is taken off here.
            EXPECT_EQ(NewVersiondialog->height(), clientHeight(TNewVersiondialog::kUpdateHeight));
            // The notice of the background check stays on top without blocking the main window.
            // Opened from the settings dialog, the same window is modal instead.
            EXPECT_TRUE(NewVersiondialog->windowFlags() & Qt::WindowStaysOnTopHint);
            EXPECT_FALSE(NewVersiondialog->isModal());
            EXPECT_TRUE(server.allExpectationsMet());
        }
        // Closes the main window while this case's server still exists; the next case creates both
        // again.
        close();
    }
}

TEST_F(VersionCheckWindow, ClosingWhileTheServiceHangsEndsTheCheckAtOnce)
{
    // Far above the 20 seconds allowed below, so closing in time shows that the request was broken
    // off and did not merely run out.
    Deployment::setOverride("HttpTotalTimeoutSeconds", "60");
    fakes::FakeHttpServer service;
    service.expect("GET", kVersionPath).neverReply();
    Deployment::setOverride("WebBase", service.url("/"));
    useProgramsQuery();
    startUp();
    // Gives the check time to reach the service, so that the window is closed during a request
    // under way.
    QTest::qWait(200);
    const auto begin = std::chrono::steady_clock::now();
    close();
    EXPECT_LT(std::chrono::steady_clock::now() - begin, 20s);
    QTest::qWait(100); // an answer on its way would arrive now
    EXPECT_TRUE(messages.isEmpty());
}

// The check button of the settings dialog, as the user presses it while the dialog is open.
TEST_F(VersionCheckWindow, TheCheckButtonShowsTheNewVersionOrSaysWhy)
{
    struct Case
    {
        const char *why;
        int status;
        QString announced;
        bool leftoverTestFile; // "chk.tmp" in the program folder
        // Makes the dealer's picture visible, which alone is enough to withhold the automatic
        // update.
        bool dealer;
        bool shown;
        bool autoUpdate;
        QStringList messages;
    };
    const QString latest =
        QStringLiteral("You are already running the latest version Pardex V. ") + installed();
    // The update is offered where the folder is writable and no dealer picture shows. The last
    // case sends an empty version element with status 200: the request succeeds but holds no
    // version, so the result is -1 and the user is told that the check failed.
    const Case cases[] = {
        {"newer", 200, "2099.07", false, false, true, true, {}},
        {"newer, folder not writable", 200, "2099.07", true, false, true, false, {}},
        {"newer, dealer branding", 200, "2099.07", false, true, true, false, {}},
        {"the installed one", 200, installed(), false, false, false, false, {latest}},
        {"version on another line", 200, "", false, false, false, false, {kUnableToCheckMessage}},
    };
    // One main window serves all cases here, so each case resets the dealer picture, the notice,
    // the messages and the test file itself.
    TMainForm &f = startUp();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        fakes::FakeHttpServer server;
        server.expect("GET", kVersionPath).reply(c.status, versionAnswer(c.announced));
        // The window already exists, so the address is put straight into its language object
        // instead of an override.
        f.Language().FWebBase = server.url("/");
        if (c.leftoverTestFile) {
            // The file stays on disk when this object closes it at the end of the block. Its mere
            // presence makes the folder count as not writable; the end of the case removes it.
            QFile leftover(SystemInfo::ProgramFolder() + QStringLiteral("chk.tmp"));
            ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
        }
        f.FirstActivation().ImageDealer->setVisible(c.dealer);
        NewVersiondialog->hide();
        messages.clear();
        bool shown = false;
        // The click on the settings button returns only after the dialog has closed, so these
        // steps are queued first and run in the dialog's own event loop. The captured locals are
        // still alive then.
        QTimer::singleShot(0, [&] {
            QTest::mouseClick(Settings->ButtonCheckforNewVersion, Qt::LeftButton);
            // Read directly after the click: the button's handler is expected to have its answer
            // before it returns.
            shown = NewVersiondialog->isVisible();
            if (shown) {
                EXPECT_EQ(NewVersiondialog->windowTitle(),
                          Settings->ButtonCheckforNewVersion->text());
                EXPECT_EQ(NewVersiondialog->LabelVNeu->text(), versionLabel(c.announced));
                EXPECT_EQ(NewVersiondialog->LabelVAlt->text(), versionLabel(installed()));
                EXPECT_EQ(NewVersiondialog->BtnAutoUpdate->isHidden(), !c.autoUpdate);
                // With the update: caption + 165 high; without: the whole window with the
                // steps by hand.
                EXPECT_EQ(NewVersiondialog->height(), c.autoUpdate
                                                          ? TNewVersiondialog::kUpdateHeight
                                                          : TNewVersiondialog::kFullHeight);
                EXPECT_TRUE(NewVersiondialog->Label_Sharepoint->isVisibleTo(NewVersiondialog));
                // Above the settings dialog, it takes the input.
                EXPECT_EQ(QApplication::activeModalWidget(), NewVersiondialog);
                NewVersiondialog->Button3->click();
            }
            // Ends the dialog in every case; without it the click that opened the dialog would not
            // return and the test would hang.
            Settings->ButtonOK->click();
        });
        QTest::mouseClick(f.BtnSettings, Qt::LeftButton);
        EXPECT_EQ(shown, c.shown);
        // For the empty version the status is 200 but the text is missing, so -1 is expected, as
        // after a failed request.
        EXPECT_EQ(Settings->FOnlineVersion,
                  c.status == 200 && !c.announced.isEmpty() ? c.announced : QStringLiteral("-1"));
        QStringList texts;
        for (const MessageDialogs::Message &m : std::as_const(messages))
            texts.append(m.text);
        EXPECT_EQ(texts, c.messages);
        // The title changes even though the window itself is not shown in this case.
        if (c.announced == installed()) {
            EXPECT_EQ(NewVersiondialog->windowTitle(), Settings->FLatestVersionText);
        }
        QFile::remove(SystemInfo::ProgramFolder() + QStringLiteral("chk.tmp"));
    }
}

TEST_F(VersionCheckWindow, TheLinksOpenTheDownloadPageAndTheProgramFolder)
{
    // Notes the addresses instead of opening them; the two browser methods offer no browser, so
    // OpenUrl is the way the links are expected to take.
    class Opener : public ILinkOpener
    {
    public:
        bool OpenUrl(const QUrl &url) override
        {
            opened.append(url.toString());
            return true;
        }
        QString BrowserProgram(int) override { return {}; }
        bool StartBrowser(const QString &, const QString &) override { return false; }
        QStringList opened;
    };
    TMainForm &f = start();
    // Shared with the window, so the test can still read the list after the clicks.
    auto opener = std::make_shared<Opener>();
    NewVersiondialog->LinkOpener = opener;
    NewVersiondialog->ShowNotice(NewVersionNotice(installed(), "2099.07", true, false),
                                 ProgramFolder, false);
    QTest::mouseClick(NewVersiondialog->Label_Sharepoint, Qt::LeftButton);
    QTest::mouseClick(NewVersiondialog->Label_my_File_Location, Qt::LeftButton);
    // The addresses are compared in the order of the clicks, the download page first.
    EXPECT_EQ(opener->opened,
              (QStringList{f.Language().FWebBase + "net/" + f.Language().FCountryCode +
                               "/SupportPortal/Downloads/000000/Pardex.exe",
                           QUrl::fromLocalFile(ProgramFolder).toString()}));
    NewVersiondialog->Button3->click();
    EXPECT_FALSE(NewVersiondialog->isVisible());
}

// The automatic update: the download server of the test's, a release key of its own.
class AutomaticUpdate : public VersionCheckWindow
{
protected:
    bool startupWindows() const override { return true; }
    void SetUp() override
    {
        VersionCheckWindow::SetUp();
        // Checked after the base SetUp, because TearDown runs for a skipped test too and needs
        // something to undo.
        if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
            GTEST_SKIP() << "the openssl program is not installed";
        // Each test gets a new key pair. The program is given the public half below, so it accepts
        // what this signer signs and nothing signed with another key.
        ASSERT_TRUE(signer.makeKey({"-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:P-256"}));
        Deployment::setOverride("UpdateHost", downloads.url());
        Deployment::setOverride("DownloadNumber", "123456");
        Deployment::setOverride("UpdateFileName", "VarkoPardex");
        Deployment::setOverride("UpdatePublicKey", signer.publicPem());
        // A small file in a temporary folder plays the installed program, so the update never
        // touches the test's own executable.
        exe = programs.filePath("VarkoPardex");
        QFile file(exe);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old program");
        file.close();
        // The old file is made executable so that the test can tell whether its replacement is
        // executable as well.
        QFile::setPermissions(exe, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                       QFileDevice::ExeOwner);
    }

    // The window as the notice shows it, with the test's stand-ins.
    void showNotice()
    {
        start();
        NewVersiondialog->ExePath = exe;
        NewVersiondialog->HttpsOnly = false; // the test's server speaks plain http
        NewVersiondialog->ProcessStarter = starter;
        NewVersiondialog->EndProgram = [this] { ++ends; };
        NewVersiondialog->ShowNotice(NewVersionNotice(installed(), "2099.07", true, false),
                                     ProgramFolder, false);
    }

    // The number and file name repeat the overrides of SetUp and have to change together with
    // them.
    static constexpr const char *kProgramPath =
        "/net/en-gb_gb/SupportPortal/Downloads/123456/VarkoPardex";
    fakes::FakeHttpServer downloads;
    // Must be declared before the signer, whose initialiser uses this folder's path; members are
    // initialised in the order of their declaration.
    QTemporaryDir keys;
    ReleaseSigner signer{keys.path()};
    QTemporaryDir programs;
    QString exe;
    std::shared_ptr<RecordingStarter> starter = std::make_shared<RecordingStarter>();
    int ends = 0;
    const QByteArray fresh = "new program " + QByteArray(3000, 'n');
};

TEST_F(AutomaticUpdate, AFailedDownloadOrABadSignatureLeavesTheProgramAndShowsTheStepsByHand)
{
    struct Case
    {
        const char *why;
        int programStatus;
        bool badSignature;
        QString message;
    };
    // The server's address is known only at run time, so the text holds a mark that is replaced
    // before the comparison.
    const Case cases[] = {
        {"download fails", 404, false,
         "Error while downloading <server>" + QString::fromLatin1(kProgramPath) +
             "\n\ndownload failed: 404 Not Found"},
        {"signature of another program", 200, true,
         "The downloaded program is not signed by its maker; the update was not installed.\n\n"
         "the signature does not match the downloaded file"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // Takes the place of the fixture's download server for this case, so expectations do not
        // carry over from one case to the next.
        fakes::FakeHttpServer server;
        Deployment::setOverride("UpdateHost", server.url());
        server.expect("GET", kProgramPath).reply(c.programStatus, fresh.toStdString());
        // In the first case the signature is valid, so the failure rests on the 404 alone. In the
        // second it is made with the right key but over other bytes, so the key fits and the
        // content does not.
        server.expect("GET", std::string(kProgramPath) + ".sig")
            .reply(200, signer.sign(c.badSignature ? "another program" : fresh).toStdString());
        messages.clear();
        showNotice();
        QTest::mouseClick(NewVersiondialog->BtnAutoUpdate, Qt::LeftButton);
        // Stops here if there is no message, since the lines below read the first one.
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0].kind, MessageDialogs::Kind::Error);
        EXPECT_EQ(messages[0].text, QString(c.message).replace("<server>", server.url()));
        EXPECT_EQ(ReleaseSigner::readAll(exe), "old program");
        // The old program must be the sole file left: no partial download, signature or backup
        // copy may remain.
        EXPECT_EQ(QDir(programs.path()).entryList(QDir::Files), QStringList{"VarkoPardex"});
        EXPECT_TRUE(NewVersiondialog->BtnAutoUpdate->isHidden());
        EXPECT_EQ(NewVersiondialog->height(), TNewVersiondialog::kFullHeight);
        EXPECT_TRUE(starter->starts.isEmpty());
        EXPECT_EQ(ends, 0);
        close();
    }
}

TEST_F(AutomaticUpdate, TheNewProgramStartsOnlyAfterTheSettingsAndListsAreSaved)
{
    downloads.expect("GET", kProgramPath).reply(200, fresh.toStdString());
    downloads.expect("GET", std::string(kProgramPath) + ".sig")
        .reply(200, signer.sign(fresh).toStdString());
    showNotice();
    // Changed in the dialog but not yet saved; 42 can reach the store only if the update saves the
    // settings itself.
    Settings->SpinEditMaxHistoryItems->setValue(42);
    // What the store holds when the new program starts.
    QMap<QString, RegistryFormat::Value> stored;
    // Looks at the store during the launch. Checking after the click would also pass if the
    // settings were saved too late for the new program to read them.
    starter->onStart = [&] {
        const RegistryFormat::Parsed parsed = RegistryFormat::Parse(fileContents());
        for (const RegistryFormat::Value &v : parsed.sections.value(0).values)
            stored.insert(v.name, v);
        // The new program is in its place by then.
        EXPECT_EQ(ReleaseSigner::readAll(exe), fresh);
    };
    QTest::mouseClick(NewVersiondialog->BtnAutoUpdate, Qt::LeftButton);
    EXPECT_TRUE(messages.isEmpty());
    // Exactly one launch, of the path that now holds the new program.
    EXPECT_EQ(starter->starts, QStringList{exe});
    EXPECT_EQ(stored.value(QStringLiteral("MaxHistoryItems")).integer, 42);
    EXPECT_TRUE(stored.contains(QStringLiteral("PartsListStream1")));
    // The replaced program is kept beside the new one under the added ending.
    EXPECT_EQ(ReleaseSigner::readAll(exe + ".old"), "old program");
    EXPECT_TRUE(QFileInfo(exe).isExecutable());
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(downloads.allExpectationsMet());
}

} // namespace
