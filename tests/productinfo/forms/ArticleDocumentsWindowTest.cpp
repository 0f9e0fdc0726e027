// The article panel's document buttons over the sample packages beside the program: the data
// sheet and the catalogue pages extracted and handed to the desktop, the shop's pages and the
// product-data service's media assets where the packages have nothing, and the two commands
// that save a data sheet as a file.
#include "core/CatalogueTables.h"
#include "core/DataPackage.h"
#include "core/Deployment.h"
#include "core/DesktopLinks.h"
#include "core/KV_Str.h"
#include "core/ProgramGlobals.h"
#include "core/TextHelpers.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/LnkLabel.h"
#include "core/forms/MainFormFixture.h"
#include "core/forms/OpInstr.h"
#include "core/forms/ProductTreePane.h"
#include "core/forms/SearchSection.h"
#include "fakes/FakeHttpServer.h"
#include "fakes/FakeProductDataService.h"
#include "platform/SystemInfo.h"
#include "platform/forms/FileDialogs.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "productinfo/forms/ArticleDocumentActions.h"
#include "support/OtherReader.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

using Service = fakes::FakeProductDataService;

const std::string kKey = "Key0123456789abcdefABCDEF0123456";

class RecordingOpener : public ILinkOpener
{
public:
    bool OpenUrl(const QUrl &url) override
    {
        opened.append(url.isLocalFile() ? url.toLocalFile() : url.toString());
        return true;
    }
    QString BrowserProgram(int) override { return {}; }
    bool StartBrowser(const QString &, const QString &) override { return false; }
    QStringList opened;
};

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ArticleDocumentsWindow : public MainFormFixture
{
protected:
    QByteArray windowsLanguage() const override { return "ENG"; }

    void SetUp() override
    {
        MainFormFixture::SetUp();
        // The shop answers everything (the panel's pictures too) with the same small page;
        // the download server and the product-data service answer what a test expects.
        Deployment::setOverride("WebBase", web.url("/"));
        Deployment::setOverride("DownloadServer", server.url());
        Deployment::setOverride("ApiBaseUrl", pdh.baseUrl());
        Deployment::setOverride("ApiKey", QString::fromStdString(kKey));
        // The sample packages beside the program, as an installation has them.
        for (const char *name : kPackages) {
            const QString built = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                                  QStringLiteral("/../") + name);
            QFile::remove(beside(name));
            ASSERT_TRUE(QFile::link(built, beside(name))) << name;
        }
        TLnkLabel::SetOpener([this](const LinkTarget::Target &t) { handedOver.append(t.target); });
        beforeCreate = [this](TMainForm &f) { f.Clipboard().FLinkOpener = links; };
    }
    void TearDown() override
    {
        TLnkLabel::SetOpener({});
        FileDialogs::ClearAnswers();
        MainFormFixture::TearDown();
        for (const char *name : kPackages)
            QFile::remove(beside(name));
        Deployment::clearOverrides();
    }
    static QString beside(const char *name)
    {
        return SystemInfo::ProgramFolder() + QString::fromLatin1(name);
    }

    TMainForm &shown()
    {
        TMainForm &f = create();
        useLocalPictures(f);
        f.FormActivate();
        f.Tree().ListFilterTimer->stop();
        f.resize(1400, 900);
        f.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
        f.DocumentActions().DownloadsFolder = downloads.path() + u'/';
        return f;
    }
    // The article typed into the search field, as a user looks it up.
    void type(TMainForm &f, const QString &partNo)
    {
        f.EditID1->clear();
        f.EditID2->clear();
        QTest::keyClicks(f.EditID1, partNo);
        ASSERT_EQ(f.LabelPartNo->text(), partNo);
    }
    static QString link(const TMainForm &f, const char *name)
    {
        return f.findChild<TLnkLabel *>(QString::fromLatin1(name))->Link();
    }
    // An article of the picture package that no document package holds.
    static QString articleWithoutDocuments(const TMainForm &f)
    {
        for (const QString &partNo : f.Language().FPackages.Pictures.FPicPartNos().lines()) {
            if (f.Language().FPackages.Catalog.DocumentMembers(partNo).isEmpty() &&
                !f.Language().FPackages.Datasheets.hasMember(partNo + ".pdf") &&
                f.Search().FindProductByPartNo(partNo))
                return partNo;
        }
        return {};
    }

    static constexpr const char *kPackages[] = {"Datasheets.EN.DAT", "Catalog.EN.CAT"};

    fakes::RawHttpServer web{"HTTP/1.1 200 OK\r\nContent-Type: application/pdf\r\n"
                             "Content-Length: 8\r\nConnection: close\r\n\r\n%PDF web"};
    fakes::FakeHttpServer server;
    Service pdh{kKey};
    QTemporaryDir downloads;
    std::shared_ptr<RecordingOpener> links = std::make_shared<RecordingOpener>();
    QStringList handedOver; // what the local-file link gave the desktop
};

