// The generated symbols read back by a real decoder (zbar) and, for what zbar does not
// report (level, mask), module by module from the bitmap.
#include "productinfo/QREncode.h"
#include "productinfo/QRRender.h"
#include "productinfo/QRSymbol.h"
#include "support/QRTestSupport.h"

#include <gtest/gtest.h>

using namespace QRTestSupport;

namespace {

constexpr int LevelH = 0b10;

// Deterministic bytes of every value, framed by printable ones and without CR LF, so
// that the text preparation keeps them all.
QByteArray Payload(int length, int seed)
{
    QByteArray bytes(length, '\0');
    quint32 state = 2654435761u * quint32(seed + 1);
    for (int i = 0; i < length; ++i) {
        state = state * 1664525u + 1013904223u;
        bytes[i] = char(state >> 24);
        if (i > 0 && bytes[i - 1] == '\r' && bytes[i] == '\n')
            bytes[i] = '\x8A';
    }
    bytes[0] = 'a';
    bytes[length - 1] = 'z';
    return bytes;
}

std::string Describe(const QByteArray &decoded, const QByteArray &expected)
{
    qsizetype at = 0;
    while (at < decoded.size() && at < expected.size() && decoded[at] == expected[at])
        ++at;
    return "decoded " + std::to_string(decoded.size()) + " bytes, expected " +
           std::to_string(expected.size()) + ", first difference at " + std::to_string(at);
}

void ExpectDecodes(const QList<QImage> &images, const QList<QByteArray> &expected,
                   const QStringList &names)
{
    QList<qsizetype> lengths;
    for (const QByteArray &e : expected)
        lengths << e.size();
    const ScanResult scan = ZbarScan(images, lengths);
    ASSERT_TRUE(scan.Ran) << scan.Error.toStdString();
    ASSERT_EQ(scan.Payloads.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(scan.Payloads[i] == expected[i])
            << names[i].toStdString() << ": " << Describe(scan.Payloads[i], expected[i]);
}

} // namespace

// The longest payload of every version selects that version, decodes to its bytes and
// carries level H and the version in its format and version information; one byte more
// moves to the next version (none after 40).
TEST(QRDecode, EveryVersionAtItsCapacity)
{
    TQRBarcode qr;
    QList<QImage> images;
    QList<QByteArray> expected;
    QStringList names;
    for (int v = 1; v <= 40; ++v) {
        const QByteArray bytes = Payload(QRSymbol::Capacity(v), v);
        qr.SetQRText(Latin1Text(bytes));
        ASSERT_EQ(qr.Version(), v) << bytes.size() << " bytes";
        const QImage image = qr.GetQRBitmap();
        const Modules modules = ReadModules(image, 4, 2);
        EXPECT_EQ(modules.Size, 4 * v + 17);
        const auto format = ReadFormat(modules);
        ASSERT_TRUE(format.has_value()) << "version " << v;
        EXPECT_EQ(format->Level, LevelH) << "version " << v;
        EXPECT_EQ(format->Mask, qr.Mask()) << "version " << v;
        if (v >= 7) {
            EXPECT_EQ(ReadVersionInfo(modules), std::optional<int>(v));
        }
        images << image;
        expected << bytes;
        names << QString("version %1").arg(v);

        qr.SetQRText(Latin1Text(bytes + 'x'));
        EXPECT_EQ(qr.Version(), v < 40 ? v + 1 : 0) << bytes.size() + 1 << " bytes";
    }
    ExpectDecodes(images, expected, names);
}

TEST(QRDecode, EachMaskForced)
{
    const QByteArray bytes = Payload(60, 99); // version 7: with version information
    QList<QImage> images;
    QList<QByteArray> expected;
    QStringList names;
    for (int mask = 0; mask < 8; ++mask) {
        const QRSymbol::Symbol symbol = QRSymbol::Encode(bytes, 7, mask);
        ASSERT_EQ(symbol.Mask, mask);
        const QImage image = QRRender::SquareBitmap(symbol.Modules, QRRender::Style());
        const auto format = ReadFormat(ReadModules(image, 4, 2));
        ASSERT_TRUE(format.has_value());
        EXPECT_EQ(format->Level, LevelH);
        EXPECT_EQ(format->Mask, mask);
        images << image;
        expected << bytes;
        names << QString("mask %1").arg(mask);
    }
    ExpectDecodes(images, expected, names);
}

// Every UTF-16 code unit becomes its low byte; line breaks and blanks at the ends go.
TEST(QRDecode, TextsBecomeTheLowBytesOfTheirCodeUnits)
{
    const struct
    {
        QString Text;
        QByteArray Bytes;
    } cases[] = {
        {QString::fromUtf8("Größe 5 µm, ±0,1 °C, Ærø"), "Gr\xF6\xDF"
                                                        "e 5 \xB5m, \xB1"
                                                        "0,1 \xB0"
                                                        "C, \xC6r\xF8"},
        {QString::fromUtf8("Preis 12 € – netto"), "Preis 12 \xAC \x13 netto"},
        {QString::fromUtf8("Ωμέγα 日本"), QByteArray("\xA9\xBC\xAD\xB3\xB1 \xE5\x2C", 8)},
        {QString::fromUtf8("smile \U0001F600!"), QByteArray("smile \x3D\x00!", 9)},
        {QString("  \r\n\tA\r\nB \r\n"), "A\nB"},
        {QString("https://example.com/article?no=8538&lang=en#top"),
         "https://example.com/article?no=8538&lang=en#top"},
    };
    TQRBarcode qr;
    QList<QImage> images;
    QList<QByteArray> expected;
    QStringList names;
    for (const auto &c : cases) {
        qr.SetQRText(c.Text);
        ASSERT_GT(qr.Version(), 0);
        images << qr.GetQRBitmap();
        expected << c.Bytes;
        names << c.Text;
    }
    ExpectDecodes(images, expected, names);
}

// The softened and decorated renderings still decode where their pixels allow it: one
// blur pass at the usual zoom, the overlay (level H carries the tenth it hides), and the
// dotted style from zoom 4 on. At zoom 2 the dotted style samples every second pixel
// from the dots' rims and is no longer read by zbar; QRRenderTest checks its geometry.
TEST(QRDecode, BlurOverlayAndDottedStyles)
{
    QImage overlay(40, 30, QImage::Format_RGB32);
    overlay.fill(QColor(200, 30, 30));
    const struct
    {
        const char *Name;
        int Length; // 20 bytes: version 3, 100: version 10, 400: version 21
        int Zoom;
        int Blur;
        bool Dotted;
        bool Overlay;
    } cases[] = {
        {"one blur pass", 100, 2, 1, false, false},
        {"two blur passes, zoom 4", 100, 4, 2, false, false},
        {"overlay with frames", 100, 2, 0, false, true},
        {"dotted, zoom 4", 20, 4, 0, true, false},
        {"dotted, zoom 4", 400, 4, 0, true, false},
        {"dotted with overlay, zoom 4", 100, 4, 0, true, true},
    };
    QList<QImage> images;
    QList<QByteArray> expected;
    QStringList names;
    for (const auto &c : cases) {
        TQRBarcode qr;
        qr.SetZoom(c.Zoom);
        qr.SetBlur(c.Blur);
        qr.SetDottedQR(c.Dotted);
        qr.SetOverlay(overlay);
        qr.SetShowOverlay(c.Overlay);
        qr.SetShowOverlayBorder(c.Overlay);
        qr.SetShowBorder(c.Overlay);
        const QByteArray bytes = Payload(c.Length, c.Length);
        qr.SetQRText(Latin1Text(bytes));
        images << qr.GetQRBitmap();
        expected << bytes;
        names << QString("%1 (%2 bytes)").arg(c.Name).arg(c.Length);
    }
    ExpectDecodes(images, expected, names);
}
