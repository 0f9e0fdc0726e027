#pragma once

#include "core/DataPackage.h"

#include <QByteArray>
#include <QString>

struct zip;
struct zip_source;

// Writes a data package: a ZIP archive whose members are encrypted with the traditional
// PKWARE scheme, as the packages are published. The program only reads packages; the
// sample-package tool and the tests write them with this.
class TPackageWriter
{
public:
    // Starts a new archive at the path (an existing file is replaced on commit()).
    explicit TPackageWriter(const QString &path, const QString &password = PackagePassword());
    ~TPackageWriter();
    TPackageWriter(const TPackageWriter &) = delete;
    TPackageWriter &operator=(const TPackageWriter &) = delete;

    // Adds a member (replacing one of the same name); unencrypted when encrypt is false.
    // Members carry the time of writing: libzip 1.7 derives the password check byte from
    // it, so a member time set afterwards would make the member unreadable.
    bool addMember(const QString &name, const QByteArray &bytes, bool encrypt = true);
    // Adds a member of `size` bytes that repeat the pattern, produced while the archive is
    // written (a large, highly compressible member costs no memory).
    bool addRepeatedMember(const QString &name, const QByteArray &pattern, qint64 size,
                           bool encrypt = true);
    // Writes the archive (through a temporary file, renamed into place).
    bool commit();
    const QString &errorString() const { return m_error; }

private:
    bool addSource(const QString &name, zip_source *source, bool encrypt);

    zip *m_zip = nullptr;
    QByteArray m_password;
    QString m_error;
};
