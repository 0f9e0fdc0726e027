// The checks of the data packages against the download server's folder listings, from the
// packages' version items, and the picture package's download with the program's restart.
#include "core/Deployment.h"
#include "core/DesktopLinks.h"
#include "core/ProgramGlobals.h"
#include "core/StartValues.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainFormFixture.h"
#include "fakes/FakeHttpServer.h"
#include "platform/ProcessStarter.h"
#include "platform/SystemInfo.h"
#include "productinfo/forms/OfflinePackageActions.h"
#include "services/HttpClient.h"

#include <QAction>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// The trailing slash matters: the tests append it to a server address and then add a bare file
// name to get the expected links.
const std::string kPicFolder = "/Public/DEREVEDOR/SOFTWARE_SERVICE/Pardex/PIC/";

// Stands in for the link opener, so a test can check what would have been opened and in which
// order, without a browser or file manager starting.
class RecordingOpener : public ILinkOpener
{
public:
    bool OpenUrl(const QUrl &url) override
    {
        // A local file address is kept as a plain path, so an opened folder compares directly with
        // ProgramFolder; web addresses keep their full text, query included.
        opened.append(url.isLocalFile() ? url.toLocalFile() : url.toString());
        return true;
    }
    QString BrowserProgram(int) override { return {}; }
    bool StartBrowser(const QString &, const QString &) override { return false; }
    QStringList opened;
};

// Records each start with what the settings file held at that moment.
class RecordingStarter : public IProcessStarter
{
public:
    explicit RecordingStarter(QString settingsFile) : m_settings(std::move(settingsFile)) {}
    bool StartDetached(const QString &program, const QStringList &arguments) override
    {
        // The file is read inside the call because its content at this moment is the evidence for
        // the order of save and start. A missing file leaves an empty array, so a later search in
        // it fails.
        QFile f(m_settings);
        settingsAtStart = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        // With no arguments the entry is the program path alone, so comparing it with that path
        // also shows that none were passed.
        started.append(program + arguments.join(u' '));
        return true;
    }
    QStringList started;
    QByteArray settingsAtStart;

private:
    QString m_settings;
};

// Builds a folder page on a single line: entries are separated by <br> and not by line breaks.
// Entries a and b after the parent link give "<br><br>a<br>b<br></pre>", so a reader of the page
// has to split at the tags to find a line's date.
QString listing(const QStringList &entries)
{
    return "<html><head><title>PIC</title></head><body><pre><A HREF=\"/Public/\">[To Parent "
           "Directory]</A><br><br>" +
           entries.join("<br>") + "<br></pre><hr></body></html>";
}

// A file that can't be opened and an empty one give the same empty result, so callers that need
// content must check for it.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class OfflinePackagesWindow : public MainFormFixture
{
protected:
    QByteArray windowsLanguage() const override { return "ENG"; }

    void SetUp() override
    {
        MainFormFixture::SetUp();
        // The overrides have to stand before a test creates the window. Web requests go to an
        // address that refuses connections, and downloads go to the fixture's own server, which a
        // test may replace by setting the override again.
        Deployment::setOverride("WebBase", fakes::refusingUrl("/"));
        Deployment::setOverride("DownloadServer", server.url());
        beforeCreate = [this](TMainForm &f) { f.Clipboard().FLinkOpener = links; };
    }
    void TearDown() override
    {
        MainFormFixture::TearDown();
        // The overrides are static state shared by the tests; left in place, the next one would
        // inherit the address of a server that no longer exists.
        Deployment::clearOverrides();
    }

    // Started with the sample picture package as its local copy (dated 1 June 2026).
    TMainForm &withPictures()
    {
        TMainForm &f = create();
        // The local copy is put in place before FormActivate, and the expectation below confirms
        // that the window found it. The date comparisons in the tests rest on this.
        useLocalPictures(f);
        f.FormActivate();
        EXPECT_TRUE(f.Language().FPackages.Pictures.available());
        return f;
    }
    QAction *item(const TMainForm &f, const char *name) const
    {
        // Null when the window has no action of that name.
        return f.findChild<QAction *>(QString::fromLatin1(name));
    }
    // Formats with the default locale, so expected texts follow the machine's date format instead
    // of fixing one.
    static QString shortDate(const QDate &d) { return QLocale().toString(d, QLocale::ShortFormat); }

    fakes::FakeHttpServer server;
    std::shared_ptr<RecordingOpener> links = std::make_shared<RecordingOpener>();
};

