/*
 * Saves files by filling a QSaveFile, whose temporary file takes the target's place only at
 * commit, so the earlier returns leave the old file alone. The streaming Write does the work: it
 * makes the folder, opens, sets the rights, runs the writer, checks for errors and commits, in
 * that order. The other forms of writing go through it, and errors travel as texts, empty for
 * success, until WriteOrThrow raises them.
 */
#include "platform/SafeSave.h"

#include "platform/Exceptions.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace SafeSave {

namespace {

constexpr QFileDevice::Permissions kPrivateFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kPrivateFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

} // namespace

QString MakeFolder(const QString &folder, Privacy privacy)
{
    if (QFileInfo(folder).isDir())
        return {};
    // Every level made here gets the rights, not only the last one.
    QStringList missing;
    // Climbs from the wanted folder to the first one that exists, putting each at the front, so
    // that parents are made first: with /a present, /a/b/c gives /a/b, then /a/b/c.
    for (QString f = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()); !QFileInfo::exists(f);
         f = QFileInfo(f).path()) {
        missing.prepend(f);
        if (QFileInfo(f).path() == f)
            break;
    }
    for (const QString &f : missing) {
        // A failed mkdir is accepted when the folder is there after all, as when another process
        // made it in between.
        if (!QDir().mkdir(f) && !QFileInfo(f).isDir())
            return QStringLiteral("Cannot create the folder %1").arg(f);
        if (privacy == Privacy::Private && !QFile::setPermissions(f, kPrivateFolder))
            return QStringLiteral("Cannot make the folder %1 private").arg(f);
    }
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("Cannot create the folder %1").arg(folder);
    return {};
}

QString Write(const QString &path, const std::function<bool(QIODevice &)> &writer, Privacy privacy)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (QString error = MakeFolder(folder, privacy); !error.isEmpty())
        return error;

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("Cannot create %1: %2").arg(path, file.errorString());
    // The temporary file is private from the start, so the content is never readable by
    // others, not even for a moment.
    if (privacy == Privacy::Private && !file.setPermissions(kPrivateFile)) {
        file.cancelWriting();
        return QStringLiteral("Cannot make %1 private: %2").arg(path, file.errorString());
    }
    bool complete = false;
    try {
        complete = writer(file);
    } catch (...) {
        file.cancelWriting();
        throw;
    }
    if (!complete) {
        // Read before cancelWriting, which sets an error of its own on the file.
        const QString reason = file.error() != QFileDevice::NoError
                                   ? file.errorString()
                                   : QStringLiteral("the content could not be written");
        file.cancelWriting();
        return QStringLiteral("Cannot write %1: %2").arg(path, reason);
    }
    if (file.error() != QFileDevice::NoError || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return QStringLiteral("Cannot write %1: %2").arg(path, reason);
    }
    if (!file.commit())
        return QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
    return {};
}

QString Write(const QString &path, const QByteArray &data, Privacy privacy)
{
    // A short or failed write gives another count than the size; empty data gives 0 and so saves
    // an empty file.
    return Write(
        path, [&](QIODevice &device) { return device.write(data) == data.size(); }, privacy);
}

void WriteOrThrow(const QString &path, const QByteArray &data, Privacy privacy)
{
    if (QString error = Write(path, data, privacy); !error.isEmpty())
        throw EFileError(error);
}

// An exception from the writer itself passes through unchanged, not as EFileError.
void WriteOrThrow(const QString &path, const std::function<bool(QIODevice &)> &writer,
                  Privacy privacy)
{
    if (QString error = Write(path, writer, privacy); !error.isEmpty())
        throw EFileError(error);
}

} // namespace SafeSave
