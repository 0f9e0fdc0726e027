// Pictures of the workbook export: cache files and their age, additional products' files,
// pictures as addresses, and part numbers that must not lead out of the private folder.
#include "partslist/XlsxExportFixtures.h"
#include "partslist/XlsxPictureCells.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

using XlsxPictures::Kind;

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

void writePicture(const QString &path, const char *format, int width = 60, int height = 30)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(FakeXlsxLookups::Picture(width, height, path).save(path, format));
}

void age(const QString &path, const QDateTime &when)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
}

TEST_F(XlsxExportTest, PartNumbersNeverLeadOutOfThePrivateFolder)
{
    const QString temp = input.TempFolder;
    for (const QString partNo : {"../x", "a/b", "", "..", "../../etc/passwd", "x\ny", "C:\\w"}) {
        SCOPED_TRACE(partNo.toStdString());
        for (const Kind kind : {Kind::LargePhoto, Kind::SmallPhoto, Kind::Symbol}) {
            const QString file = XlsxPictures::CacheFile(temp, partNo, kind);
            if (!file.isEmpty()) {
                EXPECT_EQ(QFileInfo(file).absolutePath(), QDir(temp).absolutePath());
            }
        }
        EXPECT_TRUE(
            XlsxPictures::AdditionalFile(input.CustomerFolder, partNo, Kind::Symbol).isEmpty());
    }

    // The whole export with such rows writes nothing but into the folder.
    input.Options.PhotoBig = true;
    auto &rows = List(1, "Paths");
    for (const QString partNo : {"../x", "a/b", ""}) {
        rows.push_back(ListRow("1", partNo));
        look.Add(partNo);
    }
    writePicture(dir.filePath("customer/x.png"), "PNG"); // beside AdditionalPictures
    look.Add("../x", "A");
    const TXlsxExportResult r = XlsxExport::Run(input, look);
    ASSERT_FALSE(r.File.isEmpty());
    QStringList outside;
    QDirIterator files(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        if (!file.startsWith(QDir(temp).absolutePath() + "/") && !file.contains("/customer/"))
            outside.append(file);
    }
    EXPECT_TRUE(outside.isEmpty()) << outside.join(", ").toStdString();
    EXPECT_TRUE(QFileInfo::exists(temp + "ab.png"));
    EXPECT_TRUE(QFileInfo::exists(temp + "_SYM.png"));
}

// The small photo's cache file is made again when it is more than seven whole days old;
// the large photo and the symbol never expire.
TEST_F(XlsxExportTest, CacheFilesAndTheirAge)
{
    SKIP_WITHOUT_OPENPYXL();
    input.Now = QDateTime(QDate(2026, 3, 10), QTime(12, 0));
    input.Options.PhotoBig = true;
    List(1, "Age") = {ListRow("1", "8"), ListRow("1", "7"), ListRow("1", "81")};
    look.Add("8");
    look.Add("7");
    struct Case
    {
        QString partNo;
        Kind kind;
        int days;
        bool remade;
    };
    const Case cases[] = {
        {"8", Kind::SmallPhoto, 8, true},   {"7", Kind::SmallPhoto, 7, false},
        {"8", Kind::LargePhoto, 30, false}, {"8", Kind::Symbol, 30, false},
        {"81", Kind::SmallPhoto, 3, false}, // no article record: the file is used as it is
    };
    std::map<QString, QByteArray> before;
    for (const Case &c : cases) {
        const QString file = XlsxPictures::CacheFile(input.TempFolder, c.partNo, c.kind);
        writePicture(file, "PNG", 20, 20);
        age(file, input.Now.addDays(-c.days).addSecs(-3600));
        before[file] = readAll(file);
    }

    const QJsonObject sheet = Sheet(ExportAndRead(), 0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.partNo.toStdString() + " " + std::to_string(c.days));
        const QString file = XlsxPictures::CacheFile(input.TempFolder, c.partNo, c.kind);
        EXPECT_EQ(readAll(file) != before[file], c.remade);
    }
    EXPECT_EQ(look.SmallLoads, 1);
    EXPECT_EQ(look.LargeLoads, 1); // row 7 had none
    EXPECT_EQ(look.SymbolLoads, 1);
    // Every row shows its small photo, also the one without article record; that row has
    // no large photo and no symbol.
    EXPECT_EQ(PicturesIn(sheet, 1).size(), 3);
    EXPECT_EQ(PicturesIn(sheet, 0).size(), 2);
    EXPECT_EQ(PicturesIn(sheet, 2).size(), 2);
    for (const QJsonObject &p : PicturesIn(sheet, 0))
        EXPECT_NE(p["row"].toInt(), 3);
}

