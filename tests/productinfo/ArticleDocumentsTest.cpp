/*
 * Checks which source an article's data sheet and documentation are taken from, and what is
 * written to disk when they are opened or saved. The fixture writes two small packages, opens them
 * in a TDataPackages and keeps a second, unopened one for the case without packages. The planning
 * tests compare the returned plan and then read the extracted files it points to. The tests of
 * media assets and saving fetch from a fake server on this machine and check file contents, names
 * and the remembered folder.
 */
#include "productinfo/ArticleDocuments.h"

#include "core/DataPackages.h"
#include "core/Deployment.h"
#include "core/PackageWriter.h"
#include "fakes/FakeHttpServer.h"
#include "services/PdhMediaAssets.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using How = TDocumentOpen::How;

// A file that cannot be opened gives a marker text, so a failed comparison shows that it was
// missing and not just empty.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Returns the path so that the call can stand inside open(). The checks are EXPECT because ASSERT
// cannot be used in a function that returns a value; the path is therefore returned even after a
// failure.
QString writePackage(const QString &file,
                     const std::vector<std::pair<QString, QByteArray>> &members)
{
    TPackageWriter writer(file, PackagePassword());
    for (const auto &[name, bytes] : members)
        EXPECT_TRUE(writer.addMember(name, bytes));
    EXPECT_TRUE(writer.commit()) << qPrintable(writer.errorString());
    return file;
}

const QByteArray kDatasheet = "%PDF-1.4 data sheet 8000000";

// A data-sheet package with one article and a catalogue package of three, the second with
// two documents ("; " between them) and the third missing its document.
class ArticleDocumentsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The override does not belong to the fixture object, so TearDown has to clear it for the
        // tests that follow.
        Deployment::setOverride("HttpConnectTimeoutSeconds", "2");
        packages.TempFolder = temp.path();
        // The code becomes part of the extracted data sheet's name: 8000000 gives 8000000EN.pdf.
        packages.DatasheetCode = QStringLiteral("EN");
        ASSERT_TRUE(packages.Datasheets.open(
            writePackage(dir.filePath("Datasheets.EN.DAT"),
                         {{"Version.txt", "2026-06-01\r\n"}, {"8000000.pdf", kDatasheet}})));
        // The lines of PARTNO_.TXT and PDF.TXT belong together by position: 10001 is on the second
        // line, so its documents are CAT_1 and CAT_1_ACC. 10002 leads to CAT_2, for which no PDF
        // is added.
        ASSERT_TRUE(packages.Catalog.open(writePackage(
            dir.filePath("Catalog.EN.CAT"), {{"Version.txt", "2026-06-01\r\n"},
                                             {"PARTNO_.TXT", "10000\r\n10001\r\n10002\r\n"},
                                             {"PDF.TXT", "CAT_1\r\nCAT_1; CAT_1_ACC\r\nCAT_2\r\n"},
                                             {"CAT_1.pdf", "page 1"},
                                             {"CAT_1_ACC.pdf", "accessories"}})));
    }
    void TearDown() override { Deployment::clearOverrides(); }

    // Declared before the packages, so that they are destroyed first and their files' folder is
    // removed afterwards.
    QTemporaryDir dir;
    QTemporaryDir temp;
    TDataPackages packages;
    // Never opened: the state of an installation without packages.
    TDataPackages none;
};

