/*
 * Compares the local copy of a data package with the date that the server's folder listing gives
 * for it, and can fetch a new picture package over the old one. OfflinePackageCheckFor fills a
 * TOfflinePackageCheck, to which the caller adds its texts and formats. CheckOfflinePackage then
 * reads the listing through LoadWebPageToMemo and FindListingDate and turns the two dates into one
 * outcome. No state is kept between calls, so everything travels in the structs.
 * DownloadPicturePackage stands apart from that path and reports by an error text.
 */
#include "productinfo/OfflinePackageCheck.h"

#include "core/DataPackage.h"
#include "core/DataPackages.h"
#include "core/LocalTools.h"
#include "core/PackageNames.h"
#include "core/PictureCopy.h"
#include "platform/HashedStringList.h"
#include "platform/SafeSave.h"
#include "services/HttpClient.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <cstdio>

namespace {

// Passed to the HTTP client as the answer limit; LoadWebPageToMemo turns the resulting TooLarge
// exception into an empty listing.
constexpr qint64 kMaxListingBytes = 1024 * 1024;
// The LL suffix makes the product 64-bit: 8 * 1024^3 is 8,589,934,592, which does not fit a 32-bit
// int.
constexpr qint64 kMaxPicturePackageBytes = 8LL * 1024 * 1024 * 1024;
const QString kRule = QString(46, u'-');
const QString kCrLf = QStringLiteral("\r\n");

// Calling an empty std::function would throw std::bad_function_call, so a check without
// ProgramText gets empty texts instead.
QString text(const TOfflinePackageCheck &check, int number)
{
    return check.ProgramText ? check.ProgramText(number) : QString();
}

QString date(const TOfflinePackageCheck &check, const QDate &d)
{
    return check.FormatDate ? check.FormatDate(d) : QLocale().toString(d, QLocale::ShortFormat);
}

// One number of a date: its digits (at most four) from pos on.
bool readNumber(QStringView s, qsizetype &pos, int &value, int &digits)
{
    value = 0;
    digits = 0;
    // isDigit() also accepts digits of other scripts, for which subtracting u'0' would give
    // nonsense; the test against 128 keeps ASCII only. A fifth digit is left at pos, so the caller
    // meets it where it expects "/" or the end and rejects the date.
    while (pos < s.size() && s[pos].isDigit() && s[pos].unicode() < 128 && digits < 4) {
        value = value * 10 + (s[pos].unicode() - u'0');
        ++digits;
        ++pos;
    }
    return digits > 0;
}

} // namespace

QString OfflinePackageFolder(TOfflinePackage package)
{
    switch (package) {
    case TOfflinePackage::Pictures:
        return QStringLiteral("/Public/DEREVEDOR/SOFTWARE_SERVICE/Pardex/PIC/");
    case TOfflinePackage::Datasheets:
        return QStringLiteral("/Public/DEREVEDOR/SOFTWARE_SERVICE/Pardex/DAT/");
    case TOfflinePackage::Catalog:
        return QStringLiteral("/Public/DEREVEDOR/SOFTWARE_SERVICE/Pardex/CAT/");
    case TOfflinePackage::Configurator:
        return QStringLiteral("/Public/DEREVEDOR/SOFTWARE_SERVICE/Pardex/");
    case TOfflinePackage::OpInstr:
        return QStringLiteral("/Public/DEREVEDOR/SOFTWARE_SERVICE/Pardex/OperatingInstructions/");
    }
    return {};
}

QString OfflinePackageFileName(TOfflinePackage package, const QString &languageCode)
{
    switch (package) {
    case TOfflinePackage::Pictures:
        return QString::fromLatin1(PackageNames::kPictures);
    case TOfflinePackage::Datasheets:
        return PackageNames::DatasheetPackageName(languageCode);
    case TOfflinePackage::Catalog:
        return PackageNames::CatalogPackageName(languageCode);
    case TOfflinePackage::Configurator:
        return QStringLiteral("Configurator.zip");
    case TOfflinePackage::OpInstr:
        return QString::fromLatin1(PackageNames::kOperatingInstructions);
    }
    return {};
}

QStringList ListingLines(const QString &page)
{
    static const QRegularExpression br(QStringLiteral("<br>"),
                                       QRegularExpression::CaseInsensitiveOption);
    QString text = page;
    // The tags become line breaks before the text is split, so a listing sent as one long HTML
    // line still yields one entry per file.
    text.replace(br, kCrLf);
    return SplitTextLines(text);
}

