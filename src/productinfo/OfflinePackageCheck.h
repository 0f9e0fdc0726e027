#pragma once

#include "services/Download.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

struct TDataPackages;

// The check of a local data package against its folder listing on the maker's download
// server, and the download of a new picture package.

enum class TOfflinePackage { Pictures, Datasheets, Catalog, Configurator, OpInstr };

// The package's folder on the download server ("/Public/.../PIC/") and its file name
// ("Datasheets." + language code + ".DAT" for the data sheets of the language).
QString OfflinePackageFolder(TOfflinePackage package);
QString OfflinePackageFileName(TOfflinePackage package, const QString &languageCode);
// The server path of the picture package that ButtonGetLocalPIC downloads.
inline const char *const kPicturePackageDownloadPath =
    "/Public/DEREVEDOR/SOFTWARE_SERVICE/Pardex/Pictures.PIC";

// The listing page's lines: every "<br>" (any case) is a line break.
QStringList ListingLines(const QString &page);
// A date written "M/D/YYYY" (blanks around it allowed; one- or two-digit years in the
// century window of the next 50 years); null when the text is no such date.
QDate ReadListingDate(QStringView text);
// The date at the start (the first 10 characters) of the first line that contains the file
// name; null when there is none or it is no date.
QDate FindListingDate(const QStringList &lines, const QString &fileName);

// The listing of a folder. A status other than 200 gives no lines and the message "Cannot
// access page: " + URL + " " + status; an answer over 1 MiB gives no lines. A failed
// connection raises EHttpTransportException (the application's handler shows it).
struct TListingPage
{
    QStringList Lines;
    QString CannotAccessMessage;
};
TListingPage LoadWebPageToMemo(const QString &url, const QString &userAgent);

// One check as the main window asks for it.
struct TOfflinePackageCheck
{
    QString FolderUrl; // download server + the package's folder
    QString FileName;
    bool StripExtension = false; // only the offline configurator's "Configurator.zip"
    bool Present = false;
    QDate LocalDate;
    QString ProgramFolder; // with a trailing separator
    QString TrackingQuery; // appended to the folder URL that the browser opens
    QString UserAgent;
    std::function<QString(int)> ProgramText;
    // Dates in the user's short date format.
    std::function<QString(const QDate &)> FormatDate;
};

struct TOfflinePackageAnswer
{
    enum class Outcome { NotPresent, UnableToCheck, UpToDate, Newer };
    enum class Icon { Warning, Information };
    Outcome Result = Outcome::UnableToCheck;
    QStringList FirstMessages; // shown before the answer ("Cannot access page: ...")
    QString Title;
    QString Text;
    Icon MessageIcon = Icon::Information;
    // NotPresent and Newer: the browser opens the folder, the file manager the program folder.
    QString BrowserLink;
    QString ExplorerFolder;
    QDate OnlineDate;
};

// Fetches the listing when the package is present and says what the user is told.
// Raises EHttpTransportException when the server cannot be reached at all.
TOfflinePackageAnswer CheckOfflinePackage(const TOfflinePackageCheck &check);

// Folder URL, file name, presence and local date of one package as the main window holds it
// (the data-sheet and catalogue packages of the language present when their file is in the
// program folder; the configurator when its button is visible, dated by its Version.txt or
// 1 July 2025). The texts, date format and tracking query are the caller's.
TOfflinePackageCheck OfflinePackageCheckFor(TOfflinePackage package, const TDataPackages &packages,
                                            const QString &downloadServer,
                                            const QString &programFolder,
                                            const QString &languageCode,
                                            bool offlineConfiguratorVisible);

// The picture package downloaded into the local data folder: streamed to a file beside
// "Pictures.PIC" that replaces it only after a complete 200 answer of a ZIP archive with its
// end record; otherwise nothing of the download stays and the old package is untouched.
// Returns the error, empty on success.
QString DownloadPicturePackage(const QString &url, const QString &localFolder,
                               const TDownloadOptions &options = {});
