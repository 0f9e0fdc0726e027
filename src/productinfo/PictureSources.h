#pragma once

#include "core/DataPackages.h"
#include "core/ProductData.h"

#include <QImage>
#include <QString>
#include <functional>

// Where the article's pictures come from, in order of preference: a customer file, the
// local picture package, the maker's web media server. Each function gives the picture it
// found, or a null image; no failure of a source (a broken file or entry, a failed, timed-out
// or garbled download) leaves it: the picture is then simply empty. Only a download that
// the user abandoned (ECallAbandoned) comes through. A download that does not wait (the
// panel's, TPictureFetcher) gives a null image until its picture has come.

// A picture from the web media server: a GET with the program's user agent, read as JPEG.
// Null for any status but 200 and for an answer that is not a JPEG picture. Raises what the
// HTTP client raises when no answer came (the loaders below swallow it).
QImage DownloadPicture(const QString &address, const QString &userAgent);

struct TPictureSources
{
    const TPicturePackage *Package = nullptr; // not open: null or not available
    QString CustomerFolder;                   // with a trailing "/"
    QString ShopBase;                         // ends with "/"
    // The download of a media file; DownloadPicture with the program's user agent.
    std::function<QImage(const QString &address)> Download;

    bool PackageOpen() const { return Package && Package->available(); }
};

// The media server's files of a picture or symbol name.
namespace MediaFiles {
QString SmallPicture(const QString &shopBase, const QString &picture); // _168x126
QString LargePhoto(const QString &shopBase, const QString &picture);   // _540x625
QString SmallSymbol(const QString &shopBase, const QString &symbol);   // _90x67
QString LargeSymbol(const QString &shopBase, const QString &symbol);   // _378x283
} // namespace MediaFiles

// A picture file of the customer, read by its extension; null when it is missing or not a
// picture of a known class.
QImage LoadCustomerPicture(const QString &path);

// The files of an additional product in the customer folder's "AdditionalPictures":
// the part number + ".png", then + ".jpg" (the ".jpg" wins when both load).
QImage AdditionalProductPicture(const QString &customerFolder, const QString &partNo);
QImage AdditionalProductSymbol(const QString &customerFolder, const QString &partNo);

// The small picture of a catalogue row: the package's entry, the web's 168 x 126 file when
// the package has none; the web only while the package is not open. Null for a row
// without a picture name.
QImage SmallPicture(const TPictureSources &s, const TProductData &row);
// The small symbol: the package's "sy1" entry, else the web's 90 x 67 file.
QImage SmallSymbol(const TPictureSources &s, const TProductData &row);
// The large photo: the package's picture entry, else the web's 540 x 625 file.
QImage LargePhoto(const TPictureSources &s, const TProductData &row);
// The large symbol of a name: the package's "sym" entry of the part number, else the web's
// 378 x 283 file of the name.
QImage LargeSymbol(const TPictureSources &s, const QString &symbol, const QString &partNo);
// The thumbnail of a result row: the package's "si0" entry only (rows are drawn often).
QImage Thumbnail(const TPictureSources &s, const TProductData *row);

// Writes the picture to the file, in the format its extension names (JPEG for others).
// Empty on success, else why it was not written.
QString SavePicture(const QImage &picture, const QString &path);
