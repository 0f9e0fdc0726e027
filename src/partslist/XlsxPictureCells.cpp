/*
 * Locates the picture files of part numbers and turns images into 96 dpi PNG bytes for a sheet.
 * CacheFile and AdditionalFile build paths from part numbers and give none when plainFileOf finds
 * that the name leaves its folder. ReadFile passes a file's own bytes on when they already fit,
 * and otherwise re-encodes through FromImage. The scale functions then turn pixel heights into
 * points and back, allowing for the rounded resolution that encodePng stamps.
 */
#include "partslist/XlsxPictureCells.h"

#include "core/TextHelpers.h"
#include "platform/SafeSave.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace {

// 96 / 0.0254 is 3779.53, and PNG stores whole dots per metre, hence 3780.
constexpr int kDotsPerMeter96 = 3780; // 96 dpi
constexpr qint64 kMaxPictureFile = 32 * 1024 * 1024;

// Whether `name` is a plain file name of `folder`: no separator, no control character, not
// one of the folder entries "." and "..".
bool plainFileOf(const QString &folder, const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c.unicode() < 0x20)
            return false;
    }
    // Compares the folder of the joined path with the folder itself, so a name that adds a level
    // is refused.
    const QString path = QDir(folder).filePath(name);
    return QFileInfo(path).absolutePath() == QDir(folder).absolutePath();
}

QByteArray encodePng(QImage image)
{
    // The image is a by-value copy, so the new resolution does not reach the caller's picture.
    image.setDotsPerMeterX(kDotsPerMeter96);
    image.setDotsPerMeterY(kDotsPerMeter96);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return QByteArray();
    return bytes;
}

bool isPng96(const QByteArray &bytes, const QImage &image)
{
    // The tolerance of 1 also accepts files that rounded 3779.53 down to 3779.
    return bytes.startsWith("\x89PNG\r\n\x1a\n") &&
           std::abs(image.dotsPerMeterY() - kDotsPerMeter96) <= 1 &&
           std::abs(image.dotsPerMeterX() - kDotsPerMeter96) <= 1;
}

} // namespace

namespace XlsxPictures {

QString CacheFile(const QString &tempFolder, const QString &partNo, Kind kind)
{
    // Indexed by Kind, so the order must follow the enum: LargePhoto, SmallPhoto, Symbol.
    static const char *const suffixes[] = {"_PIC.png", ".png", "_SYM.png"};
    const QString name =
        TextHelpers::MakeValidFileName(partNo) + QLatin1String(suffixes[static_cast<int>(kind)]);
    if (tempFolder.isEmpty() || !plainFileOf(tempFolder, name))
        return QString();
    return QDir(tempFolder).filePath(name);
}

int AgeInDays(const QDateTime &modified, const QDateTime &now)
{
    // The division drops the started day: 604799 seconds, one short of a week, give 6.
    return static_cast<int>(modified.secsTo(now) / 86400);
}

QString AdditionalFile(const QString &customerFolder, const QString &partNo, Kind kind)
{
    // Joined without a separator, so customerFolder must end with one.
    const QString folder = customerFolder + QStringLiteral("AdditionalPictures");
    const QString base = partNo + (kind == Kind::Symbol ? QStringLiteral("_SYM") : QString());
    for (const char *extension : {".png", ".jpg"}) {
        const QString name = base + QLatin1String(extension);
        if (!plainFileOf(folder, name))
            return QString();
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo(path).isFile())
            return path;
    }
    return QString();
}

QString WriteCacheFile(const QImage &picture, const QString &path)
{
    const QByteArray png = encodePng(picture);
    if (png.isEmpty())
        return QStringLiteral("The picture cannot be written as PNG.");
    return SafeSave::Write(path, png, SafeSave::Privacy::Private);
}

std::optional<TSheetPicture> ReadFile(const QString &path)
{
    QFile file(path);
    // The size is tested before reading, so an oversized file never fills memory; exactly 32 MiB
    // still passes.
    if (file.size() > kMaxPictureFile || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    QImage image;
    if (!image.loadFromData(bytes) || image.isNull())
        return std::nullopt;
    if (isPng96(bytes, image))
        return TSheetPicture{bytes, image.size()};
    return FromImage(image);
}

std::optional<TSheetPicture> FromImage(const QImage &image)
{
    if (image.isNull())
        return std::nullopt;
    const QByteArray png = encodePng(image);
    if (png.isEmpty())
        return std::nullopt;
    return TSheetPicture{png, image.size()};
}

// The files keep their resolution in whole dots per metre, a trifle above 96 dpi, which the
// sheet takes into account when it sizes a picture.
double OwnSizeScale()
{
    // 3780 * 0.0254 / 96 = 1.000125.
    return kDotsPerMeter96 * 0.0254 / 96.0;
}

double ScaleForHeight(const QSize &size, double points)
{
    // Example: 75 points are 100 pixels, so a picture 200 pixels high gets 0.5 * 1.000125. A
    // height of zero would divide by zero and takes the own-size scale.
    return size.height() > 0 ? points * 96.0 / 72.0 / size.height() * OwnSizeScale()
                             : OwnSizeScale();
}

double HeightInPoints(const QSize &size)
{
    return size.height() * 72.0 / 96.0;
}

} // namespace XlsxPictures
