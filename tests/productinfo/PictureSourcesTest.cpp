// Where the article's pictures come from, in order: the customer's files, the picture
// package, the web media server (a fake one here, which counts what it is asked).
#include "productinfo/PictureSources.h"

#include "../core/PackageFixtures.h"
#include "core/DataPackages.h"
#include "fakes/FakeHttpServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Kind = TPicturePackage::Kind;

// The buffer writes straight into bytes, so the array holds the whole encoded file when it is
// returned. The result of save is not looked at: a format Qt cannot write would give an empty
// array.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage filled(int w, int h, Qt::GlobalColor colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

fakes::FakeAnswer picture(const QImage &image, const char *format)
{
    fakes::FakeAnswer answer;
    answer.body = encoded(image, format).toStdString();
    // The type says JPEG even when the body is PNG, so the PPNG case below cannot be turned down
    // by its header, only by its bytes.
    answer.contentType = "image/jpeg";
    return answer;
}

TProductData article(const char *partNo, const char *picture, const char *symbol)
{
    TProductData d;
    d.PartNo = QString::fromLatin1(partNo);
    d.PictureName = QString::fromLatin1(picture);
    d.SymbolName = QString::fromLatin1(symbol);
    return d;
}

// A picture package of two articles, 100 with a picture and symbol, 300 with a picture
// entry whose extension names no picture class.
class Pictures : public ::testing::Test
{
protected:
    // The index files run in parallel: their first lines are 100, P100 and S100, their second 300,
    // P300 and no symbol. P100's picture, the small symbol and the thumbnail differ in size, so a
    // test can tell from the size which one was loaded.
    void SetUp() override
    {
        const QString file =
            folder.write("Pictures.PIC", {{"Version.txt", "2026-06-01\r\n"},
                                          {"PARTNO_.TXT", "100\r\n300\r\n"},
                                          {"PIC_.TXT", "P100\r\nP300\r\n"},
                                          {"SYM_.TXT", "S100\r\n\r\n"},
                                          {"pic/P100_378x283-j.jpg", jpeg(378, 283)},
                                          {"sy1/S100_90x67-j.jpg", jpeg(90, 67)},
                                          {"sym/S100_378x283-j.jpg", jpeg(378, 283)},
                                          {"si0/P100_30x30-j.jpg", jpeg(30, 30)},
                                          {"pic/P300.gif", jpeg(10, 10)}});
        // A failed open returns from SetUp at once, and googletest then skips the test body, so no
        // test runs with half-filled sources.
        ASSERT_TRUE(package.open(file, local.filePath("Pictures.PIC")));
        sources.Package = &package;
        sources.ShopBase = server.url("/");
        sources.CustomerFolder = customer.path() + u'/';
        sources.Download = [](const QString &address) { return DownloadPicture(address, "UA"); };
    }

    int requests() const { return static_cast<int>(server.received().size()); }

    PackageFolder folder;
    QTemporaryDir local;
    QTemporaryDir customer;
    TPicturePackage package;
    fakes::FakeHttpServer server;
    // Holds a plain pointer to package and so stands after it: members are destroyed from last to
    // first, and the pointer does not outlive its target.
    TPictureSources sources;
};

TEST_F(Pictures, PackageFirstThenTheWebsSmallFile)
{
    // In the package: nothing is asked.
    EXPECT_EQ(SmallPicture(sources, article("100", "P100", "S100")).size(), QSize(378, 283));
    // 90 x 67 is the sy1 entry. The large symbol in the next check is the 378 x 283 sym entry,
    // asked for by names instead of by row.
    EXPECT_EQ(SmallSymbol(sources, article("100", "P100", "S100")).size(), QSize(90, 67));
    EXPECT_EQ(LargeSymbol(sources, "S100", "100").size(), QSize(378, 283));
    EXPECT_EQ(requests(), 0);

    // Not in the package: exactly the 168 x 126 file of the row's name, once.
    server.expect("GET", "/media/catalog/P200_168x126-j.jpg")
        .header("User-Agent", "UA")
        .reply(picture(filled(168, 126, Qt::red), "JPEG"));
    // The size proves the source: the package's picture measures 378 x 283, the fake server's 168
    // x 126.
    EXPECT_EQ(SmallPicture(sources, article("200", "P200", "")).size(), QSize(168, 126));
    EXPECT_EQ(requests(), 1);
    EXPECT_TRUE(server.allExpectationsMet());

    // No picture name, no symbol name: nothing shown, nothing asked.
    EXPECT_TRUE(SmallPicture(sources, article("200", "", "")).isNull());
    EXPECT_TRUE(SmallSymbol(sources, article("200", "", "")).isNull());
    EXPECT_TRUE(LargePhoto(sources, article("200", "", "")).isNull());
    // Still the one request for P200: an empty name has to stop the lookup before anything is
    // sent.
    EXPECT_EQ(requests(), 1);
}

// The sources keep their pointer to the closed package. Closing it must be enough for the lookups
// to find nothing there.
TEST_F(Pictures, WebOnlyWhileThePackageIsClosed)
{
    server.expect("GET", "/media/catalog/P100_540x625-j.jpg")
        .reply(picture(filled(540, 625, Qt::blue), "JPEG"));
    package.close();
    EXPECT_EQ(LargePhoto(sources, article("100", "P100", "S100")).size(), QSize(540, 625));
    const TProductData row = article("100", "P100", "");
    // P100 has a 30 x 30 entry in the si0 folder, so an empty result shows that the closed package
    // is not read.
    EXPECT_TRUE(Thumbnail(sources, &row).isNull());
    EXPECT_EQ(requests(), 1); // the thumbnail never asks the web
}