// Reads strictly from left to right with one shared position: "7/1/2025" gives month 7, day 1,
// year 2025. Each step checks the end of the text before it looks at the separator, so a cut-off
// text such as "7/1" returns a null date.
QDate ReadListingDate(QStringView text)
{
    const QStringView s = text.trimmed();
    qsizetype pos = 0;
    int month = 0, day = 0, year = 0, digits = 0, yearDigits = 0;
    if (!readNumber(s, pos, month, digits) || pos >= s.size() || s[pos] != u'/')
        return {};
    ++pos;
    if (!readNumber(s, pos, day, digits) || pos >= s.size() || s[pos] != u'/')
        return {};
    ++pos;
    // The year must end the text; trailing characters make it no date.
    if (!readNumber(s, pos, year, yearDigits) || pos != s.size())
        return {};
    // The number of digits decides, not the value, so "0025" is taken as the year 25 and not moved
    // into a century.
    if (yearDigits <= 2) {
        // The class library's two-digit years: within the 50 years before this one and on.
        const int current = QDate::currentDate().year();
        year += current / 100 * 100;
        if (year < current - 50)
            year += 100;
    }
    // Ranges are left to QDate: "2/30/2025" parses as three numbers but comes back as a null date.
    const QDate d(year, month, day);
    return d.isValid() ? d : QDate();
}

QDate FindListingDate(const QStringList &lines, const QString &fileName)
{
    for (const QString &line : lines) {
        // The first line with the name decides, even when its start is no date; later lines are
        // not tried. The comparison is case-sensitive. Ten characters just hold "12/15/2025", and
        // of "6/15/2025 " the blank is trimmed off.
        if (line.contains(fileName))
            return ReadListingDate(QStringView(line).left(10));
    }
    return {};
}

TListingPage LoadWebPageToMemo(const QString &url, const QString &userAgent)
{
    TListingPage page;
    HttpRequest request;
    request.method = "GET";
    request.url = url;
    request.headers.append({"User-Agent", userAgent.toUtf8()});
    request.maxAnswerBytes = kMaxListingBytes;
    try {
        // An HTTP error status comes back as a response and becomes a message, while a failed
        // transport arrives as an exception; apart from TooLarge it is passed on to the caller.
        const HttpResponse response = HttpClient::send(request);
        if (response.isOk())
            page.Lines = ListingLines(response.text());
        else
            page.CannotAccessMessage = QStringLiteral("Cannot access page: ") + url + u' ' +
                                       QString::number(response.status);
    } catch (const EHttpTransportException &e) {
        // A page too large to be a folder listing is none.
        if (e.kind() != EHttpTransportException::Kind::TooLarge)
            throw;
    }
    // After a too large answer both members are still empty, so CheckOfflinePackage finds no date
    // and answers UnableToCheck without a first message.
    return page;
}

TOfflinePackageAnswer CheckOfflinePackage(const TOfflinePackageCheck &check)
{
    TOfflinePackageAnswer answer;
    // Only the local path in the Newer text uses this name: "Configurator.zip" becomes
    // "Configurator". The listing search and the online path keep the full file name.
    const QString localName =
        check.StripExtension ? QFileInfo(check.FileName).completeBaseName() : check.FileName;
    const QString online = check.FolderUrl + check.FileName;
    // Called for NotPresent and Newer only; in the other outcomes both links stay empty. The
    // tracking query goes into the browser's link and not into the listing request below.
    auto openBoth = [&] {
        answer.BrowserLink = check.FolderUrl + check.TrackingQuery;
        answer.ExplorerFolder = check.ProgramFolder;
    };

    // Decided before any network access, so a missing package is reported even when the server
    // cannot be reached.
    if (!check.Present) {
        answer.Result = TOfflinePackageAnswer::Outcome::NotPresent;
        answer.Title = check.FileName + u' ' + text(check, 267);
        // join() puts CR LF between the entries only; the empty last entry makes the text end with
        // a line break after the rule.
        answer.Text = QStringList{text(check, 267),
                                  kRule,
                                  online,
                                  kRule,
                                  text(check, 268),
                                  kRule,
                                  check.ProgramFolder + check.FileName,
                                  kRule,
                                  QString()}
                          .join(kCrLf);
        openBoth();
        return answer;
    }

    const TListingPage page = LoadWebPageToMemo(check.FolderUrl, check.UserAgent);
    if (!page.CannotAccessMessage.isEmpty())
        answer.FirstMessages << page.CannotAccessMessage;
    // A refused page, an oversized one, a missing file name and an unreadable date all end here as
    // a null date and share the UnableToCheck answer.
    answer.OnlineDate = FindListingDate(page.Lines, check.FileName);
    if (!answer.OnlineDate.isValid()) {
        answer.Result = TOfflinePackageAnswer::Outcome::UnableToCheck;
        answer.Title = QStringLiteral("Error");
        answer.MessageIcon = TOfflinePackageAnswer::Icon::Warning;
        answer.Text =
            QStringLiteral("Sorry, unable to check for new version online: ") + kCrLf + online;
        return answer;
    }
    // Whole days are compared and equal dates count as up to date: local 1 July 2025 against
    // "7/1/2025" is UpToDate, against "7/2/2025" Newer. A null local date sorts before valid ones
    // and so leads to Newer.
    if (answer.OnlineDate <= check.LocalDate) {
        answer.Result = TOfflinePackageAnswer::Outcome::UpToDate;
        answer.Title = text(check, 41);
        answer.Text = check.FileName + kCrLf + kCrLf + text(check, 41);
        return answer;
    }
    answer.Result = TOfflinePackageAnswer::Outcome::Newer;
    answer.Title = check.FileName + u' ' + text(check, 264);
    answer.Text =
        QStringList{text(check, 126),
                    kRule,
                    text(check, 265) + QStringLiteral(": ") + date(check, check.LocalDate),
                    check.ProgramFolder + localName,
                    kRule,
                    text(check, 266) + QStringLiteral(": ") + date(check, answer.OnlineDate),
                    online}
            .join(kCrLf);
    openBoth();
    return answer;
}

