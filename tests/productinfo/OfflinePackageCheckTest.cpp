/*
 * Checks how a local data package is compared with the one offered online, and how the picture
 * package is downloaded. A check record, filled by the fixture or by OfflinePackageCheckFor, goes
 * into CheckOfflinePackage, which reads the listing page of the online folder and answers with an
 * outcome, the texts to show and the places to open. The listing parser is tested alone first,
 * then the decision drawn from its date, the missing package and the refused connection. The last
 * test downloads archives and error pages and looks at what is left in the target folder. A fake
 * HTTP server plays the online side throughout.
 */
#include "productinfo/OfflinePackageCheck.h"

#include "core/DataPackages.h"
#include "core/Deployment.h"
#include "core/PackageWriter.h"
#include "fakes/FakeHttpServer.h"
#include "services/HttpClient.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Outcome = TOfflinePackageAnswer::Outcome;

// The page is cut into lines at the br tags in any letter case, and the first ten characters of
// the line naming the file must be the date alone, with month first. " 3/7/2024 " fills them
// exactly and gives March 7; "  3/7/24 P" already holds the first letter of the file name and
// gives none.
TEST(ListingDateTest, TheFirstLineNamingTheFileGivesItsDate)
{
    struct Case
    {
        const char *why;
        const char *page;
        // A null QDate stands for "no date found"; two null dates compare equal, so one comparison
        // serves all cases.
        QDate date;
    };
    // In "the first line decides" the first line with the name has no date, which ends the search
    // although the second line has one. A year of two digits counts from 2000: 24 is 2024.
    const Case cases[] = {
        {"leading blank", "<pre>x<br> 3/7/2024  2:15 PM   1234 <A>Pictures.PIC</A><br></pre>",
         QDate(2024, 3, 7)},
        {"two-digit month and day", "<BR>12/31/2025 10:00 AM 99 Pictures.PIC<Br>",
         QDate(2025, 12, 31)},
        {"two-digit year", "<br>3/7/24    Pictures.PIC", QDate(2024, 3, 7)},
        {"more than the date in its first 10 characters", "<br>  3/7/24 Pictures.PIC", QDate()},
        {"no date in the line", "<br><a href=\"Pictures.PIC\">Pictures.PIC</a><br>", QDate()},
        {"the first line decides", "<br>Pictures.PIC<br> 3/7/2024 Pictures.PIC", QDate()},
        {"no valid date", "<br>13/40/2024 Pictures.PIC", QDate()},
        {"no such file", "<br> 3/7/2024 Other.PIC", QDate()},
        {"not HTML", "\x01\x02\xff garbage Pictures.PIC", QDate()},
    };
    // fromLatin1 maps each byte to one character, so even the byte 0xff reaches the parser instead
    // of being lost in decoding.
    for (const Case &c : cases)
        EXPECT_EQ(FindListingDate(ListingLines(QString::fromLatin1(c.page)), "Pictures.PIC"),
                  c.date)
            << c.why;
}

// Gives the program texts by number, in plain English so that the tests can compare whole
// messages. A number not listed gives "?", which shows up in the compared text.
QString programText(int number)
{
    switch (number) {
    case 41:
        return QStringLiteral("You are already running the latest version");
    case 126:
        return QStringLiteral("There is a new version available for download");
    case 264:
        return QStringLiteral("There is a new version available");
    case 265:
        return QStringLiteral("Your version date");
    case 266:
        return QStringLiteral("Online version date");
    case 267:
        return QStringLiteral("Please download");
    case 268:
        return QStringLiteral("and copy to");
    }
    return QStringLiteral("?");
}

class OfflinePackageCheckTest : public ::testing::Test
{
protected:
    // The short connect timeout keeps an address that does not answer from holding up the run.
    // TearDown takes the override back, so that it does not reach tests that follow.
    void SetUp() override { Deployment::setOverride("HttpConnectTimeoutSeconds", "2"); }
    void TearDown() override { Deployment::clearOverrides(); }