TEST_F(XlsxExportTest, PicturesAsAddresses)
{
    SKIP_WITHOUT_OPENPYXL();
    input.Options.PhotoBig = true;
    input.Options.AsLinks = true;
    input.Options.Columns = {PartsListColumn::PartNo};
    List(1, "Links") = {ListRow("1", "8538"), ListRow("1", "8539"), ListRow("1", "9000")};
    look.Add("8538");
    look.Add("8539", "", "pic", ""); // no symbol
    // A fresh small-photo file of a part number without article record.
    writePicture(XlsxPictures::CacheFile(input.TempFolder, "9000", Kind::SmallPhoto), "PNG");

    const QJsonObject sheet = Sheet(ExportAndRead(), 0);
    const QString media = "https://shop.example.com/media/catalog/";
    EXPECT_EQ(Value(sheet, "A2").toString(), media + "pic8538_168x126-j.jpg");
    EXPECT_EQ(Value(sheet, "B2").toString(), media + "pic8538_52x29-j.jpg");
    EXPECT_EQ(Value(sheet, "C2").toString(), media + "sym8538_52x29-j.jpg");
    EXPECT_FALSE(Shows(sheet, "C3"));
    for (const char *at : {"A4", "B4", "C4"})
        EXPECT_FALSE(Shows(sheet, at)) << at;
    EXPECT_TRUE(sheet["pictures"].toArray().isEmpty());
    // The rows keep the standard height (which the file does not store): no picture needs room.
    EXPECT_EQ(sheet["rows"].toObject()["2"].toDouble(15), 15);
}

// Additional products take their pictures from the customer's folder: the ".png" file,
// else the ".jpg" one.
TEST_F(XlsxExportTest, PicturesOfAdditionalProducts)
{
    SKIP_WITHOUT_OPENPYXL();
    const QString folder = dir.filePath("customer/AdditionalPictures/");
    writePicture(folder + "A-1.jpg", "JPEG", 80, 40);
    writePicture(folder + "A-2.png", "PNG", 30, 60);
    writePicture(folder + "A-2.jpg", "JPEG", 80, 40);
    writePicture(folder + "A-2_SYM.jpg", "JPEG", 50, 50);
    writeFile(folder + "A-3.png", "not a picture");
    EXPECT_EQ(XlsxPictures::AdditionalFile(input.CustomerFolder, "A-1", Kind::LargePhoto),
              folder + "A-1.jpg");
    EXPECT_EQ(XlsxPictures::AdditionalFile(input.CustomerFolder, "A-2", Kind::LargePhoto),
              folder + "A-2.png");
    EXPECT_EQ(XlsxPictures::AdditionalFile(input.CustomerFolder, "A-2", Kind::Symbol),
              folder + "A-2_SYM.jpg");

    input.Options.PhotoBig = true;
    input.Options.Columns = {PartsListColumn::PartNo};
    List(1, "Own") = {ListRow("1", "A-1"), ListRow("1", "A-2"), ListRow("1", "A-3")};
    for (const char *partNo : {"A-1", "A-2", "A-3"})
        look.Add(partNo, "A");

    QJsonObject sheet = Sheet(ExportAndRead(), 0);
    // Photos 40 points high, the symbol too; the unreadable file leaves its cell empty. The
    // small photo has no file of its own.
    EXPECT_TRUE(PicturesIn(sheet, 1).isEmpty());
    const QList<QJsonObject> photos = PicturesIn(sheet, 0);
    ASSERT_EQ(photos.size(), 2);
    EXPECT_EQ(photos[0]["px"].toInt(), 80);
    EXPECT_EQ(photos[1]["px"].toInt(), 30); // the ".png" file
    for (const QJsonObject &p : photos)
        EXPECT_NEAR(p["cy"].toInt(), 40 * 12700, 9525);
    const QList<QJsonObject> symbols = PicturesIn(sheet, 2);
    ASSERT_EQ(symbols.size(), 1);
    EXPECT_EQ(symbols[0]["row"].toInt(), 2);
    EXPECT_NEAR(symbols[0]["cy"].toInt(), 40 * 12700, 9525);
    EXPECT_EQ(look.SmallLoads + look.LargeLoads + look.SymbolLoads, 0);

    input.Options.AsLinks = true;
    sheet = Sheet(ExportAndRead(), 0);
    EXPECT_EQ(Value(sheet, "A2").toString(), folder + "A-1.jpg");
    EXPECT_EQ(Value(sheet, "C3").toString(), folder + "A-2_SYM.jpg");
    EXPECT_EQ(Value(sheet, "A4").toString(), folder + "A-3.png"); // a path, not a picture
}

TEST_F(XlsxExportTest, AnUnreadableCacheFileLeavesItsCellEmpty)
{
    SKIP_WITHOUT_OPENPYXL();
    List(1, "Broken") = {ListRow("1", "8538"), ListRow("1", "8539")};
    look.Add("8538");
    look.Add("8539");
    writeFile(XlsxPictures::CacheFile(input.TempFolder, "8538", Kind::SmallPhoto),
              "\x89PNG\r\n\x1a\n garbage");
    const QJsonObject sheet = Sheet(ExportAndRead(), 0);
    const QList<QJsonObject> photos = PicturesIn(sheet, 0);
    ASSERT_EQ(photos.size(), 1);
    EXPECT_EQ(photos[0]["row"].toInt(), 2);
    EXPECT_EQ(PicturesIn(sheet, 1).size(), 2);
}

} // namespace
