// The mass download's plan: the kinds of each menu entry, the file names, and the source of
// each file with and without the open data packages.
#include "partslist/MassDownload.h"

#include <QDir>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

using namespace MassDownload;

// A row with just the fields the tests of the plan vary; the others keep their defaults. A
// nonCatalogue of 1 marks a row outside the catalogue, which has no data sheet on the web.
TPartsListRow listRow(const QString &partNo, const QString &id1, const QString &custPartNo = {},
                      std::uint8_t nonCatalogue = 0)
{
    TPartsListRow r;
    r.SubItems[SubItem::PartNo] = partNo;
    r.SubItems[SubItem::ID1] = id1;
    r.SubItems[SubItem::CustPartNo] = custPartNo;
    r.Links.NonCatalogue = nonCatalogue;
    return r;
}

// A context whose links and names are built from the part number, so an expected address can be
// read off the row. The two flags say which package is open and thereby decide between package and
// web.
TContext context(bool dataSheets, bool pictures)
{
    TContext c;
    c.LanguageCode = "EN";
    c.DataSheetPackageOpen = dataSheets;
    c.PicturePackageOpen = pictures;
    c.ShopBase = "https://shop.example/";
    c.DataSheetLink = [](const QString &p, const QString &i) {
        return "https://ds/" + p + "/" + i;
    };
    // Only 1001 has a release document. The empty link for other parts must keep the plan from
    // containing an item for them.
    c.RelDataSheetLink = [](const QString &p, const QString &) {
        return p == "1001" ? QStringLiteral("https://rel/1001.pdf") : QString();
    };
    // Part 2002 has no picture name, the case in which a photo can't be fetched from the shop.
    c.PictureName = [](const QString &p) { return p == "2002" ? QString() : "pic" + p; };
    c.DrawingName = [](const QString &p) { return "sig" + p; };
    c.SymbolName = [](const QString &p) { return "sym" + p; };
    return c;
}

// The file names in the order of the plan, so that comparing them checks order and number as well.
QStringList names(const std::vector<TItem> &plan)
{
    QStringList out;
    for (const TItem &i : plan)
        out << i.FileName;
    return out;
}

TEST(MassDownload, KindsOfTheMenuEntries)
{
    // Tags 1 to 7 are menu entries for documents and pictures, and one tag can stand for several
    // kinds as a bit set. Tags outside, such as 0 and 8, give no kind at all, while the quick
    // action has a tag of its own.
    EXPECT_EQ(KindsOfTag(1), DataSheet);
    EXPECT_EQ(KindsOfTag(3), DataSheet | RelDataSheet);
    EXPECT_EQ(KindsOfTag(7), Photo | LineDrawing | Symbol);
    EXPECT_EQ(KindsOfTag(0), 0u);
    EXPECT_EQ(KindsOfTag(8), 0u);
    EXPECT_EQ(KindsOfTag(kQuickActionTag), DataSheet);
}

TEST(MassDownload, DocumentNames)
{
    EXPECT_EQ(DocumentName(listRow("1001", "", "K-17"), "EN"), "K-17 1001  EN.pdf")
        << "an empty ID1 leaves two blanks";
    // An empty customer part number leaves no blank at the front, unlike an empty ID1 in the
    // middle.
    EXPECT_EQ(DocumentName(listRow("1001", "DSBC-32"), "EN"), "1001 DSBC-32 EN.pdf");
    // Characters that file names can't hold are dropped, not replaced: "x:y*" becomes "xy" and
    // "K#1" becomes "K1".
    EXPECT_EQ(DocumentName(listRow("A/B", "x:y*", "K#1"), "DE"), "K1 AB xy DE.pdf");
}

