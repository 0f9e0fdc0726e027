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

    // The member's bytes; raises EPackageError when it is missing, cannot be read, or holds
    // more than maxSize bytes (checked before reading, so a huge member costs nothing).
    QByteArray readMember(const QString &name, qint64 maxSize = kMaxMemberInMemory) const;
    // The member's first bytes, at most maxBytes of them; errors as readMember.
    QByteArray readMemberStart(const QString &name, qint64 maxBytes) const;
    // The member's lines, decoded by byte-order mark (else Windows-1252); errors as
    // readMember.
    THashedStringList readLines(const QString &name) const;
    // Writes the member into the folder under SafeExtractFileName(name, suffix); the file
    // appears only when the member was read completely. Empty when the member is missing;
    // raises EPackageError for an unsafe name or a read error, EFileError when the file
    // cannot be written.
    QString extractMember(const QString &name, const QString &folder,
                          const QString &suffix = QString()) const;

    // The most a member read into memory (an index list, a picture) may hold.
    static constexpr qint64 kMaxMemberInMemory = 64 * 1024 * 1024;

private:
    // Feeds the member to the sink in chunks: all of it, refused when larger than maxSize,
    // or (startOnly) only its first maxSize bytes.
    template <typename Sink>
    void readMemberInto(const QString &name, qint64 maxSize, bool startOnly, Sink &&sink) const;

    zip *m_zip = nullptr;
    QString m_path;
    QString m_error;
};

// The file name a member is extracted under: the member's name with the suffix put before
// the last "." (appended when there is none). Only a plain file name is taken: letters,
// digits, blanks and the punctuation of ordinary file names, beginning with a letter, digit
// or "_", not ending with a blank or ".", with no folder part; anything else (and a suffix
// that is not made of such characters) gives an empty name.
QString SafeExtractFileName(const QString &memberName, const QString &suffix);

// The path of the file name in the folder; empty unless it lies directly inside it.
QString ExtractTargetPath(const QString &folder, const QString &fileName);

// The member into the folder as TDataPackage::extractMember; empty when no package is given.
QString ExtractArchiveEntryToFile(const TDataPackage *archive, const QString &memberName,
                                  const QString &suffix, const QString &folder);