TEST_F(ArticleDocumentsTest, DataSheetComesFromThePackageElseFromTheWeb)
{
    struct Case
    {
        const char *why;
        bool withPackages;
        const char *partNo;
        const char *kind;
        // When set, the plan's carrier link must equal the opened target.
        bool setsCarrier;
        How via;
        const char *target; // "temp:" + a file in the temporary folder
    };
    // The first three cases use the same part number, which the package holds. Kinds A and O still
    // go to the web, so the kind is decided before the package is looked at.
    const Case cases[] = {
        {"additional product: its own link", true, "8000000", "A", false, How::Browser, "own"},
        {"outdated: the public page", true, "8000000", "O", true, How::Browser, "public"},
        {"in the package", true, "8000000", "", false, How::Shell, "temp:8000000EN.pdf"},
        {"not in the package", true, "8000001", "", true, How::Browser, "shop"},
        {"no package", false, "8000000", "", true, How::Browser, "shop"},
    };
    for (const Case &c : cases) {
        const TDocumentPlan plan = PlanDataSheet(c.withPackages ? packages : none,
                                                 {c.partNo, c.kind}, "own", "shop", "public");
        EXPECT_EQ(plan.SetsCarrier, c.setsCarrier) << c.why;
        // Stops here on a wrong count, because the next lines index the first entry.
        ASSERT_EQ(plan.Opens.size(), 1) << c.why;
        EXPECT_EQ(plan.Opens[0].Via, c.via) << c.why;
        QString target = QString::fromLatin1(c.target);
        // The temporary folder is known only at run time, so the table holds a prefix; mid(5) cuts
        // off the five characters of "temp:".
        if (target.startsWith(u"temp:"))
            target = QDir(temp.path()).filePath(target.mid(5));
        EXPECT_EQ(plan.Opens[0].Target, target) << c.why;
        if (c.setsCarrier) {
            EXPECT_EQ(plan.CarrierLink, target) << c.why;
        }
    }
    // The extracted file is the package entry byte for byte; an open viewer comes to the front.
    EXPECT_EQ(readAll(QDir(temp.path()).filePath("8000000EN.pdf")), kDatasheet);
    // The viewer is looked for by the bare part number, without the language code that the file
    // name carries. The links can be empty because the package has the sheet.
    EXPECT_EQ(PlanDataSheet(packages, {"8000000", ""}, {}, {}, {}).ActivateViewer, u"8000000");
}

TEST_F(ArticleDocumentsTest, DocumentationOpensOneOrTwoCatalogueDocuments)
{
    const TDocumentPlan two = PlanDocumentation(packages, {"10001", ""}, "doc", "search", "public");
    ASSERT_EQ(two.Opens.size(), 2);
    EXPECT_EQ(readAll(two.Opens[0].Target), "page 1");
    EXPECT_EQ(readAll(two.Opens[1].Target), "accessories"); // the blank after ";" is dropped
    EXPECT_EQ(two.Opens[1].Via, How::Shell);

    const TDocumentPlan one = PlanDocumentation(packages, {"10000", ""}, "doc", "search", "public");
    // A single entry without a semicolon gives one document, whose file keeps its package name
    // with no language code added.
    ASSERT_EQ(one.Opens.size(), 1);
    EXPECT_EQ(QFileInfo(one.Opens[0].Target).fileName(), u"CAT_1.pdf");

    // A listed document missing from the package: only its viewer is looked for.
    const TDocumentPlan missing =
        PlanDocumentation(packages, {"10002", ""}, "doc", "search", "public");
    EXPECT_TRUE(missing.Opens.isEmpty());
    EXPECT_EQ(missing.ActivateViewer, u"CAT_2");
}

TEST_F(ArticleDocumentsTest, DocumentationFallsBackToLinksAndMediaAssets)
{
    // Equal documentation and search links win over the package, although 10000 is listed there.
    const TDocumentPlan same = PlanDocumentation(packages, {"10000", ""}, "sp", "sp", "public");
    EXPECT_EQ(same.Opens[0].Target, u"sp");
    EXPECT_FALSE(same.SetsCarrier);
    const TDocumentPlan outdated =
        PlanDocumentation(packages, {"10000", "O"}, "doc", "sp", "public");
    EXPECT_EQ(outdated.CarrierLink, u"public");

    // An open catalogue that does not list the part gives the warning as well as the media assets;
    // with no catalogue at all the warning is left out.
    const TDocumentPlan unlisted =
        PlanDocumentation(packages, {"99999", ""}, "doc", "sp", "public");
    EXPECT_TRUE(unlisted.NoLocalPdfWarning);
    EXPECT_TRUE(unlisted.MediaAssets);
    EXPECT_TRUE(unlisted.Opens.isEmpty());
    const TDocumentPlan noPackage = PlanDocumentation(none, {"10000", ""}, "doc", "sp", "public");
    EXPECT_FALSE(noPackage.NoLocalPdfWarning);
    EXPECT_TRUE(noPackage.MediaAssets);
}