TEST_F(ArticleDocumentsWindow, TheDataSheetComesFromTheLanguagesPackageElseFromTheShop)
{
    TMainForm &f = shown();
    ASSERT_TRUE(f.Language().FPackages.Datasheets.available());
    ASSERT_EQ(f.Language().FLanguageCode, "EN");

    // An article of the English package: its entry, byte for byte, as <part number>EN.pdf
    // in the private temporary folder, handed to the desktop; nothing from the web.
    const QString packaged = f.Language().FPackages.Catalog.FCatalogPartNos()[0];
    type(f, packaged);
    const int webRequests = static_cast<int>(web.receivedRequests().size());
    QTest::mouseClick(f.Detail().BtnDataSheet, Qt::LeftButton);
    const QString extracted = SystemInfo::PrivateTempFolder() + packaged + "EN.pdf";
    ASSERT_EQ(handedOver, QStringList{extracted});
    EXPECT_EQ(readAll(extracted), f.Language().FPackages.Datasheets.readMember(packaged + ".pdf"));
    // The same bytes as Python's own ZIP reader takes out of the package.
    if (OtherReader::HavePython()) {
        QString error;
        const std::optional<QByteArray> entry = OtherReader::RunPython(
            "import sys, zipfile\n"
            "z = zipfile.ZipFile(sys.argv[1])\n"
            "z.setpassword(sys.argv[2].encode())\n"
            "sys.stdout.buffer.write(z.read(sys.argv[3]))\n",
            {beside("Datasheets.EN.DAT"), PackagePassword(), packaged + ".pdf"}, {}, error);
        ASSERT_TRUE(entry) << qPrintable(error);
        EXPECT_EQ(readAll(extracted), *entry);
    }
    EXPECT_TRUE(links->opened.isEmpty());
    EXPECT_EQ(static_cast<int>(web.receivedRequests().size()), webRequests);

    // An article the package does not hold: the shop's data sheet, kept in the link label.
    handedOver.clear();
    const QString other = articleWithoutDocuments(f);
    ASSERT_FALSE(other.isEmpty());
    type(f, other);
    f.Detail().BtnDataSheet->click(); // as the quick datasheet's double click and the keys do
    const QString shop = f.Detail().BuildDataSheetLink(other, false, f.Language().FLocaleSegment);
    EXPECT_EQ(links->opened, QStringList{shop});
    EXPECT_EQ(link(f, "LnkLabelDatasheet"), shop);
    EXPECT_TRUE(handedOver.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ArticleDocumentsWindow, TheDocumentationOpensItsCataloguePagesElseTheMediaAssets)
{
    TMainForm &f = shown();
    ASSERT_TRUE(f.Language().FPackages.Catalog.available());

    // The second catalogue line names two pages, with a blank after ";": both open in turn.
    const QString twoPages = f.Language().FPackages.Catalog.FCatalogPartNos()[1];
    ASSERT_TRUE(f.Language().FPackages.Catalog.FCatalogPdfList()[1].contains("; "));
    type(f, twoPages);
    QTest::mouseClick(f.Detail().BtnDocumentation, Qt::LeftButton);
    const QString temp = SystemInfo::PrivateTempFolder();
    EXPECT_EQ(handedOver, (QStringList{temp + "CAT_EN_1.pdf", temp + "CAT_EN_1_ACC.pdf"}));
    EXPECT_EQ(readAll(temp + "CAT_EN_1_ACC.pdf"),
              f.Language().FPackages.Catalog.readMember("CAT_EN_1_ACC.pdf"));
    EXPECT_TRUE(messages.isEmpty());

    // Not in the catalogue: the warning, then the service's documents, the last first, each
    // in the browser; the link label ends with the first one's address.
    handedOver.clear();
    const QString other = articleWithoutDocuments(f);
    type(f, other);
    const int article = other.toInt();
    for (const char *type : {"A", "B", "C"})
        pdh.addMediaAsset(article,
                          Service::MediaAsset(QStringLiteral("COMPLETE_DOCUMENTATION_") + type,
                                              "EN", type + QStringLiteral(".pdf"), {},
                                              server.url("/media/") + type + ".pdf"));
    QTest::mouseClick(f.Detail().BtnDocumentation, Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].kind, MessageDialogs::Kind::Warning);
    EXPECT_EQ(messages[0].title, "No PDF");
    EXPECT_EQ(messages[0].text, "No local PDF found. Lets try online");
    EXPECT_EQ(links->opened, (QStringList{server.url("/media/C.pdf"), server.url("/media/B.pdf"),
                                          server.url("/media/A.pdf")}));
    EXPECT_EQ(link(f, "LnkLabelDocumentation"), server.url("/media/A.pdf"));
    EXPECT_EQ(pdh.count(Service::Operation::MediaAssets), 1);
    EXPECT_TRUE(handedOver.isEmpty());
    EXPECT_TRUE(pdh.noMismatches());
}