TOfflinePackageCheck OfflinePackageCheckFor(TOfflinePackage package, const TDataPackages &packages,
                                            const QString &downloadServer,
                                            const QString &programFolder,
                                            const QString &languageCode,
                                            bool offlineConfiguratorVisible)
{
    TOfflinePackageCheck check;
    // Plain concatenation: the folder begins with "/", so the server must come without a trailing
    // one.
    check.FolderUrl = downloadServer + OfflinePackageFolder(package);
    check.FileName = OfflinePackageFileName(package, languageCode);
    check.ProgramFolder = programFolder;
    switch (package) {
    case TOfflinePackage::Pictures:
        check.Present = packages.Pictures.available();
        check.LocalDate = packages.Pictures.date().date();
        break;
    case TOfflinePackage::Datasheets:
        // Presence comes from the file of this language on disk, the date from the package object
        // in `packages`; these are two separate sources. The catalogue case works the same way.
        check.Present =
            QFileInfo::exists(PackageNames::FindInFolder(programFolder, check.FileName));
        check.LocalDate = packages.Datasheets.date().date();
        break;
    case TOfflinePackage::Catalog:
        check.Present =
            QFileInfo::exists(PackageNames::FindInFolder(programFolder, check.FileName));
        check.LocalDate = packages.Catalog.date().date();
        break;
    case TOfflinePackage::Configurator:
        check.StripExtension = true;
        check.Present = offlineConfiguratorVisible;
        check.LocalDate = LocalTools::DetectOfflineConfigurator(programFolder).Date;
        // Without a detected date this one stands in, so a listing dated 1 July 2025 or earlier
        // counts as up to date.
        if (!check.LocalDate.isValid())
            check.LocalDate = QDate(2025, 7, 1);
        break;
    case TOfflinePackage::OpInstr:
        check.Present = packages.OpInstr.available();
        check.LocalDate = packages.OpInstr.date().date();
        break;
    }
    return check;
}

QString DownloadPicturePackage(const QString &url, const QString &localFolder,
                               const TDownloadOptions &options)
{
    QString folder = localFolder;
    if (!folder.endsWith(u'/'))
        folder += u'/';
    // A folder that cannot be made ends the call before anything is requested from the server.
    if (const QString error = SafeSave::MakeFolder(folder); !error.isEmpty())
        return error;
    const QString target = folder + QString::fromLatin1(PackageNames::kPictures);
    // Staged in the target's own folder, so the final rename stays within one file system and the
    // old package remains usable during the download.
    const QString staged = target + QStringLiteral(".download");

    TDownloadOptions streamed = options;
    // Raises a lower limit of the caller but keeps a higher one: 1 GiB becomes 8 GiB, 10 GiB
    // stays.
    if (streamed.MaxBytes < kMaxPicturePackageBytes)
        streamed.MaxBytes = kMaxPicturePackageBytes;
    const TDownloadResult download = DownloadFile(url, staged, streamed);
    if (!download.Ok)
        return download.Error;
    TDataPackage archive;
    // A ZIP archive has its end record at the end of the file, so a truncated download fails the
    // first test and is not opened at all.
    const bool isZip = PictureCopy::IsZipWithEndRecord(staged) && archive.open(staged);
    // Closed before the staged file is removed or renamed, so that the archive no longer holds it
    // open.
    archive.close();
    if (!isZip) {
        QFile::remove(staged);
        return QStringLiteral("download failed: the file is no picture package");
    }
    // std::rename replaces an existing target in one step on POSIX systems, whereas QFile::rename
    // refuses when the target exists.
    if (std::rename(QFile::encodeName(staged).constData(), QFile::encodeName(target).constData()) !=
        0) {
        QFile::remove(staged);
        return QStringLiteral("Cannot replace ") + target;
    }
    return {};
}