TEST(MediaAssetNamesTest, OnlyTheBaseNameIsKeptAndClashesGetANumber)
{
    struct Case
    {
        const char *given;
        const char *name;
    };
    // Both kinds of slash separate folders, and characters such as the colon and question mark are
    // dropped. A name that ends in a slash or consists of dots gives an empty result, which the
    // caller has to treat as refused.
    const Case cases[] = {
        {"manual.pdf", "manual.pdf"},
        {"../x.pdf", "x.pdf"},
        {"a\\b\\c.pdf", "c.pdf"},
        {"we:ird?*.pdf", "weird.pdf"},
        {"..", ""},
        {"docs/.", ""},
        {"", ""},
        {"folder/", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MediaAssetFileName(c.given), QLatin1String(c.name)) << c.given;

    QTemporaryDir dir;
    // Opening for writing creates each file empty, and the temporary QFile closes it at once.
    for (const char *name : {"a.pdf", "a (1).pdf", "notes"})
        QFile(dir.filePath(name)).open(QIODevice::WriteOnly);
    // Numbers are tried upwards until one is free: a.pdf and a (1).pdf exist, so (2) is next. The
    // number goes before the extension, or at the end if there is none.
    EXPECT_EQ(UniqueFilePath(dir.path(), "a.pdf"), dir.filePath("a (2).pdf"));
    EXPECT_EQ(UniqueFilePath(dir.path(), "notes"), dir.filePath("notes (1)"));
    EXPECT_EQ(UniqueFilePath(dir.path() + u'/', "b.pdf"), dir.filePath("b.pdf"));
}

TEST(MediaAssetDocumentsTest, AssetsOpenLastFirstInTheBrowserOrFromTheDownloadsFolder)
{
    // This test does not use the fixture, so it sets and clears the override itself.
    Deployment::setOverride("HttpConnectTimeoutSeconds", "2");
    fakes::FakeHttpServer server;
    server.expect("GET", "/m/1.pdf").reply(200, "first");
    server.expect("GET", "/m/2.pdf").reply(200, "second");
    server.expect("GET", "/m/3.pdf").reply(200, "third");
    server.expect("GET", "/m/gone.pdf").reply(404, "<html>not here</html>");
    TPdhMediaAssets assets;
    auto add = [&](const char *file, const char *path) {
        auto a = std::make_unique<TPdhMediaAsset>();
        a->FileName = QString::fromLatin1(file);
        a->Url = server.url(path);
        assets.Assets.push_back(std::move(a));
    };
    add("manual.pdf", "/m/1.pdf");
    add("../manual.pdf", "/m/2.pdf"); // the same base name: saved beside the first
    add("sheet.pdf", "/m/3.pdf");

    // The browser gets the links themselves: no folder is needed and the server sees no request.
    const QList<TMediaAssetOpen> inBrowser = OpenMediaAssetDocuments(assets, true, QString());
    ASSERT_EQ(inBrowser.size(), 3);
    EXPECT_EQ(inBrowser[0].Target, server.url("/m/3.pdf"));
    EXPECT_EQ(inBrowser[2].Target, server.url("/m/1.pdf"));
    EXPECT_TRUE(server.received().empty());

    QTemporaryDir downloads;
    QFile mine(downloads.filePath("sheet.pdf")); // the user's own file of that name
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.write("mine");
    mine.close();
    const QList<TMediaAssetOpen> saved = OpenMediaAssetDocuments(assets, false, downloads.path());
    ASSERT_EQ(saved.size(), 3);
    // The last asset is saved first. sheet.pdf is taken by the user's file and becomes sheet
    // (1).pdf; the second asset then gets the free name manual.pdf, and the first has to take
    // manual (1).pdf.
    const QStringList expected = {downloads.filePath("sheet (1).pdf"),
                                  downloads.filePath("manual.pdf"),
                                  downloads.filePath("manual (1).pdf")};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(saved[i].IsFile);
        EXPECT_EQ(saved[i].Target, expected[i]);
        // The results run backwards through the assets: result 0 belongs to asset 2.
        EXPECT_EQ(saved[i].FinalLink, assets.Assets[2 - i]->Url);
    }
    EXPECT_EQ(readAll(expected[0]), "third");
    EXPECT_EQ(readAll(expected[1]), "second");
    EXPECT_EQ(readAll(expected[2]), "first");
    EXPECT_EQ(readAll(downloads.filePath("sheet.pdf")), "mine");

    // A refused name and a failed download open nothing and leave nothing.
    TPdhMediaAssets bad;
    bad.Assets.push_back(
        std::make_unique<TPdhMediaAsset>(TPdhMediaAsset{{}, {}, "..", server.url("/m/1.pdf"), {}}));
    bad.Assets.push_back(std::make_unique<TPdhMediaAsset>(
        TPdhMediaAsset{{}, {}, "gone.pdf", server.url("/m/gone.pdf"), {}}));
    QTemporaryDir empty;
    const QList<TMediaAssetOpen> failed = OpenMediaAssetDocuments(bad, false, empty.path());
    // A failure still gives an entry, with an empty target and an error text. The order is
    // reversed here too, so the 404 comes first and the refused name second.
    ASSERT_EQ(failed.size(), 2);
    EXPECT_TRUE(failed[0].Target.isEmpty());
    EXPECT_TRUE(failed[0].Error.startsWith(u"download failed: 404")) << qPrintable(failed[0].Error);
    EXPECT_TRUE(failed[1].Target.isEmpty());
    EXPECT_FALSE(failed[1].Error.isEmpty());
    // Hidden files are listed too, so a leftover under a dot name would also be noticed.
    EXPECT_TRUE(QDir(empty.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    Deployment::clearOverrides();
}

TEST_F(ArticleDocumentsTest, SavedDataSheets)
{
    fakes::FakeHttpServer server;
    server.expect("GET", "/public/8000000.html").reply(200, "<html>public page</html>");
    server.expect("GET", "/shop/8000000").reply(200, "%PDF shop");
    server.expect("GET", "/shop/missing").reply(404, "<html>no</html>");
    QTemporaryDir target;
    const QString file = target.filePath("8000000 AB Valve EN.pdf");
    const QString before = QStringLiteral("/last");

    QString last = before;
    // The outdated flag leads to the public page although both the package and the shop have this
    // article.
    TDataSheetSave outdated{true, "8000000", server.url("/shop/8000000"),
                            server.url("/public/8000000.html"), file};
    // An empty result means success. The remembered folder stays as it was for the public page and
    // for a package copy; only the shop download below changes it.
    EXPECT_TRUE(SaveDataSheet(packages, outdated, last).isEmpty());
    EXPECT_EQ(readAll(file), "<html>public page</html>"); // the page body, as the user chose
    EXPECT_EQ(last, before);

    // The same file is used for all three saves, so each one must replace the content of the one
    // before.
    TDataSheetSave local{false, "8000000", {}, {}, file};
    EXPECT_TRUE(SaveDataSheet(packages, local, last).isEmpty());
    EXPECT_EQ(readAll(file), kDatasheet);
    EXPECT_EQ(last, before);

    TDataSheetSave shop{false, "8000000", server.url("/shop/8000000"), {}, file};
    EXPECT_TRUE(SaveDataSheet(none, shop, last).isEmpty());
    EXPECT_EQ(readAll(file), "%PDF shop");
    EXPECT_EQ(last, target.path());

    const QString other = target.filePath("other.pdf");
    // Set back so that the change made by the next call can be seen: the folder is remembered even
    // though the download fails.
    last = before;
    EXPECT_TRUE(SaveRelDataSheet(server.url("/shop/missing"), other, last)
                    .startsWith(u"download failed: 404"));
    EXPECT_FALSE(QFile::exists(other));
    EXPECT_EQ(last, target.path());

    // Slashes and colons are dropped without a substitute, so 5/2 becomes 52, while the hyphen in
    // DSBC-32 stays. Of the locale only the leading language is kept, in capitals: en-gb_gb gives
    // EN.
    EXPECT_EQ(DataSheetSaveName("8000000", "AB/C", "Valve: 5/2", "en-gb_gb"),
              u"8000000 ABC Valve 52 EN.pdf");
    EXPECT_EQ(RelDataSheetSaveName("8000000", "DSBC-32", "Cylinder", "de_de"),
              u"8000000 DSBC-32 Cylinder DE.pdf");
}

} // namespace