TEST_F(OfflinePackagesWindow, ALaterPictureListingShowsBothDatesAndOpensTheFolder)
{
    TMainForm &f = withPictures();
    const QDate local(2026, 6, 1);
    ASSERT_EQ(f.Language().FPackages.Pictures.date().date(), local);
    for (const char *name : {"MNUVersionPIC", "MNUVersionPIC2"}) {
        ASSERT_TRUE(item(f, name)) << name;
        EXPECT_TRUE(item(f, name)->isVisible()) << name;
        EXPECT_TRUE(item(f, name)->text().endsWith(" (" + shortDate(local) + ")")) << name;
    }
    // The Version.txt row carries the local copy's own date, 1 June, and the Pictures.PIC row 15
    // July. A check that took its date from the wrong row would find equal dates and report no
    // newer package. The dates are written month first.
    server.expect("GET", kPicFolder)
        .header("User-Agent", UserAgentText.toStdString())
        .reply(200, listing({" 6/1/2026  9:12 AM        44 <A HREF=\"x\">Version.txt</A>",
                             " 7/15/2026  4:30 PM   4485700 <A HREF=\"y\">Pictures.PIC</A>"})
                        .toStdString());

    item(f, "MNUVersionPIC")->trigger();

    const QString folder = server.url(kPicFolder);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].kind, MessageDialogs::Kind::Information);
    EXPECT_EQ(messages[0].title, "Pictures.PIC " + f.Language().GetProgramString(264));
    const QString rule(46, u'-');
    EXPECT_EQ(
        messages[0].text,
        QStringList({f.Language().GetProgramString(126), rule,
                     f.Language().GetProgramString(265) + ": " + shortDate(local),
                     ProgramFolder + "Pictures.PIC", rule,
                     f.Language().GetProgramString(266) + ": " + shortDate(QDate(2026, 7, 15)),
                     folder + "Pictures.PIC"})
            .join("\r\n"));
    // The web folder opens first, with the analytics query that the message text leaves out, and
    // then the local program folder.
    EXPECT_EQ(links->opened, (QStringList{folder + f.User().FAnalyticsQuery, ProgramFolder}));
    EXPECT_TRUE(server.allExpectationsMet());
}

TEST_F(OfflinePackagesWindow, WhatTheListingSaysDecidesTheMessage)
{
    // The filler is 3 * 1024 * 1024 = 3145728 characters, followed by a well-formed line with a
    // later date. The case still expects the warning, so that line must not lead to an offer of a
    // newer package.
    const QString bigPage =
        listing({QString(3 * 1024 * 1024, u'x'), " 7/15/2026  4:30 PM  1 Pictures.PIC"});
    // With upToDate false, the general error text is expected; cannotAccess adds a message before
    // it. The PNG bytes are given with their length of 11 because a plain C string would end at
    // the first of the three zero bytes.
    const struct
    {
        const char *why;
        int status;
        std::string body;
        MessageDialogs::Kind kind;
        bool upToDate;
        bool cannotAccess;
    } cases[] = {
        {"equal dates are up to date", 200,
         listing({" 6/1/2026  9:12 AM  1 Pictures.PIC"}).toStdString(),
         MessageDialogs::Kind::Information, true, false},
        {"an older listing too", 200, listing({"5/31/2026  9:12 AM  1 Pictures.PIC"}).toStdString(),
         MessageDialogs::Kind::Information, true, false},
        {"a line without a date", 200, listing({"Pictures.PIC  7/15/2026"}).toStdString(),
         MessageDialogs::Kind::Warning, false, false},
        {"no HTML at all", 200, std::string("\x89PNG\r\n\x1a\n\0\0\0", 11),
         MessageDialogs::Kind::Warning, false, false},
        {"a page of several megabytes", 200, bigPage.toStdString(), MessageDialogs::Kind::Warning,
         false, false},
        {"the folder cannot be read", 404, "<html>Not Found</html>", MessageDialogs::Kind::Warning,
         false, true},
    };
    // One window serves all cases, so messages and opened links are cleared each time. The server
    // address changes while the window exists, so each check has to read the override afresh.
    TMainForm &f = withPictures();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        fakes::FakeHttpServer listingServer;
        listingServer.expect("GET", kPicFolder).reply(c.status, c.body);
        Deployment::setOverride("DownloadServer", listingServer.url());
        messages.clear();
        links->opened.clear();

        item(f, "MNUVersionPIC2")->trigger();

        const QString folder = listingServer.url(kPicFolder);
        // A 404 gives two messages: first the address with its status, then the same general error
        // as the other failures. The last message is therefore the one judged for every case.
        ASSERT_EQ(messages.size(), c.cannotAccess ? 2 : 1);
        if (c.cannotAccess) {
            EXPECT_EQ(messages[0].text, "Cannot access page: " + folder + " 404");
        }
        const MessageDialogs::Message &answer = messages.back();
        EXPECT_EQ(answer.kind, c.kind);
        if (c.upToDate) {
            EXPECT_EQ(answer.title, f.Language().GetProgramString(41));
            EXPECT_EQ(answer.text, "Pictures.PIC\r\n\r\n" + f.Language().GetProgramString(41));
        } else {
            EXPECT_EQ(answer.title, "Error");
            EXPECT_EQ(answer.text, "Sorry, unable to check for new version online: \r\n" + folder +
                                       "Pictures.PIC");
        }
        // Only a later date opens folders, and none of these cases has one.
        EXPECT_TRUE(links->opened.isEmpty());
        EXPECT_TRUE(listingServer.allExpectationsMet());
    }
}

