#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// The one way the program reads a whole file that comes from outside it (customer files,
// list files, settings files, the version files of local tools): never more than a limit.
// The limit is checked on the bytes actually read, so a pipe, a device or a file that grows
// while it is read stops there too (their reported size may be 0).
//
//     const BoundedRead::Result r = BoundedRead::File(path);
//     if (!r.ok())
//         report(r.message); // names the file
//
// File() reads in steps, so no more than the limit plus one step is ever held.
namespace BoundedRead {

// Files of outside input, like the members of a data package.
constexpr qint64 kOutsideInputLimit = 64 * 1024 * 1024;

enum class Failure { None, Missing, TooLarge, Unreadable };

struct Result
{
    QByteArray bytes; // empty unless ok()
    Failure failure = Failure::None;
    QString message; // names the file; empty when ok()

    bool ok() const { return failure == Failure::None; }
};

// The whole file, or why not: missing, more than `limit` bytes, or not readable.
Result File(const QString &path, qint64 limit = kOutsideInputLimit);

// What is left of an open device, under the same limit; `name` names it in the message.
Result Device(QIODevice &device, const QString &name, qint64 limit = kOutsideInputLimit);

// As File, raising EFileError with the message.
QByteArray FileOrThrow(const QString &path, qint64 limit = kOutsideInputLimit);

} // namespace BoundedRead
