/*
 * Exercises the QR component through its public interface: clamped settings, the choice of
 * version, bitmap sizes, the change signal and the linked image. Nothing is decoded here; a symbol
 * is judged by its version and its side, which is (4 * version + 17 + 2 * quiet zone) * zoom, plus
 * 2 with the border. Each test sets up its own component, gives it a text and then changes
 * settings, counting OnQRGenerated to see whether a new symbol was made.
 */
#include "productinfo/QREncode.h"

#include <QPainter>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Records what the component hands to its linked image.
class FakeImage : public TQRImageTarget
{
public:
    void AssignPicture(const QImage &picture) override
    {
        Picture = picture;
        ++Assigned;
    }
    // Counted apart from AssignPicture(), so a test can tell an explicit clearing from the
    // assignment of an empty picture.
    void ClearPicture() override
    {
        Picture = QImage();
        ++Cleared;
    }
    QImage Picture;
    int Assigned = 0;
    int Cleared = 0;
};

// One dimension is enough because the bitmap is square; a null image gives 0.
int Side(const TQRBarcode &qr)
{
    return qr.GetQRBitmap().width();
}

} // namespace

TEST(QRBarcode, StartsEmptyWithTheDesignerValues)
{
    TQRBarcode qr;
    // Version 0 means that there is no symbol, and the bitmap is null with it.
    EXPECT_EQ(qr.Version(), 0);
    EXPECT_EQ(qr.QuietZone(), 4);
    EXPECT_EQ(qr.Zoom(), 2);
    EXPECT_EQ(qr.Blur(), 0);
    EXPECT_EQ(qr.Color0(), QColor(Qt::white));
    EXPECT_EQ(qr.Color1(), QColor(Qt::black));
    EXPECT_TRUE(qr.AutoVersion());
    EXPECT_FALSE(qr.ShowBorder() || qr.ShowOverlay() || qr.ShowOverlayBorder() || qr.DottedQR());
    EXPECT_TRUE(qr.GetQRBitmap().isNull());
    EXPECT_EQ(qr.QRImage(), nullptr);
}

TEST(QRBarcode, SettersClampToTheirRanges)
{
    TQRBarcode qr; // no text yet, so the large settings cost no rendering
    const struct
    {
        // Pairing each setter with its getter lets one loop check all three settings, just outside
        // and well outside their ranges.
        void (TQRBarcode::*Set)(int);
        int (TQRBarcode::*Get)() const;
        int Written;
        int Stored;
    } cases[] = {
        {&TQRBarcode::SetQuietZone, &TQRBarcode::QuietZone, 12, 10},
        {&TQRBarcode::SetQuietZone, &TQRBarcode::QuietZone, -3, 0},
        {&TQRBarcode::SetZoom, &TQRBarcode::Zoom, 0, 1},
        {&TQRBarcode::SetZoom, &TQRBarcode::Zoom, 250, 100},
        {&TQRBarcode::SetBlur, &TQRBarcode::Blur, 11, 10},
        {&TQRBarcode::SetBlur, &TQRBarcode::Blur, -1, 0},
    };
    for (const auto &c : cases) {
        (qr.*c.Set)(c.Written);
        EXPECT_EQ((qr.*c.Get)(), c.Stored) << "written " << c.Written;
    }
    // The table above leaves the zoom at 100. With zoom 1 and no quiet zone the side equals the 21
    // modules of version 1.
    qr.SetBlur(0);
    qr.SetZoom(1);
    qr.SetQuietZone(0);
    qr.SetQRText("x");
    EXPECT_EQ(Side(qr), 21); // no margin at all

    // A written version is kept within 1 to 40 (here visible with AutoVersion off).
    qr.SetAutoVersion(false);
    qr.SetVersion(45);
    EXPECT_EQ(qr.Version(), 40);
    qr.SetVersion(-2);
    // The text "x" fits version 1, so the clamped request shows unchanged.
    EXPECT_EQ(qr.Version(), 1);
}

