/*
 * Looks for an article's picture source by source and answers with a null QImage when none has it.
 * The catalogue loaders first check that the row or caller names a picture or symbol, then go
 * through packageThenWeb, which asks the package by part number and downloads the media file by
 * name when that gives nothing. Customer files take a separate path, straight from disk by their
 * extension. No state is kept between calls; the sources come in with TPictureSources.
 */
#include "productinfo/PictureSources.h"

#include "platform/CallAbort.h"
#include "platform/SafeSave.h"
#include "services/HttpClient.h"

#include <QBuffer>
#include <QFileInfo>
#include <exception>

namespace {

using Kind = TPicturePackage::Kind;

QString media(const QString &shopBase, const QString &name, const char *size)
{
    // The parts are joined as they are, so the shop base has to bring its own "/"; the name "abc"
    // with "_90x67-j.jpg" adds "media/catalog/abc_90x67-j.jpg" to it.
    return shopBase + QStringLiteral("media/catalog/") + name + QLatin1String(size);
}

// A download whose failure only leaves the picture empty.
QImage download(const TPictureSources &s, const QString &address)
{
    // Without a download function the loaders work from the package alone.
    if (!s.Download)
        return QImage();
    // Handlers are tried in order, so the abandoned call has to be named before the general
    // handler, which turns what it catches into a null picture.
    try {
        return s.Download(address);
    } catch (const ECallAbandoned &) {
        throw; // the user gave the download up: what waits for it ends too
    } catch (const std::exception &) {
        return QImage();
    }
}

QImage fromPackage(const TPictureSources &s, Kind kind, const QString &partNo)
{
    // PackageOpen comes first because it also covers the null Package pointer that is dereferenced
    // below.
    if (!s.PackageOpen() || partNo.isEmpty())
        return QImage();
    return s.Package->LoadArchivePicture(kind, partNo);
}

// The package's entry, else the web file; the web alone while the package is not open.
QImage packageThenWeb(const TPictureSources &s, Kind kind, const QString &partNo,
                      const QString &address)
{
    QImage picture = fromPackage(s, kind, partNo);
    // A closed package, an empty part number and a missing entry all look the same here, a null
    // picture, and all lead to the download.
    if (picture.isNull())
        picture = download(s, address);
    return picture;
}

QImage lastThatLoads(const QStringList &paths)
{
    QImage picture;
    for (const QString &path : paths) {
        // Each path is tried, and a file that does not load leaves an earlier result alone: a good
        // ".png" survives a broken ".jpg".
        const QImage loaded = LoadCustomerPicture(path);
        if (!loaded.isNull())
            picture = loaded;
    }
    return picture;
}

} // namespace

QImage DownloadPicture(const QString &address, const QString &userAgent)
{
    HttpRequest request;
    request.method = "GET";
    request.url = address;
    if (!userAgent.isEmpty())
        request.headers.append({"User-Agent", userAgent.toUtf8()});
    const HttpResponse response = HttpClient::send(request);
    if (!response.isOk())
        return QImage();
    return QImage::fromData(response.body, "JPEG");
}

namespace MediaFiles {
QString SmallPicture(const QString &shopBase, const QString &picture)
{
    return media(shopBase, picture, "_168x126-j.jpg");
}
QString LargePhoto(const QString &shopBase, const QString &picture)
{
    return media(shopBase, picture, "_540x625-j.jpg");
}
QString SmallSymbol(const QString &shopBase, const QString &symbol)
{
    return media(shopBase, symbol, "_90x67-j.jpg");
}
QString LargeSymbol(const QString &shopBase, const QString &symbol)
{
    return media(shopBase, symbol, "_378x283-j.jpg");
}
} // namespace MediaFiles

QImage LoadCustomerPicture(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return QImage();
    // The extension alone picks the format; one that gives no format ends in a null image without
    // the file being decoded.
    const char *format = GraphicFormatForExtension(QFileInfo(path).suffix());
    return format ? QImage(path, format) : QImage();
}

QImage AdditionalProductPicture(const QString &customerFolder, const QString &partNo)
{
    const QString base = customerFolder + QStringLiteral("AdditionalPictures/") + partNo;
    return lastThatLoads({base + QStringLiteral(".png"), base + QStringLiteral(".jpg")});
}

QImage AdditionalProductSymbol(const QString &customerFolder, const QString &partNo)
{
    // The symbol shares the folder with the product picture and differs by suffix: part number
    // 4711 gives "4711_SYM.png" and "4711_SYM.jpg".
    const QString base = customerFolder + QStringLiteral("AdditionalPictures/") + partNo;
    return lastThatLoads({base + QStringLiteral("_SYM.png"), base + QStringLiteral("_SYM.jpg")});
}

QImage SmallPicture(const TPictureSources &s, const TProductData &row)
{
    if (row.PictureName.isEmpty())
        return QImage();
    return packageThenWeb(s, Kind::Picture, row.PartNo,
                          MediaFiles::SmallPicture(s.ShopBase, row.PictureName));
}

QImage SmallSymbol(const TPictureSources &s, const TProductData &row)
{
    if (row.SymbolName.isEmpty())
        return QImage();
    return packageThenWeb(s, Kind::SmallSymbol, row.PartNo,
                          MediaFiles::SmallSymbol(s.ShopBase, row.SymbolName));
}

QImage LargePhoto(const TPictureSources &s, const TProductData &row)
{
    if (row.PictureName.isEmpty())
        return QImage();
    // SmallPicture asks for the same package entry, so the two differ in size only when the
    // picture comes from the web.
    return packageThenWeb(s, Kind::Picture, row.PartNo,
                          MediaFiles::LargePhoto(s.ShopBase, row.PictureName));
}

QImage LargeSymbol(const TPictureSources &s, const QString &symbol, const QString &partNo)
{
    if (symbol.isEmpty())
        return QImage();
    return packageThenWeb(s, Kind::Symbol, partNo, MediaFiles::LargeSymbol(s.ShopBase, symbol));
}

QImage Thumbnail(const TPictureSources &s, const TProductData *row)
{
    // The null test must stay first, as the others read the row. Rows whose first tree node is
    // kCustomerNodeBase or higher are not looked up in the package.
    if (!row || row->PictureName.isEmpty() || row->TreeNodeIds[1] >= kCustomerNodeBase)
        return QImage();
    return fromPackage(s, Kind::Thumbnail, row->PartNo);
}

QString SavePicture(const QImage &picture, const QString &path)
{
    if (picture.isNull())
        return QStringLiteral("No picture to save to ") + path;
    const char *format = GraphicFormatForExtension(QFileInfo(path).suffix());
    // The picture is encoded in memory first, so a failed encoding returns before anything is
    // written to the path.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, format ? format : "JPEG"))
        return QStringLiteral("The picture could not be encoded for ") + path;
    return SafeSave::Write(path, bytes);
}