TEST_F(Pictures, AFailedOrForeignDownloadLeavesThePictureEmpty)
{
    server.expect("GET", "/media/catalog/P404_168x126-j.jpg").reply(404, "missing");
    // A valid picture, but PNG data where the name and the type say JPEG; it must come back empty.
    server.expect("GET", "/media/catalog/PPNG_168x126-j.jpg")
        .reply(picture(filled(16, 16, Qt::green), "PNG"));
    // Status 200 is not enough: a page of text in place of the picture has to give an empty one
    // too.
    server.expect("GET", "/media/catalog/PTXT_168x126-j.jpg").reply(200, "<html>no</html>");
    for (const char *name : {"P404", "PPNG", "PTXT"})
        EXPECT_TRUE(SmallPicture(sources, article("200", name, "")).isNull()) << name;
    // One request for each of the three names, so a failure is not tried again at another size.
    EXPECT_EQ(requests(), 3);

    sources.ShopBase = fakes::refusingUrl("/");
    // A server that cannot be reached has to end in an empty picture as well, not in an exception
    // the caller must handle.
    EXPECT_NO_THROW(EXPECT_TRUE(SmallPicture(sources, article("200", "P1", "")).isNull()));
}

TEST_F(Pictures, AnEntryOfNoPictureClassGivesNothing)
{
    // The entry exists and is filled by the same jpeg helper as P100's, so it is the extension
    // that decides here, not the content.
    EXPECT_TRUE(package.LoadGraphic("pic/P300.gif").isNull());
    EXPECT_FALSE(package.LoadGraphic("pic/P100_378x283-j.jpg").isNull());
    EXPECT_EQ(GraphicFormatForExtension(u".JPEG"), QByteArrayView("JPEG"));
    EXPECT_EQ(GraphicFormatForExtension(u"Png"), QByteArrayView("PNG"));
    EXPECT_EQ(GraphicFormatForExtension(u"bmp"), QByteArrayView("BMP"));
    // Null stands for no picture class; an empty extension gets the same answer as an unknown one.
    EXPECT_EQ(GraphicFormatForExtension(u"gif"), nullptr);
    EXPECT_EQ(GraphicFormatForExtension(u""), nullptr);
}

TEST_F(Pictures, AdditionalProductsShowTheirJpgOverTheirPng)
{
    // QImage::save creates no folders, so without this the three pictures below would not be
    // written.
    QDir(customer.path()).mkpath("AdditionalPictures");
    const QString base = customer.filePath("AdditionalPictures/-7");
    // The widths differ, 20 for the PNG and 40 for the JPG, so the width tells which file was
    // taken when both exist.
    filled(20, 10, Qt::red).save(base + ".png");
    filled(40, 10, Qt::blue).save(base + ".jpg");
    filled(12, 12, Qt::black).save(base + "_SYM.png");
    EXPECT_EQ(AdditionalProductPicture(sources.CustomerFolder, "-7").width(), 40);
    EXPECT_EQ(AdditionalProductSymbol(sources.CustomerFolder, "-7").width(), 12);
    EXPECT_TRUE(AdditionalProductPicture(sources.CustomerFolder, "-8").isNull());
    EXPECT_EQ(requests(), 0);
}

TEST_F(Pictures, SavedPicturesReadBackInTheirFormat)
{
    // Nothing has created the folder "out", so SavePicture has to make it before it writes.
    const QString jpgFile = local.filePath("out/p.jpg");
    const QString pngFile = local.filePath("p.png");
    // An empty string means success; any text is the error message.
    EXPECT_EQ(SavePicture(filled(30, 20, Qt::red), jpgFile), QString());
    EXPECT_EQ(SavePicture(filled(30, 20, Qt::red), pngFile), QString());
    EXPECT_EQ(QImage(jpgFile, "JPEG").size(), QSize(30, 20));
    // PNG keeps colours exactly, so a pixel can be compared. JPEG does not, which is why the line
    // before checks the size alone.
    EXPECT_EQ(QImage(pngFile, "PNG").pixel(0, 0), QColor(Qt::red).rgb());
    EXPECT_FALSE(SavePicture(QImage(), local.filePath("none.jpg")).isEmpty());
    // A refused picture must not leave an empty file behind.
    EXPECT_FALSE(QFile::exists(local.filePath("none.jpg")));
}

// The hash built when the package opens answers with the line the halving search finds,
// also for duplicates, letter case and an index out of order.
TEST(PicturePackageIndex, GivesTheLineOfTheHalvingSearch)
{
    PackageFolder folder;
    QTemporaryDir local;
    // By position from 0: the pair ab7 and AB7 at 1 and 2, 200 before 150 out of order, 300 twice
    // at 5 and 6, and 9 at the end, where text order would not put it.
    const QStringList partNos = {"100", "ab7", "AB7", "200", "150", "300", "300", "9"};
    const QString file =
        folder.write("Pictures.PIC", {{"Version.txt", "2026-06-01\r\n"},
                                      {"PARTNO_.TXT", partNos.join("\r\n").toLatin1()},
                                      {"PIC_.TXT", "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh"},
                                      {"SYM_.TXT", ""}});
    TPicturePackage package;
    ASSERT_TRUE(package.open(file, local.filePath("Pictures.PIC")));
    // 999 and the empty text are not in the index, so both searches must agree on misses too.
    for (const char *p : {"100", "AB7", "ab7", "Ab7", "200", "150", "300", "9", "999", ""}) {
        EXPECT_EQ(package.PartNoLine(QString::fromLatin1(p)),
                  FindByHalving(package.FPicPartNos(), QString::fromLatin1(p)))
            << p;
    }
    // Agreement alone would also hold if both searches missed 300; this makes sure that one of its
    // two lines, 5 or 6, was found.
    EXPECT_GE(package.PartNoLine("300"), 5);
}

} // namespace
