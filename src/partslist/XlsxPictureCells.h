#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

// The pictures of the workbook export: the cache files of the articles' photos and symbols
// in the private temporary folder, the files of additional products, and pictures made
// ready for a sheet.
namespace XlsxPictures {

enum class Kind { LargePhoto, SmallPhoto, Symbol };

// The small photo's cache file is made again when it is older than this, in whole days.
constexpr int kSmallPhotoDays = 7;

// The cache file of a part number's picture: the part number without the characters that
// file names cannot hold, then "_PIC.png", ".png" or "_SYM.png", inside the folder. Empty
// when the name would not stay a plain file of that folder.
QString CacheFile(const QString &tempFolder, const QString &partNo, Kind kind);

// Whole days from the file's last write to now.
int AgeInDays(const QDateTime &modified, const QDateTime &now);

// The file of an additional product in the customer folder's "AdditionalPictures": the
// part number + ".png", else + ".jpg" (the symbol with "_SYM" before the extension), the
// first that exists. Empty when none does or the name would leave that folder.
QString AdditionalFile(const QString &customerFolder, const QString &partNo, Kind kind);

// Saves a picture as a cache file (PNG, 96 dpi, private). Empty, or why it was not saved.
QString WriteCacheFile(const QImage &picture, const QString &path);

// A picture as the sheet takes it: PNG at 96 dpi, with its size in pixels.
struct TSheetPicture
{
    QByteArray Png;
    QSize Size;
};
// The picture of a file; none when it cannot be read as a picture.
std::optional<TSheetPicture> ReadFile(const QString &path);
// A picture from memory; none for a null picture.
std::optional<TSheetPicture> FromImage(const QImage &image);

// The scale that gives a sheet picture the height in points (its width follows), and the
// one that shows it at its own size.
double ScaleForHeight(const QSize &size, double points);
double OwnSizeScale();
// Its own height in points, at 96 dpi.
double HeightInPoints(const QSize &size);

} // namespace XlsxPictures
