#pragma once

#include "platform/Exceptions.h"
#include "platform/HashedStringList.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

struct zip;

// A member that cannot be read (wrong password, damaged data), a member name that would
// leave its folder, or a file that cannot be written.
class EPackageError : public Exception
{
public:
    using Exception::Exception;
};

// The password of the data packages: one deployment setting for all of them, read anew
// at each call. Never logged or shown.
QString PackagePassword();
// The placeholder that the setting falls back to (the sample packages use it).
extern const char *const kPackagePasswordPlaceholder;

// One data package: a ZIP archive opened read-only whose members are decrypted with the
// traditional PKWARE scheme. The file stays open until close(), so a package that is
// replaced on disk keeps serving the old contents.
class TDataPackage
{
public:
    TDataPackage() = default;
    ~TDataPackage();
    TDataPackage(const TDataPackage &) = delete;
    TDataPackage &operator=(const TDataPackage &) = delete;
    TDataPackage(TDataPackage &&other) noexcept;
    TDataPackage &operator=(TDataPackage &&other) noexcept;

    // Reads the archive's directory and sets the password. False (and closed) when the
    // file is missing or is no readable ZIP archive; errorString() says why.
    bool open(const QString &path, const QString &password = PackagePassword());
    void close();
    bool isOpen() const { return m_zip != nullptr; }
    const QString &path() const { return m_path; }
    const QString &errorString() const { return m_error; }

    // Member index by name (letter case ignored), or -1.
    std::int64_t FindEntry(const QString &name) const;
    bool hasMember(const QString &name) const { return FindEntry(name) >= 0; }
    QStringList memberNames() const;

    // The member's bytes; raises EPackageError when it is missing or cannot be read.
    QByteArray readMember(const QString &name) const;
    // The member's lines, decoded by byte-order mark (else Windows-1252).
    THashedStringList readLines(const QString &name) const;
    // Writes the member into the folder under SafeExtractFileName(name, suffix); the file
    // appears only when the member was read completely. Empty when the member is missing;
    // raises EPackageError for an unsafe name or a read error, EFileError when the file
    // cannot be written.
    QString extractMember(const QString &name, const QString &folder,
                          const QString &suffix = QString()) const;

private:
    template <typename Sink> void readMemberInto(const QString &name, Sink &&sink) const;

    zip *m_zip = nullptr;
    QString m_path;
    QString m_error;
};

// The file name a member is extracted under: its last path part with the suffix put before
// the last "." (appended when there is none). Empty when the name could reach outside the
// target folder: absolute paths, drive letters, ".." parts (with "/" or "\"), control
// characters, or a suffix that carries a path.
QString SafeExtractFileName(const QString &memberName, const QString &suffix);

// The member into the folder as TDataPackage::extractMember; empty when no package is given.
QString ExtractArchiveEntryToFile(const TDataPackage *archive, const QString &memberName,
                                  const QString &suffix, const QString &folder);
