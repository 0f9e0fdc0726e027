#pragma once

#include "platform/Exceptions.h"
#include "platform/RegistryFormat.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>

// Our stand-in for the registry: each key below "Software\<Company>\<Product>" lives in
// one file <config root>/<Company>/<Product>.ini; deeper subkeys are sections of that file.
// Value names are compared without case; values keep their registry type. The files are
// private to the user (0600, their company folder 0700) and written by the checked save.
enum class RegistryRoot { CurrentUser, LocalMachine };

class RegistryFile;

class ERegistryException : public Exception
{
public:
    using Exception::Exception;
};

// A key file that existed but could not be read when it was first opened in this run. It
// was moved to `keptAs` (a name that says so) and the key started empty; when it could not
// be moved, `keptAs` is empty, the file stays as it is and saves over it are refused.
struct RegistryDamage
{
    QString reason; // empty: the file was read (or there was none)
    QString keptAs;
    bool Found() const { return !reason.isEmpty(); }
};

namespace RegistryConfig {
// The folder under which the key files live (the user's config folder, or the first
// system config folder for the local machine). Tests point it elsewhere.
QString rootFolder(RegistryRoot root);
void setRootFolder(RegistryRoot root, const QString &folder);
// Forgets every loaded key file (after the root moved, or to simulate a new start).
void reset();
} // namespace RegistryConfig

// One open key, with the raw typed access of the registry: a read of a missing value or
// of a value of another type raises ERegistryException.
class TRegistry
{
public:
    explicit TRegistry(RegistryRoot root = RegistryRoot::CurrentUser);
    ~TRegistry();

    bool OpenKey(const QString &key, bool canCreate);
    bool OpenKeyReadOnly(const QString &key);
    bool KeyExists(const QString &key) const;
    void CloseKey();
    QString CurrentPath() const { return m_key; }

    bool ValueExists(const QString &name) const;
    RegDataType GetDataType(const QString &name) const;
    QStringList GetValueNames() const;
    bool DeleteValue(const QString &name);

    QString ReadString(const QString &name) const;
    int ReadInteger(const QString &name) const;
    QByteArray ReadBinaryData(const QString &name) const;
    // Days since 30 December 1899 as the registry's 8-byte double.
    double ReadDate(const QString &name) const;

    void WriteString(const QString &name, const QString &value);
    void WriteInteger(const QString &name, int value);
    void WriteBinaryData(const QString &name, const QByteArray &value);
    void WriteDate(const QString &name, double value);

    // Writes the key's file atomically, merged with what other instances saved meanwhile:
    // only the values this instance changed since it read the file replace the file's.
    // Returns the names of the values that another instance changed too (this instance's
    // value was written). Raises ERegistryException on failure.
    QStringList Flush();

    // The open key's file (null while no key is open).
    const std::shared_ptr<RegistryFile> &File() const { return m_file; }

private:
    RegistryRoot m_root;
    QString m_key;
    bool m_readOnly = false;
    std::shared_ptr<RegistryFile> m_file;
    QString m_section;
};

// The ini-file view of one key that the settings use: every read takes a default, which a
// missing or unreadable value gives. Booleans are written as "0"/"1" texts and read as
// integers (any non-zero number is true); an integer written over an existing text value
// stays text.
class TRegistryIniFile
{
public:
    explicit TRegistryIniFile(const QString &key, RegistryRoot root = RegistryRoot::CurrentUser);
    ~TRegistryIniFile();

    bool ValueExists(const QString &section, const QString &name) const;
    QString ReadString(const QString &section, const QString &name, const QString &def) const;
    int ReadInteger(const QString &section, const QString &name, int def) const;
    bool ReadBool(const QString &section, const QString &name, bool def) const;
    double ReadDate(const QString &section, const QString &name, double def) const;
    // The stored bytes, or an empty array when the value is missing or not binary.
    QByteArray ReadBinaryStream(const QString &section, const QString &name) const;

    void WriteString(const QString &section, const QString &name, const QString &value);
    void WriteInteger(const QString &section, const QString &name, int value);
    void WriteBool(const QString &section, const QString &name, bool value);
    void WriteDate(const QString &section, const QString &name, double value);
    void WriteBinaryStream(const QString &section, const QString &name, const QByteArray &value);
    void DeleteKey(const QString &section, const QString &name);

    // Persists what was written, as TRegistry::Flush: merged with the file as other instances
    // left it, returning the names of the values both changed. Raises ERegistryException when
    // the file cannot be written.
    QStringList UpdateFile();
    QString FileName() const;

    // What was found when the key's file was read in this run.
    RegistryDamage LoadDamage() const;
    // Takes one value again from the file, as another instance may have written it since.
    void ReloadValue(const QString &section, const QString &name);

private:
    friend class TRegistryFileLock;
    TRegistry &keyFor(const QString &section) const;

    QString m_key;
    RegistryRoot m_root;
    mutable TRegistry m_reg;
    mutable QString m_openSection;
};

// Holds the lock of a key's file while it lives: saves of other instances of the program
// wait for it (this instance's own saves go on).
class TRegistryFileLock
{
public:
    explicit TRegistryFileLock(const TRegistryIniFile &ini, int waitMs = 10000);
    ~TRegistryFileLock();
    TRegistryFileLock(const TRegistryFileLock &) = delete;
    TRegistryFileLock &operator=(const TRegistryFileLock &) = delete;

    bool Locked() const { return m_error.isEmpty(); }
    const QString &Error() const { return m_error; }

private:
    std::shared_ptr<RegistryFile> m_file;
    QString m_error;
};

// Dates as the registry stores them: days since 30 December 1899.
double ToDelphiDate(const QDateTime &dt);
QDateTime FromDelphiDate(double days);
