// The mass download of a list's documents and pictures, through the window's menu, the folder
// dialog and a fake shop: the files in the folder and their bytes, the packages in place of
// the web, the failures named once, Cancel between files, and the folder opened at the end.
#include "ListActionsFixture.h"
#include "core/CatalogueTables.h"
#include "core/DataPackages.h"
#include "core/StartValues.h"
#include "core/TextHelpers.h"
#include "core/forms/LanguageSwitch.h"
#include "services/HttpClient.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <unistd.h>

using namespace listactions;

namespace {

// The last two values are the picture name and the symbol name that appear in the shop's paths.
// 101 has no symbol and 102 has neither, so some picture requests must not be made.
const std::vector<Article> kArticles = {
    {"100", "DSBC-32", "", "1", {}, "pic100", "sym100"},
    {"101", "VUVG-14", "", "1", {}, "pic101", ""},
    {"102", "ABC-12", "", "1", {}, "", ""},
};

// Gives each test an empty target folder that is deleted afterwards, and replaces the waiting
// between downloads with a record of its lengths, so the tests can check the pauses without
// sitting through them.
class MassDownloadWindow : public ListActionsWindow
{
protected:
    void SetUp() override
    {
        // The base has to be set up first, as the helpers here build on its window and fake
        // services. A failed check of the folder ends the set-up, and the test body is then
        // skipped.
        ListActionsWindow::SetUp();
        ASSERT_TRUE(target.isValid());
        TPartsListMassDownload::SetPauser([this](int ms) { pauses << ms; });
    }

