/*
 * Reads QR symbols back in two independent ways. ZbarScan saves the images as PNG files and has
 * zbarimg decode them; ReadModules turns a bitmap into a grid of dark and light modules, from
 * which ReadFormat and ReadVersionInfo take the format and version bits. Both of these demand that
 * the two copies in the symbol agree and match a freshly computed BCH code, with no error
 * correction.
 */
#include "support/QRTestSupport.h"

#include <QProcess>
#include <QTemporaryDir>
#include <numeric>

namespace QRTestSupport {
namespace {

QByteArray RunZbar(const QStringList &files, QString &error)
{
    QProcess zbar;
    QStringList arguments{"--nodbus", "--raw", "-q", "-Sbinary"};
    arguments += files;
    zbar.start("zbarimg", arguments);
    if (!zbar.waitForStarted()) {
        error = "zbarimg did not start (scripts/setup installs zbar-tools)";
        return {};
    }
    zbar.closeWriteChannel();
    if (!zbar.waitForFinished(120000)) {
        zbar.kill();
        error = "zbarimg timed out";
        return {};
    }
    // The exit status is not looked at: zbarimg also signals an image without a symbol there,
    // which here is just empty output.
    return zbar.readAllStandardOutput();
}

// Remainder of value * x^shift divided by the generator (all over GF(2)).
int BchRemainder(int value, int shift, int generator, int generatorDegree)
{
    // Long division with XOR as subtraction, from the highest possible bit down to the generator's
    // degree. For value 1, shift 10 and generator 0x537, r starts as 0x400; bit 10 is set, so the
    // XOR leaves 0x137.
    int r = value << shift;
    for (int bit = shift + generatorDegree - 1; bit >= generatorDegree; --bit)
        if (r & (1 << bit))
            r ^= generator << (bit - generatorDegree);
    return r;
}

} // namespace

// The PNG files live only as long as `dir`, so every scan must end before this returns. After an
// error Payloads may be short or empty.
ScanResult ZbarScan(const QList<QImage> &images, const QList<qsizetype> &expectedLengths)
{
    ScanResult result;
    QTemporaryDir dir;
    if (!dir.isValid()) {
        result.Error = "no temporary folder";
        return result;
    }
    QStringList files;
    for (int i = 0; i < images.size(); ++i) {
        const QString file = dir.filePath(QString("qr%1.png").arg(i, 3, 10, QChar('0')));
        if (!images[i].save(file, "PNG")) {
            result.Error = "cannot write " + file;
            return result;
        }
        files << file;
    }

    const QByteArray all = RunZbar(files, result.Error);
    if (!result.Error.isEmpty())
        return result;
    result.Ran = true;
    const qsizetype expectedTotal =
        std::accumulate(expectedLengths.begin(), expectedLengths.end(), qsizetype(0));
    // The joint output can be cut only when its total fits: lengths 3 and 5 need exactly 8 bytes,
    // split at 0 and 3.
    if (all.size() == expectedTotal && expectedLengths.size() == images.size()) {
        qsizetype pos = 0;
        for (qsizetype length : expectedLengths) {
            result.Payloads << all.mid(pos, length);
            pos += length;
        }
        return result;
    }
    // Something did not decode as expected: scan one by one to say which.
    for (const QString &file : files) {
        result.Payloads << RunZbar({file}, result.Error);
        if (!result.Error.isEmpty())
            return result;
    }
    return result;
}

Modules ReadModules(const QImage &image, int quietZone, int zoom)
{
    Modules m;
    // An image 116 pixels wide with zoom 4 and quiet zone 4 gives 116 / 4 - 8 = 21 modules. `zoom`
    // must not be 0. With a size of 0 or less Dark stays empty, and the two readers below refuse
    // such a grid before they call At.
    m.Size = image.width() / zoom - 2 * quietZone;
    if (m.Size <= 0)
        return m;
    m.Dark.resize(size_t(m.Size) * m.Size);
    for (int row = 0; row < m.Size; ++row) {
        for (int column = 0; column < m.Size; ++column) {
            // The middle of the module, away from its edges: column 0 with zoom 4 and quiet zone 4
            // is read at x = 18.
            const int x = (quietZone + column) * zoom + zoom / 2;
            const int y = (quietZone + row) * zoom + zoom / 2;
            m.Dark[size_t(row) * m.Size + column] = qGray(image.pixel(x, y)) < 128;
        }
    }
    return m;
}

std::optional<FormatInfo> ReadFormat(const Modules &m)
{
    const int n = m.Size;
    if (n < 21)
        return std::nullopt;
    // (column, row) of format bits 0 to 14 in each copy.
    struct Pos
    {
        int Column, Row;
    };
    Pos first[15], second[15];
    for (int i = 0; i < 15; ++i) {
        // The first copy runs down column 8 and then left along row 8, stepping over row 6 and
        // column 6, where the timing patterns lie: bit 6 is at (8, 7), bit 9 at (5, 8).
        first[i] = i < 6    ? Pos{8, i}
                   : i == 6 ? Pos{8, 7}
                   : i == 7 ? Pos{8, 8}
                   : i == 8 ? Pos{7, 8}
                            : Pos{14 - i, 8};
        // The second copy is split between two corners. For n = 21, bits 0 to 7 run from (20, 8)
        // to (13, 8) and bits 8 to 14 from (8, 14) to (8, 20).
        second[i] = i < 8 ? Pos{n - 1 - i, 8} : Pos{8, n - 15 + i};
    }
    auto read = [&m](const Pos *pos) {
        int bits = 0;
        for (int i = 0; i < 15; ++i)
            if (m.At(pos[i].Column, pos[i].Row))
                bits |= 1 << i;
        return bits;
    };
    const int a = read(first);
    const int b = read(second);
    if (a != b)
        return std::nullopt;
    for (int data = 0; data < 32; ++data) {
        // Builds each of the 32 valid codes and compares. Data 1 gives 0x400 | 0x137 = 0x537,
        // masked 0x5125, which is returned as level 0 and mask 1.
        const int code = ((data << 10) | BchRemainder(data, 10, 0x537, 10)) ^ 0x5412;
        if (code == a)
            return FormatInfo{data >> 3, data & 7};
    }
    return std::nullopt;
}

std::optional<int> ReadVersionInfo(const Modules &m)
{
    const int n = m.Size;
    // A symbol has 17 + 4 * version modules a side, so version 7 has 45.
    if (n < 45)
        return std::nullopt;
    int topRight = 0;
    int bottomLeft = 0;
    for (int i = 0; i < 18; ++i) {
        // The two blocks mirror each other across the diagonal. For n = 45 the top right one
        // covers columns 34 to 36 and rows 0 to 5.
        if (m.At(n - 11 + i % 3, i / 3))
            topRight |= 1 << i;
        if (m.At(i / 3, n - 11 + i % 3))
            bottomLeft |= 1 << i;
    }
    if (topRight != bottomLeft)
        return std::nullopt;
    const int version = topRight >> 12;
    // The upper six bits hold the version, the lower twelve its remainder: version 7 reads as
    // 0x7C94, with remainder 0xC94.
    if ((topRight & 0xFFF) != BchRemainder(version, 12, 0x1F25, 12))
        return std::nullopt;
    return version;
}

QString Latin1Text(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes);
}

} // namespace QRTestSupport