TEST(QRBarcode, GeneratesOncePerChange)
{
    TQRBarcode qr;
    QSignalSpy generated(&qr, &TQRBarcode::OnQRGenerated);
    qr.SetQRText("https://example.com/a");
    qr.SetQRText("https://example.com/a");
    EXPECT_EQ(generated.count(), 1);
    EXPECT_EQ(generated.at(0).at(0).value<TQRBarcode *>(), &qr);
    // Zoom 2 and black are the starting values, so writing them again changes nothing and must not
    // generate.
    qr.SetZoom(2);
    qr.SetColor1(Qt::black);
    qr.SetOverlay(qr.Overlay()); // its own overlay object
    EXPECT_EQ(generated.count(), 1);
    qr.SetZoom(3);
    EXPECT_EQ(generated.count(), 2);
}

TEST(QRBarcode, RequestedVersion)
{
    TQRBarcode qr;
    qr.SetAutoVersion(false);
    qr.SetQRText("0123456789"); // fits version 2
    // Version 5 has 37 modules a side; the quiet zone adds 4 on both sides, giving 45 modules or
    // 90 pixels at zoom 2.
    qr.SetVersion(5);
    EXPECT_EQ(qr.Version(), 5);
    EXPECT_EQ(Side(qr), (37 + 8) * 2);

    // Too small a request gives way to the version the text needs, and stays there.
    qr.SetVersion(1);
    EXPECT_EQ(qr.Version(), 2);
    // Six characters would fit version 1. The result stays at 2 because the raised version has
    // replaced the request.
    qr.SetQRText("012345");
    EXPECT_EQ(qr.Version(), 2);

    // A text without symbol takes the request with it.
    qr.SetVersion(6);
    qr.SetQRText("");
    EXPECT_EQ(qr.Version(), 0);
    // Had the request for version 6 survived the empty text, this would give 6 and not 1.
    qr.SetQRText("012345");
    EXPECT_EQ(qr.Version(), 1);

    // With AutoVersion the smallest version wins at once.
    qr.SetVersion(10);
    qr.SetAutoVersion(true);
    EXPECT_EQ(qr.Version(), 1);
    qr.SetVersion(12);
    EXPECT_EQ(qr.Version(), 1);
}

// Version 1 with quiet zone 4 and zoom 2: 58 pixels square in both styles, 60 with the
// border.
TEST(QRBarcode, BitmapSizes)
{
    TQRBarcode qr;
    qr.SetQRText("1234567");
    ASSERT_EQ(qr.Version(), 1);
    EXPECT_EQ(qr.SquareBitmap().size(), QSize(58, 58));
    EXPECT_EQ(qr.DottedBitmap().size(), QSize(58, 58));
    qr.SetShowBorder(true);
    EXPECT_EQ(qr.SquareBitmap().size(), QSize(60, 60));
    EXPECT_EQ(qr.DottedBitmap().size(), QSize(60, 60));

    // Seven characters are the limit of version 1, so the eighth moves to 25 modules: (25 + 8) * 2
    // + 2 = 68 pixels.
    qr.SetQRText("12345678");
    EXPECT_EQ(qr.Version(), 2);
    EXPECT_EQ(Side(qr), (25 + 8) * 2 + 2);
}