    // Builds a check for a package that is there locally. Folder URL and program folder both end
    // in a slash, because file names are appended to them directly.
    TOfflinePackageCheck check(const QString &folderUrl, const QString &file, QDate local) const
    {
        TOfflinePackageCheck c;
        c.FolderUrl = folderUrl;
        c.FileName = file;
        // With false here the answer would be NotPresent without any request, and the server
        // expectations would stay unmet.
        c.Present = true;
        c.LocalDate = local;
        c.ProgramFolder = QStringLiteral("/opt/pardex/");
        c.TrackingQuery = QStringLiteral("?vkacid=track");
        c.UserAgent = QStringLiteral("Pardex/2026.12");
        c.ProgramText = programText;
        // ISO format keeps the expected texts independent of the locale of the machine.
        c.FormatDate = [](const QDate &d) { return d.toString(Qt::ISODate); };
        return c;
    }
    // Used for the server's expectation and for the request URL alike, so that the two match.
    static constexpr const char *kFolder = "/Public/DEREVEDOR/SOFTWARE_SERVICE/Pardex/PIC/";
};

TEST_F(OfflinePackageCheckTest, TheListingDateDecidesTheMessage)
{
    struct Case
    {
        const char *why;
        int status;
        std::string page;
        QDate local;
        Outcome result;
        // Whether a message with the URL and the HTTP status has to come before the answer. An
        // error status gives one; a page that arrived but holds no usable date does not.
        bool cannotAccess;
    };
    const std::string listing = "<html><pre><br> 3/7/2024  2:15 PM  1234 Pictures.PIC<br></pre>";
    // The listing says March 7, 2024, so a local date of March 6 is older, while March 7 itself is
    // up to date. The page that is not HTML is built with its length, as its leading zero byte
    // would end a C string. The page of three megabytes names the file but has no date before it.
    const Case cases[] = {
        {"online later", 200, listing, QDate(2024, 3, 6), Outcome::Newer, false},
        {"equal dates", 200, listing, QDate(2024, 3, 7), Outcome::UpToDate, false},
        {"local later", 200, listing, QDate(2025, 1, 1), Outcome::UpToDate, false},
        {"no date", 200, "<br>Pictures.PIC<br>", QDate(2024, 3, 6), Outcome::UnableToCheck, false},
        {"not HTML", 200, std::string("\0\x01\x02\xfe", 4), QDate(2024, 3, 6),
         Outcome::UnableToCheck, false},
        {"several megabytes", 200, std::string(3 * 1024 * 1024, 'x') + "Pictures.PIC",
         QDate(2024, 3, 6), Outcome::UnableToCheck, false},
        {"page missing", 404, "<html>no</html>", QDate(2024, 3, 6), Outcome::UnableToCheck, true},
    };
    for (const Case &c : cases) {
        fakes::FakeHttpServer server;
        server.expect("GET", kFolder)
            .header("User-Agent", "Pardex/2026.12")
            .reply(c.status, c.page);
        const QString folderUrl = server.url(kFolder);
        const TOfflinePackageAnswer a =
            CheckOfflinePackage(check(folderUrl, "Pictures.PIC", c.local));
        EXPECT_EQ(a.Result, c.result) << c.why;
        EXPECT_EQ(a.FirstMessages, c.cannotAccess
                                       ? QStringList{"Cannot access page: " + folderUrl + " 404"}
                                       : QStringList())
            << c.why;
        // Shows that the page was really requested with the expected User-Agent, and that the
        // answer was not made up without asking.
        EXPECT_TRUE(server.allExpectationsMet()) << c.why;
        if (c.result == Outcome::UnableToCheck) {
            EXPECT_EQ(a.Title, u"Error") << c.why;
            EXPECT_EQ(a.MessageIcon, TOfflinePackageAnswer::Icon::Warning) << c.why;
            EXPECT_EQ(a.Text, "Sorry, unable to check for new version online: \r\n" + folderUrl +
                                  "Pictures.PIC")
                << c.why;
            // Without a result there is nothing to open, so the caller must find both places
            // empty.
            EXPECT_TRUE(a.BrowserLink.isEmpty() && a.ExplorerFolder.isEmpty()) << c.why;
        }
    }
}