TEST_F(OfflinePackagesWindow, WithoutAConnectionTheErrorReachesTheApplication)
{
    Deployment::setOverride("DownloadServer", fakes::refusingUrl());
    TMainForm &f = withPictures();
    // The handler is called directly, not through the action, because Qt does not support
    // exceptions that pass through its signal delivery.
    EXPECT_THROW(f.PackageActions().MNUVersionPICClick(), EHttpTransportException);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(links->opened.isEmpty());
}

// With the parts-list window, as the program starts, so that the ten lists are saved.
class PicturePackageDownload : public OfflinePackagesWindow
{
protected:
    bool startupWindows() const override { return true; }
};

TEST_F(PicturePackageDownload, ReplacesTheLocalCopyAndRestartsAfterTheSave)
{
    // The sample package lies one folder above the test program, and cleanPath resolves the "..".
    // The check below stops the test if it is missing, since a missing file reads as empty.
    const QByteArray package =
        readAll(QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../Pictures.PIC"));
    ASSERT_FALSE(package.isEmpty());
    // The package is fetched from the parent of the folder whose listing the version check reads.
    const std::string path = "/Public/DEREVEDOR/SOFTWARE_SERVICE/Pardex/Pictures.PIC";
    const struct
    {
        const char *why;
        int status;
        std::string body;
        bool replaced;
        const char *error;
    } cases[] = {
        {"a picture package", 200, package.toStdString(), true, ""},
        {"a page that is no archive", 200, "<html>maintenance</html>", false,
         "download failed: the file is no picture package"},
        {"a missing file", 404, "<html>Not Found</html>", false, "download failed: 404"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        QTemporaryDir localData;
        const QString local = localData.filePath("Pictures.PIC");
        {
            // An unusable local copy: the program starts without pictures.
            QFile old(local);
            // The inner block ends the file object's life, which writes and closes the file before
            // the program looks at it.
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        TMainForm &f = create();
        // Set between create and FormActivate, so that the start meets the unusable copy; the
        // button under test is then expected to be visible.
        f.Start().FLocalDataFolder = localData.path() + u'/';
        f.FormActivate();
        ASSERT_FALSE(f.Language().FPackages.Pictures.available());
        QPushButton *button = f.PackageActions().ButtonGetLocalPIC;
        ASSERT_FALSE(button->isHidden());
        EXPECT_EQ(button->objectName(), "ButtonGetLocalPIC");
        EXPECT_EQ(button->text(), f.Language().GetProgramString(225));
        // The width follows the translated text in the window's font: a text 120 pixels wide gives
        // a button of 220.
        EXPECT_EQ(button->width(), QFontMetrics(f.font()).horizontalAdvance(button->text()) + 100);

        auto starter = std::make_shared<RecordingStarter>(iniPath());
        f.PackageActions().ProcessStarter = starter;
        f.PackageActions().ExePath = "/opt/pardex/VarkoPardex";
        bool ended = false;
        // Replaces the program's end with a flag, so the restart can run to its last step without
        // ending the test run.
        f.PackageActions().EndProgram = [&ended] { ended = true; };
        fakes::FakeHttpServer downloads;
        downloads.expect("GET", path)
            .header("User-Agent", UserAgentText.toStdString())
            .reply(c.status, c.body);
        Deployment::setOverride("DownloadServer", downloads.url());
        // Removed after the start, so anything the starter later reads from this file must have
        // been written by the click.
        QFile::remove(iniPath());
        messages.clear();

        QTest::mouseClick(button, Qt::LeftButton);

        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(readAll(local), c.replaced ? package : QByteArray("old"));
        // Hidden files count too, so a partial or temporary download left beside the package fails
        // the case, whether the download succeeded or not.
        EXPECT_EQ(QDir(localData.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
        if (c.replaced) {
            EXPECT_EQ(messages[0].kind, MessageDialogs::Kind::Information);
            EXPECT_EQ(messages[0].title, f.Language().GetProgramString(230));
            EXPECT_EQ(messages[0].text, f.Language().GetProgramString(231));
            EXPECT_EQ(starter->started, QStringList{"/opt/pardex/VarkoPardex"});
            // The settings and the ten lists were saved before the new instance started.
            EXPECT_TRUE(starter->settingsAtStart.contains("PartsListStream10"));
            EXPECT_TRUE(ended);
        } else {
            EXPECT_EQ(messages[0].kind, MessageDialogs::Kind::Error);
            // Only the beginning is compared, which leaves room for details after it; the full
            // text is printed on failure.
            EXPECT_TRUE(messages[0].text.startsWith(c.error)) << qPrintable(messages[0].text);
            EXPECT_TRUE(starter->started.isEmpty());
            EXPECT_FALSE(ended);
        }
        EXPECT_TRUE(downloads.allExpectationsMet());
        // The window closes before the case's server, temporary folder and flag go out of scope,
        // as it still refers to them.
        close();
    }
}

} // namespace