TEST(MassDownload, DocumentsFromThePackageOrTheWeb)
{
    const std::vector<TPartsListRow> rows = {listRow("1001", "DSBC-32"),
                                             listRow("2002", "", "", 1)};
    // Two rows and two kinds give three items, not four: 2002 has no release link. The items of
    // one row stay together, the data sheet before the release.
    const auto fromPackage = Plan(rows, KindsOfTag(3), context(true, false));
    ASSERT_EQ(fromPackage.size(), 3u);
    EXPECT_EQ(fromPackage[0].From, TItem::Source::DataSheetPackage);
    EXPECT_EQ(fromPackage[0].ArchiveEntry, "1001.pdf");
    // A file from the package needs no waiting, while a web download carries a pause of 1000 ms.
    EXPECT_EQ(fromPackage[0].PauseMs, 0);
    EXPECT_EQ(fromPackage[1].FileName, "R_1001 DSBC-32 EN.pdf");
    EXPECT_EQ(fromPackage[1].From, TItem::Source::Web);
    EXPECT_EQ(fromPackage[1].Url, "https://rel/1001.pdf");
    EXPECT_EQ(fromPackage[1].PauseMs, 1000);
    // Row is the index in the rows passed in, so the third item points to the second row.
    EXPECT_EQ(fromPackage[2].Row, 1);
    EXPECT_EQ(fromPackage[2].From, TItem::Source::DataSheetPackage)
        << "the package serves a row outside the catalogue too";

    // With the package closed, 2002 drops out altogether: its flag rules out the web data sheet
    // and its release link is empty. Both remaining items belong to 1001.
    const auto fromWeb = Plan(rows, KindsOfTag(3), context(false, false));
    ASSERT_EQ(fromWeb.size(), 2u) << "no web data sheet for a row outside the catalogue";
    EXPECT_EQ(fromWeb[0].FileName, "1001 DSBC-32 EN.pdf");
    EXPECT_EQ(fromWeb[0].Url, "https://ds/1001/DSBC-32");
    EXPECT_EQ(fromWeb[0].What, DataSheet);
    EXPECT_EQ(fromWeb[1].What, RelDataSheet);
}

TEST(MassDownload, PicturesFromThePackageOrTheShop)
{
    const std::vector<TPartsListRow> rows = {listRow("1001", "")};
    // The package has no separate drawing, so the second item takes the photo's picture under a
    // name of its own, ending in "_D".
    const auto fromPackage = Plan(rows, KindsOfTag(7), context(false, true));
    EXPECT_EQ(names(fromPackage), QStringList({"1001.jpg", "1001_D.jpg", "1001_SYM.jpg"}));
    EXPECT_EQ(fromPackage[0].PictureKind, "pic");
    EXPECT_EQ(fromPackage[1].PictureKind, "pic") << "photo and drawing: the same picture";
    EXPECT_EQ(fromPackage[2].PictureKind, "sym");
    EXPECT_EQ(fromPackage[1].PartNo, "1001");

    const auto fromShop = Plan(rows, KindsOfTag(7), context(false, false));
    // The shop does have a drawing, and the ending is "_S" here instead of "_D". The photo is
    // requested in a larger size than the other two.
    EXPECT_EQ(names(fromShop), QStringList({"1001.jpg", "1001_S.jpg", "1001_SYM.jpg"}));
    EXPECT_EQ(fromShop[0].Url, "https://shop.example/media/catalog/pic1001_378x283-j.jpg");
    EXPECT_EQ(fromShop[1].Url, "https://shop.example/media/catalog/sig1001_168x126-j.jpg");
    EXPECT_EQ(fromShop[2].Url, "https://shop.example/media/catalog/sym1001_168x126-j.jpg");

    EXPECT_EQ(names(Plan({listRow("2002", "")}, Photo, context(false, false))), QStringList())
        << "no picture name, no download";
}

TEST(MassDownload, EveryFileStaysInTheChosenFolder)
{
    // Path separators, parent steps and a drive letter in each field that enters a file name.
    const std::vector<TPartsListRow> rows = {listRow("../../etc/passwd", "a/../b", "..\\x"),
                                             listRow("..", ".."), listRow("C:\\x", "/abs")};
    QStringList all;
    // The tags 1 to 7, each with the packages closed and open, so names for package and web files
    // are both covered.
    for (int tag = 1; tag <= 7; ++tag)
        for (bool open : {false, true})
            all << names(Plan(rows, KindsOfTag(tag), context(open, open)));
    const QDir folder(QDir::tempPath() + "/chosen");
    for (const QString &name : all) {
        EXPECT_FALSE(name.contains(u'/') || name.contains(u'\\')) << name.toStdString();
        EXPECT_NE(name, "..");
        // Joins the name to the folder as a download would and looks at the parent of the result.
        // A name that climbs out or is absolute would give another parent.
        EXPECT_EQ(QFileInfo(folder.filePath(name)).absoluteDir(), folder) << name.toStdString();
    }
}

TEST(MassDownload, FailuresAreListedOnce)
{
    // No failures give an empty text, so a caller can tell that there is nothing to show.
    EXPECT_EQ(FailureMessage({}), "");
    // One heading for the whole list, a line for each file and no line break after the last.
    EXPECT_EQ(FailureMessage({"1001.pdf: 404 Not Found", "1001.jpg: 500 Internal Server Error"}),
              "These files could not be downloaded:\r\n1001.pdf: 404 Not Found\r\n"
              "1001.jpg: 500 Internal Server Error");
}

} // namespace
