/*
 * Finds customer files without regard to case, reads them as ini files or plain text, and turns
 * their colour, path and expiry entries into values the program can use. Nothing is kept between
 * calls: folders, ini objects and today's date come in as parameters. CheckExpiration takes its
 * texts from the ini and leaves the decision to CheckExpirationDate. Unreadable files and bad
 * dates raise exceptions, while a bad colour text only adds a line to the caller's problems list.
 */
#include "productinfo/CustomerFiles.h"

#include "core/TextHelpers.h"
#include "partslist/ColorText.h"
#include "platform/BoundedRead.h"
#include "platform/Exceptions.h"
#include "platform/IniFile.h"
#include "platform/PathCase.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace CustomerFiles {

QStringList ListDataFolderFiles(const QString &folder, const QString &mask)
{
    // The converted mask is anchored at both ends, so it must cover the whole name:
    // "ProductFilter*.txt" does not match "MyProductFilter1.txt".
    const QRegularExpression pattern(QRegularExpression::wildcardToRegularExpression(mask),
                                     QRegularExpression::CaseInsensitiveOption);
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDir::Unsorted);
    struct Entry
    {
        QString name;
        QString key;
        bool folder;
    };
    std::vector<Entry> matches;
    for (const QFileInfo &e : entries) {
        if (pattern.match(e.fileName()).hasMatch())
            matches.push_back({e.fileName(), e.fileName().toUpper(), e.isDir()});
    }
    // Names that differ only in case can stand side by side on a case-sensitive file system. They
    // share a key, so the name itself decides: "A.txt" comes before "a.txt". Without this second
    // comparison their order could change from run to run.
    std::sort(matches.begin(), matches.end(), [](const Entry &a, const Entry &b) {
        const int c = QString::compare(a.key, b.key, Qt::CaseSensitive);
        return c != 0 ? c < 0 : QString::compare(a.name, b.name, Qt::CaseSensitive) < 0;
    });
    QStringList names;
    // With folder A, file B and folder C the result is A and B. Callers that open the first name
    // must therefore test that it is a file.
    for (size_t i = 0; i < matches.size(); ++i) {
        if (i == 0 || !matches[i].folder)
            names.append(matches[i].name);
    }
    return names;
}

QString FindFile(const QString &folder, const QString &name)
{
    if (name.isEmpty())
        return QString();
    // The resolved path may still name a folder or nothing at all; the isFile test turns both into
    // an empty result.
    const QString path = PathCase::Resolve(folder, name);
    return QFileInfo(path).isFile() ? path : QString();
}

QString ResolvePath(const QString &path, const QString &programFolder,
                    const QString &customerFolder)
{
    if (path.isEmpty() || path.contains(QStringLiteral("://")))
        return path;
    QString exeDir = programFolder;
    // Trailing slashes go, so that "%exedir%\Pictures" gets one separator after the folder, not
    // two.
    while (exeDir.endsWith(u'/'))
        exeDir.chop(1);
    // Expansion and separators come before the test for a relative path: "%exedir%\a.png" would
    // otherwise count as relative and land in the customer folder.
    const QString expanded =
        PathCase::FromWindowsSeparators(TextHelpers::ExpandExeDir(path, exeDir));
    return QDir::isRelativePath(expanded) ? PathCase::Resolve(customerFolder, expanded)
                                          : PathCase::Resolve(QString(), expanded);
}

TMemIniFile ReadIni(const QString &path, const QString &linesOnlySection)
{
    // Loading records a failure in the object instead of raising it, so it is asked for here
    // before the ini is handed out.
    TMemIniFile ini(path, linesOnlySection);
    if (!ini.LoadError().isEmpty())
        throw EFileError(ini.LoadError());
    return ini;
}

QString ReadText(const QString &path)
{
    // Tested first, because a missing file is no error here, while one that exists but cannot be
    // read is.
    if (!QFile::exists(path))
        return QString();
    const BoundedRead::Result read = BoundedRead::File(path);
    if (!read.ok())
        throw EFileError(read.message);
    return TextCodec::decode(read.bytes);
}

std::uint32_t ReadColor(const TMemIniFile &ini, const QString &section, const QString &key,
                        std::uint32_t def, const QString &fileName, QStringList &problems)
{
    // A missing key gives the default silently; only a text that is present and unreadable is
    // reported.
    if (!ini.ValueExists(section, key))
        return def;
    const QString text = ini.ReadString(section, key, QString());
    if (const std::optional<std::uint32_t> c = ColorText::FromText(text.trimmed()))
        return *c;
    problems.append(
        QStringLiteral("%1: [%2] %3=%4 is no colour").arg(fileName, section, key, text));
    return def;
}

std::optional<TExpiryNotice> CheckExpirationDate(const QString &fileName, const QString &dateText,
                                                 const QString &message, const QString &title,
                                                 const QString &folder, const QDate &today)
{
    if (dateText.isEmpty())
        return std::nullopt;
    const QStringList parts = dateText.trimmed().split(u'-');
    QDate date;
    if (parts.size() == 3) {
        bool okD = false, okM = false, okY = false;
        const int d = parts[0].toInt(&okD);
        const int m = parts[1].toInt(&okM);
        int y = parts[2].toInt(&okY);
        // A year of one or two digits belongs to this century: "31-12-25" means 2025.
        if (okY && parts[2].size() <= 2)
            y += 2000;
        if (okD && okM && okY)
            date = QDate(y, m, d);
    }
    // A wrong number of parts, a part that is no number and an impossible day such as 31-02-2025
    // all leave the date invalid and end here.
    if (!date.isValid())
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(dateText));
    // The date is the last valid day: with 31-12-2025 the notice first appears on 01-01-2026.
    if (today <= date)
        return std::nullopt;
    QString folderText = folder;
    // An empty folder gets no slash, which would make the name look like a path from the root.
    if (!folderText.isEmpty() && !folderText.endsWith(u'/'))
        folderText += u'/';
    TExpiryNotice notice;
    notice.Title = title;
    notice.Text = (message.isEmpty() ? fileName + QStringLiteral(" is expired") : message) +
                  QStringLiteral("\n\n") + folderText + fileName;
    return notice;
}

std::optional<TExpiryNotice> CheckExpiration(const TMemIniFile &ini, const QString &fileName,
                                             const QString &folder, const QDate &today)
{
    const QString settings = QStringLiteral("Settings");
    return CheckExpirationDate(
        fileName, ini.ReadString(settings, QStringLiteral("ExpirationDate"), QString()),
        ini.ReadString(settings, QStringLiteral("ExpirationMessage"), QString()),
        ini.ReadString(settings, QStringLiteral("ExpirationTitle"), QStringLiteral("Information")),
        folder, today);
}

} // namespace CustomerFiles