TEST_F(OfflinePackageCheckTest, ANewerPackageIsAnnouncedWithBothDatesAndItsFolderOpened)
{
    fakes::FakeHttpServer server;
    server.expect("GET", kFolder).reply(200, "<br> 3/7/2024 Configurator.zip<br>");
    const QString folderUrl = server.url(kFolder);
    TOfflinePackageCheck c = check(folderUrl, "Configurator.zip", QDate(2023, 1, 2));
    // Shortens the local path in the text to "/opt/pardex/Configurator"; title and online address
    // keep the ".zip".
    c.StripExtension = true;
    const TOfflinePackageAnswer a = CheckOfflinePackage(c);
    ASSERT_EQ(a.Result, Outcome::Newer);
    EXPECT_EQ(a.Title, u"Configurator.zip There is a new version available");
    const QString rule(46, u'-');
    // Seven parts mean that the text ends without a line break; one at the end would add an empty
    // eighth part.
    EXPECT_EQ(a.Text.split("\r\n"),
              (QStringList{"There is a new version available for download", rule,
                           "Your version date: 2023-01-02", "/opt/pardex/Configurator", rule,
                           "Online version date: 2024-03-07", folderUrl + "Configurator.zip"}));
    // The browser is sent to the folder, not to the file, and the tracking query appears in this
    // link but not in the text shown.
    EXPECT_EQ(a.BrowserLink, folderUrl + "?vkacid=track");
    EXPECT_EQ(a.ExplorerFolder, u"/opt/pardex/");
    EXPECT_EQ(a.MessageIcon, TOfflinePackageAnswer::Icon::Information);

    fakes::FakeHttpServer equal;
    equal.expect("GET", kFolder).reply(200, "<br> 3/7/2024 Pictures.PIC<br>");
    const TOfflinePackageAnswer upToDate =
        CheckOfflinePackage(check(equal.url(kFolder), "Pictures.PIC", QDate(2024, 3, 7)));
    EXPECT_EQ(upToDate.Title, u"You are already running the latest version");
    EXPECT_EQ(upToDate.Text, u"Pictures.PIC\r\n\r\nYou are already running the latest version");
}

TEST_F(OfflinePackageCheckTest, AMissingPackageIsToBeDownloadedAndCopied)
{
    TDataPackages packages; // nothing open
    QTemporaryDir programFolder;
    // QTemporaryDir gives its path without a slash at the end, but the file name is appended
    // directly.
    const QString folder = programFolder.path() + u'/';
    // The package kind selects the file name and the DAT folder on the server; the language goes
    // into the name, here "Datasheets.EN.DAT".
    TOfflinePackageCheck c = OfflinePackageCheckFor(TOfflinePackage::Datasheets, packages,
                                                    "https://dl.test", folder, "EN", false);
    EXPECT_FALSE(c.Present);
    EXPECT_EQ(c.FileName, u"Datasheets.EN.DAT");
    EXPECT_EQ(c.FolderUrl, u"https://dl.test/Public/DEREVEDOR/SOFTWARE_SERVICE/Pardex/DAT/");
    // The program texts have to be set before CheckOfflinePackage is called, as the answer is put
    // together from them.
    c.ProgramText = programText;
    c.TrackingQuery = QStringLiteral("?t=1");
    const TOfflinePackageAnswer a = CheckOfflinePackage(c); // asks no server
    EXPECT_EQ(a.Result, Outcome::NotPresent);
    EXPECT_EQ(a.Title, u"Datasheets.EN.DAT Please download");
    const QString rule(46, u'-');
    // The empty last part stands for the line break after the final rule.
    EXPECT_EQ(a.Text.split("\r\n"),
              (QStringList{"Please download", rule, c.FolderUrl + "Datasheets.EN.DAT", rule,
                           "and copy to", rule, folder + "Datasheets.EN.DAT", rule, ""}));
    EXPECT_EQ(a.BrowserLink, c.FolderUrl + "?t=1");
    EXPECT_EQ(a.ExplorerFolder, folder);

    // Once the file is there it counts as present, dated by what was opened.
    QFile(folder + "Datasheets.EN.DAT").open(QIODevice::WriteOnly);
    // The temporary QFile has created an empty file and closed it again. That is enough for
    // Present; the packages object still has nothing open.
    EXPECT_TRUE(OfflinePackageCheckFor(TOfflinePackage::Datasheets, packages, "https://dl.test",
                                       folder, "EN", false)
                    .Present);
    // The Configurator counts as present although the folder holds nothing but the empty datasheet
    // file, and its date falls back to a fixed one.
    const TOfflinePackageCheck configurator = OfflinePackageCheckFor(
        TOfflinePackage::Configurator, packages, "https://dl.test", folder, "EN", true);
    EXPECT_TRUE(configurator.Present);
    EXPECT_TRUE(configurator.StripExtension);
    EXPECT_EQ(configurator.LocalDate, QDate(2025, 7, 1)); // no Version.txt
}

