#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class TMemIniFile;

// What all customer files share: the folder's listing, the ini reading, colour texts and
// the expiry notice.
namespace CustomerFiles {

// The names (without folder) of the folder's entries that match the mask ("*" and "?",
// without regard to case), in the order a Windows listing gives them: names compared without
// case. A sub-folder is listed only when it comes first (it then is no file to read).
QStringList ListDataFolderFiles(const QString &folder, const QString &mask);

// The path of a file of the folder, its name matched without regard to case; empty when no
// such file exists.
QString FindFile(const QString &folder, const QString &name);

// A path as a customer file writes it ("%exedir%\\Pictures\\4711.png", "Pictures\\4711.png"):
// "%exedir%" expanded to the program folder, backslashes taken as separators, a relative path
// taken in the customer folder, and each part matched without regard to case when it does
// not exist as written. A web address comes back unchanged.
QString ResolvePath(const QString &path, const QString &programFolder,
                    const QString &customerFolder);

// The file read as an ini file (encoding by byte-order mark, else the 8-bit code page).
// Raises EFileError, naming the file, for a file that cannot be read or is larger than the
// reading limit of outside input (BoundedRead).
// linesOnlySection: a long list section read only as lines (TMemIniFile::SetText).
TMemIniFile ReadIni(const QString &path, const QString &linesOnlySection = QString());
// The text ReadIni reads the file as, for a reader that goes through it itself
// (TMemIniFile::SetTextApart); empty for a missing file. Raises EFileError as ReadIni does.
QString ReadText(const QString &path);

// A colour text as the class library writes it: a colour name ("clBlack", system colours
// included), "$00BBGGRR" or a decimal number. A text that is none of these gives the
// default and a line for the problems list naming the file and the key.
std::uint32_t ReadColor(const TMemIniFile &ini, const QString &section, const QString &key,
                        std::uint32_t def, const QString &fileName, QStringList &problems);

// The expiry notice of a customer file.
struct TExpiryNotice
{
    QString Title;
    QString Text;
};
// Nothing for an empty date text or while today is not later than the date ("dd-mm-yyyy");
// else the notice: the message (the file name + " is expired" when empty), an empty line and
// the folder + file name. Raises EConvertError for a date text that is no date.
std::optional<TExpiryNotice> CheckExpirationDate(const QString &fileName, const QString &dateText,
                                                 const QString &message, const QString &title,
                                                 const QString &folder, const QDate &today);
// The three expiry keys of section Settings, checked as above.
std::optional<TExpiryNotice> CheckExpiration(const TMemIniFile &ini, const QString &fileName,
                                             const QString &folder, const QDate &today);

} // namespace CustomerFiles