TEST(QRBarcode, HandsOutTheChosenStyleAndDrawsTheSquareOne)
{
    TQRBarcode qr;
    qr.SetColor0(QColor(255, 255, 160));
    qr.SetColor1(QColor(0, 0, 128));
    qr.SetQRText("https://example.com/b");
    EXPECT_TRUE(qr.GetQRBitmap() == qr.SquareBitmap());
    // With blur and overlay off, each pixel must be exactly one of the two colours, with no shades
    // in between.
    for (int y = 0; y < qr.SquareBitmap().height(); ++y)
        for (int x = 0; x < qr.SquareBitmap().width(); ++x) {
            const QRgb p = qr.SquareBitmap().pixel(x, y);
            ASSERT_TRUE(p == qRgb(255, 255, 160) || p == qRgb(0, 0, 128)) << x << "," << y;
        }

    qr.SetDottedQR(true);
    EXPECT_TRUE(qr.GetQRBitmap() == qr.DottedBitmap());
    EXPECT_FALSE(qr.DottedBitmap() == qr.SquareBitmap());

    // Created after the settings and the text, so it counts only what drawing causes:
    // QRDrawCanvas() generates once more.
    QSignalSpy generated(&qr, &TQRBarcode::OnQRGenerated);
    QImage canvas(100, 100, QImage::Format_RGB32);
    canvas.fill(Qt::gray);
    {
        // The inner block ends the painter before the canvas is read.
        QPainter painter(&canvas);
        qr.QRDrawCanvas(5, 7, painter);
    }
    EXPECT_EQ(generated.count(), 1);
    const QImage &square = qr.SquareBitmap();
    // The dotted style is still switched on, yet the canvas must hold the square bitmap, at
    // exactly the given position.
    EXPECT_TRUE(canvas.copy(5, 7, square.width(), square.height()) == square);
    EXPECT_EQ(canvas.pixel(4, 7), QColor(Qt::gray).rgb());
}

// A text that gives no symbol empties both bitmaps and the linked image: nothing of
// the earlier text can be shown or copied any more.
TEST(QRBarcode, NoSymbolLeavesNothingOfTheLastOne)
{
    FakeImage image;
    TQRBarcode qr;
    qr.SetQRImage(&image);
    QSignalSpy generated(&qr, &TQRBarcode::OnQRGenerated);
    // Two ways to get no symbol: nothing remains after trimming, or the text is one character
    // longer than the 1273 that version 40 holds.
    for (const QString &none : {QString(" \r\n "), QString(1274, 'a')}) {
        qr.SetQRText("https://example.com/earlier");
        ASSERT_GT(qr.Version(), 0);
        ASSERT_FALSE(image.Picture.isNull());
        // The earlier text has already raised the count, so only the difference shows that a
        // failed text sends no signal.
        const int before = generated.count();
        qr.SetQRText(none);
        EXPECT_EQ(qr.Version(), 0);
        EXPECT_TRUE(qr.SquareBitmap().isNull());
        EXPECT_TRUE(qr.DottedBitmap().isNull());
        EXPECT_TRUE(qr.GetQRBitmap().isNull());
        EXPECT_TRUE(image.Picture.isNull());
        EXPECT_EQ(generated.count(), before);
        QImage canvas(10, 10, QImage::Format_RGB32);
        canvas.fill(Qt::gray);
        QPainter painter(&canvas);
        qr.QRDrawCanvas(0, 0, painter);
        EXPECT_EQ(canvas.pixel(0, 0), QColor(Qt::gray).rgb());
    }
    qr.SetQRText(QString(1273, 'a'));
    EXPECT_EQ(qr.Version(), 40);
    EXPECT_EQ(Side(qr), (177 + 8) * 2);
}

TEST(QRBarcode, LinkedImage)
{
    TQRBarcode qr;
    qr.SetQRText("https://example.com/c");
    FakeImage first;
    auto second = std::make_unique<FakeImage>();

    // Linking hands over the existing picture at once, without waiting for the next change.
    qr.SetQRImage(&first);
    EXPECT_TRUE(first.Picture == qr.GetQRBitmap());
    qr.SetDottedQR(true);
    EXPECT_TRUE(first.Picture == qr.DottedBitmap());

    // Changing the link clears the old image, so it does not go on showing a code that is no
    // longer updated.
    qr.SetQRImage(second.get());
    EXPECT_TRUE(first.Picture.isNull());
    EXPECT_EQ(first.Cleared, 1);
    EXPECT_TRUE(second->Picture == qr.GetQRBitmap());

    // A destroyed image drops out of the link.
    second.reset();
    EXPECT_EQ(qr.QRImage(), nullptr);
    // Generating after the linked image is gone must work without a target.
    qr.SetQRText("https://example.com/d");
    EXPECT_GT(qr.Version(), 0);
    // One assignment came from linking and one from the change of style; nothing arrived after the
    // link moved on.
    EXPECT_EQ(first.Assigned, 2);
}
