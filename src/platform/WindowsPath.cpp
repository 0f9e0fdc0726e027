/*
 * Finds files whose paths were written with backslashes or in another case. Resolve first tries
 * the converted path as a whole, and only if that fails walks down from the top, letting FindEntry
 * match one part in the folder resolved so far.
 */
#include "platform/WindowsPath.h"

#include <QDir>
#include <QFileInfo>

QString WindowsPath::FindEntry(const QString &folder, const QString &name)
{
    if (name.isEmpty())
        return QString();
    const QDir dir(folder);
    if (QFileInfo::exists(dir.filePath(name)))
        return name;
    // The fixed sort order makes the choice repeatable when several entries differ only in case.
    // Hidden and system entries are included so that they can match too.
    const QStringList entries = dir.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return QString();
}

QString WindowsPath::Resolve(const QString &path, const QString &baseFolder)
{
    if (path.isEmpty() || path.contains(QStringLiteral("://")))
        return path;
    QString p = path;
    p.replace(u'\\', u'/');
    if (QDir::isRelativePath(p))
        p = QDir(baseFolder).filePath(p);
    p = QDir::cleanPath(p);
    // Spares the listing of every folder on the way when the path is right as written.
    if (QFileInfo::exists(p))
        return p;

    const QStringList parts = p.split(u'/');
    // "/data/Pics" splits into "", "data" and "Pics"; the empty first part stands for the root.
    // Any other first part is taken as written, without matching.
    QString resolved = parts.first().isEmpty() ? QStringLiteral("/") : parts.first();
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString &part = parts[i];
        if (part.isEmpty())
            continue;
        const QString entry = FindEntry(resolved, part);
        if (entry.isEmpty()) {
            // Nothing further can exist below a part that is not there.
            for (qsizetype j = i; j < parts.size(); ++j)
                resolved = QDir(resolved).filePath(parts[j]);
            return resolved;
        }
        resolved = QDir(resolved).filePath(entry);
    }
    return resolved;
}
