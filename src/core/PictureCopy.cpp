/*
 * Keeps a local file up to date with the program's copy. RefreshLocalPictureCopy() checks the
 * local file's end record, compares modification times and calls CopyFileSilently() when needed.
 * That comparison works only because the copy takes over the source's time.
 */
#include "core/PictureCopy.h"

#include "platform/SafeSave.h"

#include <QFile>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path toPath(const QString &fileName)
{
    return fs::path(QFile::encodeName(fileName).toStdString());
}

} // namespace

bool PictureCopy::IsZipWithEndRecord(const QString &fileName)
{
    constexpr qint64 kEndRecordSize = 22;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() < kEndRecordSize)
        return false;
    if (!file.seek(file.size() - kEndRecordSize))
        return false;
    return file.read(kEndRecordSize).startsWith(QByteArrayView("PK\x05\x06", 4));
}

bool PictureCopy::CopyFileSilently(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // The times are taken before reading, so a source changed during the copy has a later time
    // than the copy and is copied again at the next refresh.
    struct stat sourceStat;
    if (::fstat(in.handle(), &sourceStat) != 0)
        return false;
    const QString error = SafeSave::Write(target, [&](QIODevice &device) {
        auto &out = static_cast<QFileDevice &>(device);
        QByteArray chunk;
        // An empty chunk means either the end or a read error; in.error() below tells them apart.
        while (!(chunk = in.read(1 << 20)).isEmpty()) {
            if (out.write(chunk) != chunk.size())
                return false;
        }
        // Data still buffered would be written after futimens() and change the modification time
        // again, so it is flushed first.
        if (in.error() != QFileDevice::NoError || !out.flush())
            return false;
        // The times are copied at full precision, so an unchanged source is not "later";
        // nothing is written after them.
        const timespec times[2] = {sourceStat.st_atim, sourceStat.st_mtim};
        return ::futimens(out.handle(), times) == 0;
    });
    return error.isEmpty();
}

bool PictureCopy::RefreshLocalPictureCopy(const QString &programCopy, const QString &localCopy)
{
    bool sourceExists = false;
    bool targetUsable = false;
    fs::file_time_type sourceTime;
    fs::file_time_type targetTime;
    {
        std::error_code ec;
        sourceExists = fs::is_regular_file(toPath(programCopy), ec);
        if (sourceExists)
            sourceTime = fs::last_write_time(toPath(programCopy), ec);
        // A source whose time cannot be read counts as missing.
        if (ec)
            sourceExists = false;
        targetUsable = IsZipWithEndRecord(localCopy);
        if (targetUsable) {
            targetTime = fs::last_write_time(toPath(localCopy), ec);
            // With no local time to compare, the usable local copy is kept as it is.
            if (ec)
                sourceExists = false;
        }
    }
    if (!sourceExists)
        return targetUsable;
    // Equal times are the normal state after a copy, so only a strictly later source is copied.
    if (!targetUsable || sourceTime > targetTime)
        return CopyFileSilently(programCopy, localCopy);
    return true;
}
