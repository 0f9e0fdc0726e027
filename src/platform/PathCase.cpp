/*
 * Finds the entry a Windows-style path means by walking it one component at a time: the spelling
 * as given is tried first, and the folder is listed only when that fails. After the first
 * component without a match the disk is not asked again. The two existence tests run the same walk
 * and then ask for the kind of entry found.
 */
#include "platform/PathCase.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString joined(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return name;
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

} // namespace

QString PathCase::FromWindowsSeparators(const QString &path)
{
    QString p = path;
    p.replace(u'\\', u'/');
    return p;
}

QString PathCase::Resolve(const QString &base, const QString &relative)
{
    const QStringList parts = FromWindowsSeparators(relative).split(u'/', Qt::SkipEmptyParts);
    QString start = FromWindowsSeparators(base);
    // The split below drops a leading slash, so it is put back here, but only without a base:
    // "\a\b" gives "/a/b", while with the base "/data" it gives "/data/a/b".
    if (start.isEmpty() && FromWindowsSeparators(relative).startsWith(u'/'))
        start = QStringLiteral("/");
    QString path = start;
    bool found = true;
    for (const QString &part : parts) {
        const QString exact = joined(path, part);
        if (!found || QFileInfo::exists(exact)) {
            path = exact;
            continue;
        }
        const QStringList entries =
            QDir(path.isEmpty() ? QStringLiteral(".") : path)
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        QString match;
        // When two entries differ only in case and neither is the exact name, the first one listed
        // is taken.
        for (const QString &entry : entries) {
            if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                match = entry;
                break;
            }
        }
        found = !match.isEmpty();
        path = joined(path, found ? match : part);
    }
    if (!found) {
        // Not there: the path as written.
        QString written = start;
        for (const QString &part : parts)
            written = joined(written, part);
        return written;
    }
    return path;
}

bool PathCase::FileExists(const QString &base, const QString &relative)
{
    return QFileInfo(Resolve(base, relative)).isFile();
}

bool PathCase::FolderExists(const QString &base, const QString &relative)
{
    return QFileInfo(Resolve(base, relative)).isDir();
}