// An error status is turned into an UnableToCheck answer, but a refused connection leaves
// CheckOfflinePackage as an exception, so callers have to handle both. The null local date plays
// no part, since no comparison is reached.
TEST_F(OfflinePackageCheckTest, NoConnectionReachesTheCaller)
{
    EXPECT_THROW(CheckOfflinePackage(check(fakes::refusingUrl(kFolder), "Pictures.PIC", QDate())),
                 EHttpTransportException);
}

// Returns the bytes of a real archive with two members, made by the program's own writer.
QByteArray zipPackage(const QString &folder)
{
    const QString file = folder + "/made.zip";
    TPackageWriter writer(file, PackagePassword());
    writer.addMember("Version.txt", "2026-07-01\r\n");
    writer.addMember("PARTNO_.TXT", "10000\r\n");
    // Must come before the file is read: the writer still exists at that point, so its destructor
    // cannot have finished the archive.
    writer.commit();
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

TEST_F(OfflinePackageCheckTest, OnlyAZipArchiveReplacesThePicturePackage)
{
    QTemporaryDir local;
    // The archive is made outside the target folder, so that it does not turn up in the file list
    // checked below.
    QTemporaryDir scratch;
    const QByteArray zip = zipPackage(scratch.path());
    const QString target = local.filePath("Varko/Pardex/Pictures.PIC");
    struct Case
    {
        const char *why;
        int status;
        std::string body;
        bool replaced;
    };
    // The order matters: the two failures run on a target that has no package yet, and the success
    // comes last to leave the package for the broken download. The HTML page can be refused by its
    // content alone, as its status is 200, and the error by its status alone, as its body is a
    // valid archive.
    const Case cases[] = {
        {"an HTML page", 200, "<html>maintenance</html>", false},
        {"an error", 404, zip.toStdString(), false},
        {"a ZIP archive", 200, zip.toStdString(), true},
    };
    for (const Case &c : cases) {
        fakes::FakeHttpServer server;
        server.expect("GET", kPicturePackageDownloadPath).reply(c.status, c.body);
        // An empty string means success; anything else is the error text.
        const QString error = DownloadPicturePackage(server.url(kPicturePackageDownloadPath),
                                                     local.filePath("Varko/Pardex"));
        EXPECT_EQ(error.isEmpty(), c.replaced) << c.why << ": " << error.toStdString();
        QFile f(target);
        if (c.replaced) {
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.why;
            EXPECT_EQ(f.readAll(), zip) << c.why;
        } else {
            EXPECT_FALSE(f.exists()) << c.why;
        }
        // Hidden files are listed too, so that a partial download left under another name would be
        // noticed.
        const QStringList files =
            QDir(local.filePath("Varko/Pardex")).entryList(QDir::Files | QDir::Hidden);
        EXPECT_EQ(files, c.replaced ? QStringList{"Pictures.PIC"} : QStringList()) << c.why;
    }
    // A later broken download leaves the package in place.
    fakes::FakeHttpServer broken;
    broken.expect("GET", kPicturePackageDownloadPath).reply(200, "not a zip");
    EXPECT_FALSE(DownloadPicturePackage(broken.url(kPicturePackageDownloadPath),
                                        local.filePath("Varko/Pardex"))
                     .isEmpty());
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The refused body must not have touched the file: it still equals the archive from the last
    // case.
    EXPECT_EQ(kept.readAll(), zip);
}

} // namespace
