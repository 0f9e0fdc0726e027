#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

// Reading QR symbols back: with the zbar decoder, and module by module from a bitmap.
namespace QRTestSupport {

// The bytes zbarimg decodes from each image, in order; an image without a symbol gives
// an empty entry. One zbarimg run scans all images. `error` explains a failed run.
struct ScanResult
{
    bool Ran = false;
    QString Error;
    QList<QByteArray> Payloads;
};
// `expectedLengths` splits zbar's binary output, which has no separators between
// symbols; the images must hold one symbol each.
ScanResult ZbarScan(const QList<QImage> &images, const QList<qsizetype> &expectedLengths);

// Dark (true) or light module colours read at the module centres of a square-style
// bitmap without border.
struct Modules
{
    int Size = 0;
    std::vector<bool> Dark;
    bool At(int column, int row) const { return Dark[size_t(row) * Size + column]; }
};
Modules ReadModules(const QImage &image, int quietZone, int zoom);

// Format information as a reader finds it: both copies read, unmasked and checked
// against the BCH code independently of the encoder.
struct FormatInfo
{
    int Level = -1; // the two level bits: 01 L, 00 M, 11 Q, 10 H
    int Mask = -1;
};
std::optional<FormatInfo> ReadFormat(const Modules &modules);

// The version from both version-information blocks (version 7 and up), checked
// against the BCH code.
std::optional<int> ReadVersionInfo(const Modules &modules);

// A text whose prepared bytes are `bytes` (one Latin-1 character per byte).
QString Latin1Text(const QByteArray &bytes);

} // namespace QRTestSupport
