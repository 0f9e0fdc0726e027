/*
 * Reads a table file whole from the folder fixed at build time, ignoring case in its name, and
 * throws when it is missing or cannot be opened.
 */
#include "support/CatalogueFiles.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

QByteArray CatalogueFileBytes(const QString &name)
{
    const QDir dir(QStringLiteral(PARDEX_CATALOGUE_FILES_DIR));
    for (const QString &file : dir.entryList(QDir::Files)) {
        if (file.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        QFile f(dir.filePath(file));
        if (!f.open(QIODevice::ReadOnly))
            break;
        return f.readAll();
    }
    throw std::runtime_error("no catalogue table file " + name.toStdString());
}
