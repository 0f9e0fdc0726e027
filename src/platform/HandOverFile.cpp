#include "platform/HandOverFile.h"

#include "platform/SafeSave.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

namespace HandOverFile {

QString Write(const QString &folder, const QByteArray &data, QString &error)
{
    // The unique name is taken first; the content then replaces the empty file whole.
    QTemporaryFile name(QDir(folder).filePath(QStringLiteral("tmpXXXXXX.tmp")));
    name.setAutoRemove(false);
    if (!name.open()) {
        error = name.errorString();
        return QString();
    }
    const QString path = name.fileName();
    name.close();
    error = SafeSave::Write(path, data, SafeSave::Privacy::Private);
    if (!error.isEmpty()) {
        QFile::remove(path);
        return QString();
    }
    return path;
}

} // namespace HandOverFile