    TMainForm &startWeb()
    {
        // The packages are closed after the start and before a run, since an open package would be
        // used in place of the web and the expected requests would not come.
        TMainForm &f = start(kArticles);
        // Neither package is there: everything comes from the shop.
        f.Language().FPackages.Datasheets.close();
        f.Language().FPackages.Pictures.close();
        f.User().FAnalyticsQuery = "?vkacid=test";
        return f;
    }
    // The name is the action's object name, not its caption. An unknown name gives a null pointer,
    // which run would then dereference.
    static QAction *entry(const char *name)
    {
        return PartListForm->PopupMenuMassDownload->findChild<QAction *>(name);
    }
    // Chooses the folder and runs the menu entry.
    void run(const char *name, const QString &folder = {})
    {
        // The answer must be queued before the trigger, because the folder dialog opens while the
        // entry is being handled. An empty folder stands for the test's own target, so it cannot
        // be used to mean a cancelled dialog.
        FileDialogs::QueueAnswer(folder.isEmpty() ? target.path() : folder);
        entry(name)->trigger();
    }
    // Hidden files are listed too, so a temporary file left behind would show up. Sorting by name
    // makes the comparison independent of the order of the downloads.
    QStringList files() const
    {
        return QDir(target.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // A file that cannot be opened gives a marker text, so that it is not mistaken for an empty
    // one.
    QByteArray bytes(const QString &name) const
    {
        QFile f(target.path() + u'/' + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
    std::string shopPath(const QString &rest) const
    {
        return ('/' + form->Language().FLocaleSegment + rest).toStdString();
    }

    QTemporaryDir target;
    QList<int> pauses;
};

// Three sheets are requested and one is not there. The two others must still be saved, the missing
// one named in a message, and the folder opened regardless.
TEST_F(MassDownloadWindow, ReliabilityDataSheetsOfAThreeRowListAsANewUserWould)
{
    TMainForm &f = startWeb();
    // The articles are entered as having a reliability sheet, 102 included, so its 404 is a real
    // failed download and not a row passed over.
    for (const char *p : {"100", "101", "102"})
        f.FTables->FRelDataSheetTable.Add(p);
    server.expect("GET", shopPath("/x/pdf-reliability-datasheet/100")).reply(200, "%PDF-100");
    server.expect("GET", shopPath("/x/pdf-reliability-datasheet/101")).reply(200, "%PDF-101");
    server.expect("GET", shopPath("/x/pdf-reliability-datasheet/102")).reply(404, "not here");
    TPartsListRow first = listRow("1", "100", "DSBC-32", "DSBC-32-50");
    // The customer's part number goes into the file name in front of the article: R_, K-77, 100,
    // the code DSBC-32-50 and the language. Row 101 has neither number nor code, which leaves two
    // spaces in "R_101  EN.pdf".
    first.SubItems[SubItem::CustPartNo] = "K-77";
    fill({first, listRow("1", "101", "VUVG-14"), listRow("1", "102", "ABC-12")});

    run("MassDownloadRelDataSheet");

    EXPECT_EQ(FileDialogs::LastRequest().kind, FileDialogs::Request::Kind::Folder);
    EXPECT_EQ(files(), QStringList({"R_101  EN.pdf", "R_K-77 100 DSBC-32-50 EN.pdf"}));
    EXPECT_EQ(bytes("R_K-77 100 DSBC-32-50 EN.pdf"), "%PDF-100");
    EXPECT_EQ(bytes("R_101  EN.pdf"), "%PDF-101");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].text.contains("R_102  EN.pdf: 404 Not Found"))
        << messages[0].text.toStdString();
    EXPECT_EQ(opener->opened, QList<QUrl>({QUrl::fromLocalFile(target.path())}));
    // The failed download is followed by a pause as well, so three requests give three entries.
    EXPECT_EQ(pauses, QList<int>({1000, 1000, 1000})) << "a second after each web download";
    EXPECT_TRUE(server.allExpectationsMet());
    EXPECT_TRUE(runIsOver());
    // What remains of the target after the path is the query string, so this checks that the
    // analytics text was appended to the requests unchanged.
    for (const fakes::ReceivedRequest &r : server.received())
        EXPECT_EQ(r.target.substr(r.path.size()), "?vkacid=test");
}

TEST_F(MassDownloadWindow, PicturesAndDataSheetsFromTheShop)
{
    std::vector<Article> articles = kArticles;
    // A part number that names other folders.
    articles.push_back({"../x/103", "ODD-3", "", "1", {}, "pic103", ""});
    TMainForm &f = start(articles);
    f.Language().FPackages.Datasheets.close();
    f.Language().FPackages.Pictures.close();
    // Photo and line drawing share a picture name and differ in size, while the symbol has its own
    // name in the drawing's size. 101 and 103 have no symbol, so two requests are expected for
    // them and three for 100.
    server.expect("GET", "/media/catalog/pic100_378x283-j.jpg").reply(200, "photo100");
    server.expect("GET", "/media/catalog/pic100_168x126-j.jpg").reply(200, "drawing100");
    server.expect("GET", "/media/catalog/sym100_168x126-j.jpg").reply(200, "symbol100");
    server.expect("GET", "/media/catalog/pic101_378x283-j.jpg").reply(200, "photo101");
    server.expect("GET", "/media/catalog/pic101_168x126-j.jpg").reply(200, "drawing101");
    server.expect("GET", "/media/catalog/pic103_378x283-j.jpg").reply(200, "photo103");
    server.expect("GET", "/media/catalog/pic103_168x126-j.jpg").reply(200, "drawing103");
    server.expect("GET", shopPath("/a/download-document/datasheet/100")).reply(200, "%PDF-ds");
    TPartsListRow odd = listRow("1", "101", "VUVG-14");
    odd.Links.NonCatalogue = 1; // no data sheet from the web
    fill({listRow("1", "100", "DSBC-32"), odd, listRow("1", "../x/103", "ODD-3")});

    run("MassDownload_Images"); // tag 7: photo, line drawing and symbol
    // The slashes are dropped from "../x/103", giving "..x103.jpg": the part number can no longer
    // lead to another folder, and the file is still saved.
    EXPECT_EQ(files(), QStringList({"..x103.jpg", "..x103_S.jpg", "100.jpg", "100_S.jpg",
                                    "100_SYM.jpg", "101.jpg", "101_S.jpg"}));
    EXPECT_EQ(bytes("100_S.jpg"), "drawing100");
    EXPECT_EQ(bytes("100_SYM.jpg"), "symbol100");
    EXPECT_EQ(bytes("..x103.jpg"), "photo103");
    // Counts folders as well as files, so a subfolder made from the odd part number would raise
    // the total above 7.
    EXPECT_EQ(QDir(target.path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                  .size(),
              7)
        << "nothing outside the folder's own files";

    fill({listRow("1", "100", "DSBC-32"), odd});
    run("MassDownloadDataSheet"); // tag 1
    EXPECT_EQ(bytes("100  EN.pdf"), "%PDF-ds");
    // The row marked as outside the catalogue is passed over without a request, and this does not
    // count as a failure: no message follows.
    EXPECT_FALSE(QFile::exists(target.path() + "/101  EN.pdf"));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(server.allExpectationsMet());
    EXPECT_EQ(opener->opened.size(), 2);
}

// With open packages the files come from there, without a request or a pause. The shop is used
// just for the reliability sheet, which the run takes from the web.
TEST_F(MassDownloadWindow, FromTheOpenPackages)
{
    TMainForm &f = start(kArticles);
    // The English packages the build writes beside the program.
    f.Language().FPackages.OpenLanguagePackages(
        QDir(QCoreApplication::applicationDirPath() + "/..").absolutePath(), "EN");
    ASSERT_TRUE(f.Language().FPackages.Datasheets.available()) << "the sample data-sheet package";
    ASSERT_TRUE(f.Language().FPackages.Pictures.available()) << "the sample picture package";
    // A sample article with a photo and a symbol in the picture package, and no data sheet.
    QString pictured;
    // The test article is searched for in the sample package, so the test does not depend on a
    // fixed part number. It needs a photo and a symbol for the picture run and must lack a data
    // sheet for the document run.
    for (const QString &p : f.Language().FPackages.Pictures.FPicPartNos().lines()) {
        if (!f.Language().FPackages.Datasheets.hasMember(p + ".pdf") &&
            !f.Language()
                 .FPackages.Pictures.LoadArchivePicture(TPicturePackage::Kind::Picture, p)
                 .isNull() &&
            !f.Language()
                 .FPackages.Pictures.LoadArchivePicture(TPicturePackage::Kind::Symbol, p)
                 .isNull()) {
            pictured = p;
            break;
        }
    }
    ASSERT_FALSE(pictured.isEmpty());
    // The table is replaced, not extended: if the pictured article were in it, a second web
    // request would upset the counts below.
    f.FTables->FRelDataSheetTable = THashedStringList();
    f.FTables->FRelDataSheetTable.Add("10000");
    server.expect("GET", shopPath("/x/pdf-reliability-datasheet/10000")).reply(200, "%PDF-rel");
    TPartsListRow odd = listRow("1", "10000", "ODD-1");
    odd.Links.NonCatalogue = 1; // still gets the package's data sheet
    fill({odd, listRow("1", pictured, "PICTURED")});

    run("MassDownloadData_and_RelDataSheet"); // tag 3: two documents
    EXPECT_EQ(files(), QStringList({"10000  EN.pdf", "R_10000  EN.pdf"}))
        << "the pictured article has no data sheet in the sample package";
    EXPECT_EQ(bytes("10000  EN.pdf"), f.Language().FPackages.Datasheets.readMember("10000.pdf"));
    EXPECT_EQ(bytes("R_10000  EN.pdf"), "%PDF-rel");
    // Two files were saved, but only the reliability sheet came from the web, hence one pause.
    EXPECT_EQ(pauses, QList<int>({1000})) << "no pause after a package's file";

    // The folder is emptied so that the next listing shows the pictures alone.
    for (const QString &name : files())
        QFile::remove(target.path() + u'/' + name);
    fill({listRow("1", pictured, "PICTURED")});
    run("MassDownload_Images"); // tag 7: three pictures
    // The expected names go through the same cleaning as the download's, since the part number
    // found may hold characters not allowed in a file name.
    const QString p = TextHelpers::MakeValidFileName(pictured);
    EXPECT_EQ(files(), QStringList({p + ".jpg", p + "_D.jpg", p + "_SYM.jpg"}));
    EXPECT_EQ(bytes(p + ".jpg"), bytes(p + "_D.jpg")) << "photo and drawing are one picture";
    EXPECT_NE(bytes(p + ".jpg"), bytes(p + "_SYM.jpg"));
    QImage photo;
    // Decoding the file shows that the saved bytes are a complete JPEG and not the package's raw
    // data in another form.
    EXPECT_TRUE(photo.loadFromData(bytes(p + ".jpg"), "JPEG"));
    // The one request is that for the reliability sheet; the picture run added none.
    EXPECT_EQ(server.received().size(), 1u);
    EXPECT_TRUE(messages.isEmpty());
}

// Six photos, of which five fail in different ways. The failures must not stop the run, leave
// partial files or damage a file already in the folder, and they are reported together in one
// message.
TEST_F(MassDownloadWindow, FailedDownloadsLeaveNoFileAndAreNamedOnce)
{
    startWeb();
    fakes::FakeAnswer hung;
    hung.never = true;
    fakes::FakeAnswer huge;
    // One byte more than a request accepts by default, so the answer is the smallest that must be
    // refused.
    huge.body = std::string(HttpRequest().maxAnswerBytes + 1, 'x');
    huge.contentType = "image/jpeg";
    server.expect("GET", "/media/catalog/pic100_378x283-j.jpg").reply(404, "<html>404</html>");
    server.expect("GET", "/media/catalog/pic101_378x283-j.jpg").reply(500, "<html>500</html>");
    server.expect("GET", "/media/catalog/pic102_378x283-j.jpg").reply(hung);
    // An empty answer with status 200 is a failure too; saving it would leave a photo of zero
    // bytes.
    server.expect("GET", "/media/catalog/pic103_378x283-j.jpg").reply(200, "");
    server.expect("GET", "/media/catalog/pic104_378x283-j.jpg").reply(huge);
    server.expect("GET", "/media/catalog/pic105_378x283-j.jpg").reply(200, "photo105");
    std::vector<TPartsListRow> rows;
    for (int i = 0; i < 6; ++i)
        rows.push_back(listRow("1", QString::number(100 + i), "T"));
    fill(rows);
    // The picture names of six articles; an older photo of 101 is kept.
    TProductListModel &model = *form->FProductListModel;
    // The model is refilled by hand because the start list has no picture names for 102 to 105.
    // The rows are replaced between the begin and end calls that frame a rebuild.
    model.BeginRebuild();
    model.Rows().Clear();
    for (int i = 0; i < 6; ++i) {
        TProductData d;
        d.PartNo = QString::number(100 + i);
        d.TypeCode = "T";
        d.PictureName = "pic" + d.PartNo;
        model.Rows().AddRoot(std::move(d));
    }
    model.EndRebuild();
    // This file has the name that the download of 101 would write to. As the server answers 500,
    // it must keep its old contents, so the target may not be opened for writing before the
    // download has succeeded.
    QFile older(target.path() + "/101.jpg");
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("older photo");
    older.close();

    run("DownloadPhoto"); // tag 4

    EXPECT_EQ(files(), QStringList({"101.jpg", "105.jpg"}));
    EXPECT_EQ(bytes("101.jpg"), "older photo");
    EXPECT_EQ(bytes("105.jpg"), "photo105");
    ASSERT_EQ(messages.size(), 1);
    const QString text = messages[0].text;
    // For the hung and the oversized answer just the file name is checked, which leaves the
    // wording of those reasons open.
    for (const char *failure : {"100.jpg: 404 Not Found", "101.jpg: 500 Internal Server Error",
                                "102.jpg: ", "103.jpg: 200 OK without content", "104.jpg: "})
        EXPECT_TRUE(text.contains(failure)) << failure << " in " << text.toStdString();
    EXPECT_FALSE(text.contains("105.jpg"));
    // Six pauses for six requests: failed downloads are spaced out like successful ones.
    EXPECT_EQ(pauses.size(), 6);
    EXPECT_TRUE(runIsOver());
}

TEST_F(MassDownloadWindow, AFolderThatCannotBeWrittenAndACancelledRun)
{
    startWeb();
    server.expect("GET", "/media/catalog/pic100_378x283-j.jpg").reply(200, "photo100");
    server.expect("GET", "/media/catalog/pic101_378x283-j.jpg").reply(200, "photo101");
    fill({listRow("1", "100", "DSBC-32"), listRow("1", "101", "VUVG-14")});

    // Root may write anywhere but in the kernel's own folders.
    QTemporaryDir locked;
    QString folder = locked.path();
    // Permission bits do not hold back root, so under root a kernel folder is used in which no
    // file can be created.
    if (geteuid() == 0)
        folder = "/proc/self";
    else
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    run("DownloadPhoto", folder);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].kind, MessageDialogs::Kind::Error);
    EXPECT_TRUE(messages[0].text.startsWith("Nothing was downloaded: the folder"));
    // The folder is tested before the first request, so a run that could save nothing does not
    // load the server.
    EXPECT_TRUE(server.received().empty());
    EXPECT_TRUE(opener->opened.isEmpty());
    // Write permission is given back before the temporary folder is deleted at the end of its
    // scope.
    QFile::setPermissions(locked.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // A cancelled folder dialog downloads nothing and opens nothing.
    FileDialogs::QueueAnswer(std::nullopt);
    entry("DownloadPhoto")->trigger();
    EXPECT_TRUE(server.received().empty());

    // Cancel pressed during the first photo's wait keeps that photo and opens the folder.
    TPartsListMassDownload::SetPauser([](int) { PartListForm->ButtonCancel->click(); });
    run("DownloadPhoto");
    EXPECT_EQ(files(), QStringList({"100.jpg"}));
    EXPECT_EQ(server.received().size(), 1u);
    // A single entry also shows that the two earlier attempts opened no folder.
    EXPECT_EQ(opener->opened, QList<QUrl>({QUrl::fromLocalFile(target.path())}));
    EXPECT_TRUE(runIsOver());
}

TEST_F(MassDownloadWindow, TheWindowStaysResponsiveDuringThePauseAndTheQuickActionFetchesDataSheets)
{
    // An empty function puts the real waiting back, which the set-up had replaced; the test needs
    // it to watch the window during a pause.
    TPartsListMassDownload::SetPauser({}); // the real second
    startWeb();
    server.expect("GET", shopPath("/a/download-document/datasheet/100")).reply(200, "%PDF-ds");
    fill({listRow("1", "100", "DSBC-32")});
    PartListForm->show();
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(20);
    QElapsedTimer clock;
    clock.start();
    FileDialogs::QueueAnswer(target.path());
    PartListForm->MassDownloadClick(); // what the main window's quick action calls

    EXPECT_GE(clock.elapsed(), 1000);
    // A second has room for about 50 ticks of 20 ms; asking for 30 leaves a margin for a slow
    // machine while still proving that events were processed.
    EXPECT_GE(ticks, 30) << "events went on during the pause";
    EXPECT_EQ(files(), QStringList({"100  EN.pdf"}));
    // The quick action names no document kind, so the header shows which entry it stands for: the
    // data sheets.
    EXPECT_EQ(PartListForm->QuickAddInProgessHeader->text(),
              entry("MassDownloadDataSheet")->text());
    EXPECT_EQ(PartListForm->QuickAddinProgressNoOfItemsProcessed->text(), "1/1");
    EXPECT_EQ(PartListForm->DownloadAllDatasheets->menu(), PartListForm->PopupMenuMassDownload);
    EXPECT_EQ(PartListForm->DownloadAllDatasheets->popupMode(), QToolButton::InstantPopup);
    // The number stored in each action selects what is downloaded, so the first seven entries must
    // carry 1 to 7 in menu order. Moving an entry without its number would break this.
    for (int tag = 1; tag <= 7; ++tag)
        EXPECT_EQ(PartListForm->PopupMenuMassDownload->actions()[tag - 1]->data().toInt(), tag);
}

} // namespace