TEST_F(ArticleDocumentsWindow, SavedMediaAssetsLandInTheDownloadsFolderUnderNamesOfTheirOwn)
{
    TMainForm &f = shown();
    f.Language().FPackages.Catalog.close(); // no catalogue: the documentation is the service's
    const QString partNo = articleWithoutDocuments(f);
    type(f, partNo);
    const struct
    {
        const char *type, *fileName, *path;
        int status;
    } assets[] = {
        {"A", "manual.pdf", "/m/1", 200},
        {"B", "../x.pdf", "/m/2", 200},  // only its base name counts
        {"C", "sheet.pdf", "/m/3", 200}, // the user's own file of that name stays
        {"D", "gone.pdf", "/m/4", 404},
    };
    for (const auto &a : assets) {
        pdh.addMediaAsset(partNo.toInt(),
                          Service::MediaAsset(QStringLiteral("COMPLETE_DOCUMENTATION_") + a.type,
                                              "EN", a.fileName, {}, server.url(a.path)));
        server.expect("GET", a.path).reply(a.status, a.status == 200 ? a.type : "<html>no</html>");
    }
    QFile mine(downloads.filePath("sheet.pdf"));
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.write("mine");
    mine.close();

    // The choice of the documentation's menu: save, then show from the folder.
    QAction *save = f.findChild<QAction *>("MNUShowPDFInDownloadsFolder");
    ASSERT_TRUE(save);
    save->trigger();
    EXPECT_FALSE(f.findChild<QAction *>("MNUShowPDFInBrowser")->isChecked());
    EXPECT_EQ(f.findChild<QMenu *>("ShowPDFIn")->property("imageIndex").toInt(), 5);
    QTest::mouseClick(f.Detail().BtnDocumentation, Qt::LeftButton);

    const QString folder = downloads.path() + u'/';
    EXPECT_EQ(links->opened,
              (QStringList{folder + "sheet (1).pdf", folder + "x.pdf", folder + "manual.pdf"}));
    EXPECT_EQ(readAll(folder + "sheet (1).pdf"), "C");
    EXPECT_EQ(readAll(folder + "x.pdf"), "B");
    EXPECT_EQ(readAll(folder + "sheet.pdf"), "mine");
    EXPECT_FALSE(QFile::exists(folder + "gone.pdf"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 4);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].kind, MessageDialogs::Kind::Error);
    EXPECT_TRUE(messages[0].text.startsWith("download failed: 404"))
        << qPrintable(messages[0].text);
    EXPECT_EQ(link(f, "LnkLabelDocumentation"), server.url("/m/1"));
    EXPECT_TRUE(server.allExpectationsMet());

    // The choice is kept for the next start.
    close();
    TMainForm &again = shown();
    EXPECT_TRUE(again.findChild<QAction *>("MNUShowPDFInDownloadsFolder")->isChecked());
    EXPECT_EQ(again.findChild<QMenu *>("ShowPDFIn")->property("imageIndex").toInt(), 5);
}

