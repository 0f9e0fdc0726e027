/*
 * Reads a file or open device into memory in steps and gives up once it proves longer than the
 * limit. FileOrThrow calls File, which opens the path and leaves the reading to Device. Failures
 * travel as a Result with a reason and a message; only FileOrThrow turns them into an exception.
 */
#include "platform/BoundedRead.h"

#include "platform/Exceptions.h"

#include <QFile>
#include <QFileInfo>

namespace BoundedRead {

namespace {

constexpr qint64 kStep = 1024 * 1024;

// 67108864 gives "64 MiB", while 1500 is no whole number of MiB and gives "1500 bytes".
QString limitText(qint64 limit)
{
    constexpr qint64 mib = 1024 * 1024;
    return limit % mib == 0 ? QStringLiteral("%1 MiB").arg(limit / mib)
                            : QStringLiteral("%1 bytes").arg(limit);
}

Result failed(Failure failure, QString message)
{
    Result r;
    r.failure = failure;
    r.message = std::move(message);
    return r;
}

} // namespace

Result Device(QIODevice &device, const QString &name, qint64 limit)
{
    // A negative limit counts as 0, which only empty input passes.
    limit = qMax<qint64>(0, limit);
    QByteArray bytes;
    for (;;) {
        // One byte beyond the limit tells a file of exactly the limit from a longer one.
        const qint64 room = limit + 1 - bytes.size();
        // With a limit of 10, eleven bytes read leave no room, and the size check below reports
        // TooLarge.
        if (room <= 0)
            break;
        const qint64 want = qMin(kStep, room);
        const qsizetype before = bytes.size();
        bytes.resize(before + static_cast<qsizetype>(want));
        const qint64 got = device.read(bytes.data() + before, want);
        if (got < 0) {
            return failed(Failure::Unreadable,
                          QStringLiteral("The file \"%1\" could not be read: %2")
                              .arg(name, device.errorString()));
        }
        // A read may return less than asked for; the unused tail is cut off so that the next step
        // continues directly after the real data.
        bytes.resize(before + static_cast<qsizetype>(got));
        if (got == 0)
            break; // the end (a file or pipe blocks until there is more)
    }
    if (bytes.size() > limit) {
        return failed(Failure::TooLarge,
                      QStringLiteral("The file \"%1\" is larger than %2 and was not read.")
                          .arg(name, limitText(limit)));
    }
    Result r;
    r.bytes = std::move(bytes);
    return r;
}

Result File(const QString &path, qint64 limit)
{
    QFile file(path);
    if (QFileInfo(path).isDir())
        return failed(Failure::Unreadable,
                      QStringLiteral("Cannot open file \"%1\". It is a folder.").arg(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        // A file that exists but does not open is Unreadable, not Missing.
        return failed(file.exists() ? Failure::Unreadable : Failure::Missing,
                      QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
    }
    return Device(file, path, limit);
}

QByteArray FileOrThrow(const QString &path, qint64 limit)
{
    Result r = File(path, limit);
    if (!r.ok())
        throw EFileError(r.message);
    return std::move(r.bytes);
}

} // namespace BoundedRead