TEST_F(ArticleDocumentsWindow, SavingADataSheetProposesItsNameAndRemembersTheFolder)
{
    TMainForm &f = shown();
    QTemporaryDir target;
    const QString packaged = f.Language().FPackages.Catalog.FCatalogPartNos()[0];
    type(f, packaged);
    const QString proposed = f.LabelPartNo->text() + ' ' + f.EditID1->text() + ' ' +
                             f.LabelDESCRIPTION->text() + " EN.pdf";

    // A cancelled dialog changes nothing, not even the folder.
    FileDialogs::QueueAnswer(std::nullopt);
    f.DocumentActions().DownloadDatasheet->trigger();
    EXPECT_EQ(FileDialogs::LastRequest().proposedName, TextHelpers::MakeValidFileName(proposed));
    EXPECT_EQ(FileDialogs::LastRequest().filter, "pdf (*.pdf)");
    EXPECT_TRUE(f.DocumentActions().FLastDownloadFolder.isEmpty());

    // The open package's data sheet is copied into the chosen file.
    const QString chosen = target.filePath("sheet.pdf");
    FileDialogs::QueueAnswer(chosen);
    f.DocumentActions().DownloadDatasheet->trigger();
    EXPECT_EQ(readAll(chosen), f.Language().FPackages.Datasheets.readMember(packaged + ".pdf"));
    EXPECT_TRUE(f.DocumentActions().FLastDownloadFolder.isEmpty());

    // A phased-out article: the public page's body, under the name the user chose.
    const QString outdated = KV_Str::GetField(f.FTables->FOutdatedProducts[0], u';', 1);
    ASSERT_TRUE(f.Detail().IsOutdatedProduct(outdated));
    f.LabelPartNo->setText(outdated);
    server
        .expect("GET",
                "/Public/DEREVEDOR/SOFTWARE_SERVICE/DataSheet/" + outdated.toStdString() + ".html")
        .header("User-Agent", UserAgentText.toStdString())
        .reply(200, "<html>phased out</html>");
    const QString page = target.filePath("old.pdf");
    FileDialogs::QueueAnswer(page);
    f.DocumentActions().DownloadDatasheet->trigger();
    EXPECT_EQ(readAll(page), "<html>phased out</html>");
    EXPECT_TRUE(f.DocumentActions().FLastDownloadFolder.isEmpty());

    // The reliability data sheet's PDF: the folder becomes the dialogs' next one.
    const QString rel = f.FTables->FRelDataSheetTable[0];
    f.LabelPartNo->setText(rel);
    const QString relFile = target.filePath("rel.pdf");
    FileDialogs::QueueAnswer(relFile);
    f.DocumentActions().DownloadRelDatasheet->trigger();
    EXPECT_EQ(readAll(relFile), "%PDF web");
    EXPECT_EQ(f.DocumentActions().FLastDownloadFolder, target.path());
    FileDialogs::QueueAnswer(std::nullopt);
    f.DocumentActions().DownloadDatasheet->trigger();
    EXPECT_EQ(FileDialogs::LastRequest().folder, target.path());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(server.allExpectationsMet());
}

TEST_F(ArticleDocumentsWindow, TheUserManualIsTheInstructionsWindowElseOnline)
{
    {
        TMainForm &f = shown();
        ASSERT_FALSE(f.Language().FPackages.OpInstr.available());
        type(f, f.Language().FPackages.Catalog.FCatalogPartNos()[0]);
        QTest::mouseClick(f.Detail().BtnUserManual, Qt::LeftButton);
        EXPECT_EQ(links->opened, QStringList{link(f, "LnkLabelManual")});
        EXPECT_TRUE(link(f, "LnkLabelManual").startsWith(web.url("/")));
        close();
    }

    // With the instructions package beside the program, its window lists the documents.
    links->opened.clear();
    const QString package = beside("OperatingInstructions.CAT");
    ASSERT_TRUE(QFile::link(
        QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../OperatingInstructions.CAT"),
        package));
    FormOpInstr = new TFormOpInstr;
    TMainForm &f = shown();
    ASSERT_TRUE(f.Language().FPackages.OpInstr.available());
    type(f, f.Language().FPackages.Catalog.FCatalogPartNos()[0]);
    bool listed = false;
    QTimer::singleShot(0, [&] {
        listed = FormOpInstr->isVisible() && FormOpInstr->ListBoxDescriptions->count() > 0;
        FormOpInstr->close();
    });
    QTest::mouseClick(f.Detail().BtnUserManual, Qt::LeftButton);
    EXPECT_TRUE(listed);
    EXPECT_TRUE(links->opened.isEmpty());
    close();
    delete FormOpInstr;
    FormOpInstr = nullptr;
    QFile::remove(package);
}

} // namespace
