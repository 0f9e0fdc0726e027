/*
 * Keeps registry-style keys in .ini files: a key path is turned into a file and a section, and the
 * file is parsed once into an object that later opens share through a process-wide cache. Values
 * are read and written in that memory; closing or flushing a key brings changes to the disk, where
 * they are merged under a lock with what other instances saved. TRegistry works on one open key at
 * a time, and TRegistryIniFile drives a single TRegistry, changing its key as sections are asked
 * for.
 */
#include "platform/Registry.h"

#include "platform/BoundedRead.h"
#include "platform/IniFile.h"
#include "platform/RegistryMerge.h"
#include "platform/SafeSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>
#include <cstring>

// --- one key file -------------------------------------------------------------------

using RegValue = RegistryFormat::Value;
using RegSection = RegistryFormat::Section;
using RegistryMerge::FindSection;
using RegistryMerge::FindValue;

// One key file in memory, held twice: m_sections is what callers read and change, m_base what was
// last known of the file. The difference between the two is what a save carries over, so code that
// takes values from the disk has to update both.
class RegistryFile
{
public:
    // `ownFolder`: the file's folder belongs to the store (made private like the file).
    RegistryFile(QString path, bool ownFolder) : m_path(std::move(path)), m_ownFolder(ownFolder)
    {
        load();
    }

    // The pointer leads into m_sections and holds only until a section is added or the list is
    // replaced. Creating a section marks the file dirty, so closing the key saves even when no
    // value was written.
    RegSection *section(const QString &name, bool create)
    {
        for (RegSection &s : m_sections) {
            if (s.name.compare(name, Qt::CaseInsensitive) == 0)
                return &s;
        }
        if (!create)
            return nullptr;
        m_sections.append(RegSection{name, {}});
        m_dirty = true;
        return &m_sections.last();
    }

    bool hasSection(const QString &name) const
    {
        for (const RegSection &s : m_sections) {
            if (s.name.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    }

    void markDirty() { m_dirty = true; }
    bool dirty() const { return m_dirty; }
    const QString &path() const { return m_path; }
    const RegistryDamage &damage() const { return m_damage; }

    // Writes what this instance changed over the file as it is now: under the lock the file
    // is read again, and only the values that differ from what this instance read (or last
    // wrote) replace the file's, so the values another instance saved meanwhile stay. A value
    // both changed gets this instance's; its name is returned.
    QStringList save()
    {
        if (!m_dirty)
            return {};
        // Set when the damaged file could not be moved away at load: writing now would destroy the
        // only copy of its contents.
        if (m_keepAsIs)
            throw ERegistryException(
                QStringLiteral("The settings file %1 could not be read and is left as it is: "
                               "nothing was saved.")
                    .arg(m_path));
        // When the caller already holds a TRegistryFileLock on this file, this only raises the
        // count and does not wait.
        const QString lockError = lock(kSaveLockWaitMs);
        if (!lockError.isEmpty())
            throw ERegistryException(lockError);
        QStringList both;
        QString error;
        // Reading the file again can throw, and the lock must not outlive a failed save, or other
        // instances would stay locked out.
        try {
            const QList<RegSection> merged =
                RegistryMerge::MergeInto(onDisk(), m_base, m_sections, both);
            error = SafeSave::Write(m_path, RegistryFormat::Serialise(merged),
                                    SafeSave::Privacy::Private);
        } catch (...) {
            unlock();
            throw;
        }
        // A write error is thrown only after the lock is given back. m_dirty then stays set, so
        // the next save tries the same changes again.
        unlock();
        if (!error.isEmpty())
            throw ERegistryException(error);
        // The base becomes this instance's view, not the merged result. Say the file held X=1,
        // another instance saved X=2 and this one wrote Y=5: the file now has X=2 and Y=5, while X
        // is still 1 in both lists here. The next save therefore sees no change to X and leaves
        // the 2 alone.
        m_base = m_sections;
        m_dirty = false;
        return both;
    }

    // The lock of the file (beside it), held by this process until as many unlock() calls;
    // another process's save waits for it. Returns why it could not be had, else empty.
    QString lock(int waitMs)
    {
        // QLockFile is not recursive, so a nested call must not try it again. A save made while a
        // TRegistryFileLock is held brings the count to 2 and back to 1, and the lock stays.
        if (m_lockDepth > 0) {
            ++m_lockDepth;
            return {};
        }
        // The lock file lies beside the settings file, so the folder has to exist before the lock
        // can be taken, even on a first run.
        const QString folder = QFileInfo(m_path).absolutePath();
        if (QString error = SafeSave::MakeFolder(folder, SafeSave::Privacy::Private);
            !error.isEmpty())
            return error;
        // A folder of ours made by an earlier version keeps others out as well.
        if (m_ownFolder && QFile::permissions(folder) != kPrivateFolder)
            QFile::setPermissions(folder, kPrivateFolder);
        m_lock = std::make_unique<QLockFile>(m_path + QStringLiteral(".lock"));
        if (!m_lock->tryLock(waitMs)) {
            // With the count still 0, a later unlock() does nothing and the next lock() starts
            // afresh.
            m_lock.reset();
            return QStringLiteral("The settings file %1 is locked by another instance of the "
                                  "program.")
                .arg(m_path);
        }
        m_lockDepth = 1;
        return {};
    }

    void unlock()
    {
        // Destroying the QLockFile releases it. A call without a matching lock() is ignored and
        // cannot drive the count below 0.
        if (m_lockDepth > 0 && --m_lockDepth == 0)
            m_lock.reset();
    }

    // Takes one value as the file holds it now (another instance may have written it).
    void reload(const QString &sectionName, const QString &name)
    {
        // Like the other early returns here, this leaves the value in memory as it was.
        if (m_keepAsIs)
            return;
        const BoundedRead::Result read = BoundedRead::File(m_path);
        if (!read.ok())
            return;
        const RegistryFormat::Parsed parsed = RegistryFormat::Parse(read.bytes);
        if (!parsed.error.isEmpty())
            return;
        // A value absent from the file is not removed from memory. One that is found replaces this
        // instance's own, including a change not yet saved.
        const RegValue *v = FindValue(FindSection(parsed.sections, sectionName), name);
        if (!v)
            return;
        // What this instance knows of the file from now on, so that a save leaves it alone.
        for (QList<RegSection> *list : {&m_sections, &m_base}) {
            RegSection *mine = nullptr;
            for (RegSection &sec : *list) {
                if (sec.name.compare(sectionName, Qt::CaseInsensitive) == 0)
                    mine = &sec;
            }
            if (!mine) {
                list->append(RegSection{sectionName, {}});
                mine = &list->last();
            }
            const auto old =
                std::find_if(mine->values.begin(), mine->values.end(), [&](const RegValue &o) {
                    return o.name.compare(name, Qt::CaseInsensitive) == 0;
                });
            // The whole entry is replaced, so the type and the file's spelling of the name come
            // along with the contents.
            if (old != mine->values.end())
                *old = *v;
            else
                mine->values.append(*v);
        }
    }

private:
    static constexpr int kSaveLockWaitMs = 10000;
    // QFile::permissions reports the rights of the current user beside those of the owner, so both
    // sets are listed; with the owner's alone the comparison in lock() would not match.
    static constexpr QFileDevice::Permissions kPrivateFolder =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
        QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;

    void load()
    {
        // The nameless section holds the values that lie directly in the file's own key. It is
        // added first so that it is there when the file is missing or damaged.
        m_sections.append(RegSection{QString(), {}});
        if (!QFile::exists(m_path))
            return;
        const BoundedRead::Result read = BoundedRead::File(m_path);
        if (!read.ok()) {
            // The reason is a clause without a capital or full stop, to be set into a longer
            // message.
            keepAside(read.failure == BoundedRead::Failure::TooLarge
                          ? QStringLiteral("it is larger than %1 MiB")
                                .arg(BoundedRead::kOutsideInputLimit / (1024 * 1024))
                          : QStringLiteral("it cannot be read (%1)").arg(read.message));
            return;
        }
        RegistryFormat::Parsed parsed = RegistryFormat::Parse(read.bytes);
        if (!parsed.error.isEmpty()) {
            keepAside(parsed.error);
            return;
        }
        m_sections = std::move(parsed.sections);
        // Both lists start equal, so at first nothing counts as changed by this instance.
        m_base = m_sections;
        m_dirty = false;
    }

    // The file as it is now, for a save to merge into. A file that another instance left
    // unreadable is kept aside (nothing in it is lost) and this instance's values alone are
    // written.
    QList<RegSection> onDisk()
    {
        QList<RegSection> none{RegSection{QString(), {}}};
        // Nothing to merge with: no file, or something in its place that the save then
        // cannot replace (and reports).
        if (!QFileInfo(m_path).isFile())
            return none;
        const BoundedRead::Result read = BoundedRead::File(m_path);
        RegistryFormat::Parsed parsed;
        if (read.ok())
            parsed = RegistryFormat::Parse(read.bytes);
        if (!read.ok() || !parsed.error.isEmpty()) {
            // m_damage tells what happened when the file was loaded, and LoadDamage() hands it
            // out. keepAside() overwrites it, so the earlier state is put back afterwards.
            const RegistryDamage kept = m_damage;
            keepAside(read.ok() ? parsed.error : read.message);
            // save() has already refused to run with m_keepAsIs set, so if it is set now, the move
            // just tried has failed.
            const bool moved = !m_keepAsIs;
            m_damage = kept;
            // Cleared even after a failed move: this save is given up by the exception, but a
            // later one may try again.
            m_keepAsIs = false;
            if (!moved)
                throw ERegistryException(
                    QStringLiteral("The settings file %1 cannot be read and could not be kept "
                                   "aside: nothing was saved over it.")
                        .arg(m_path));
            return none;
        }
        return std::move(parsed.sections);
    }

    // A file that cannot be read is never replaced by what this run writes: it moves to a
    // name that says so, and the run starts from the defaults. When it cannot be moved, it
    // stays as it is and nothing is saved over it.
    void keepAside(const QString &reason)
    {
        m_damage.reason = reason;
        const QString stamp =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        QString aside = m_path + QStringLiteral(".damaged-") + stamp;
        // The stamp counts whole seconds, so a second damaged file within the same second gets the
        // ending "-2", the next "-3". An earlier kept file is not overwritten.
        for (int n = 2; QFileInfo::exists(aside); ++n)
            aside = m_path + QStringLiteral(".damaged-") + stamp + u'-' + QString::number(n);
        // After a failed move keptAs is not set, which lets the reader of the damage tell the two
        // outcomes of a load apart.
        if (QFile::rename(m_path, aside))
            m_damage.keptAs = aside;
        else
            m_keepAsIs = true;
    }

    QString m_path;
    bool m_ownFolder = false;
    QList<RegSection> m_sections; // this instance's view
    QList<RegSection> m_base;     // the file as this instance read or last wrote it
    bool m_dirty = false;
    // The unreadable file still stands at m_path: save() refuses and reload() does nothing.
    bool m_keepAsIs = false;
    RegistryDamage m_damage;
    // Non-null just while m_lockDepth is above 0.
    std::unique_ptr<QLockFile> m_lock;
    int m_lockDepth = 0;
};

// --- key to file ----------------------------------------------------------------------

namespace {

struct RegistryState
{
    // Index 0 is the current user's root, index 1 the other one. An empty text means the
    // platform's own folder.
    QString roots[2];
    // Keyed by file path. Key objects that open the same file share one RegistryFile and so see
    // each other's unsaved changes.
    QHash<QString, std::shared_ptr<RegistryFile>> files;
};

RegistryState &state()
{
    // Built at the first call, so it can be used during the start of other static objects too.
    static RegistryState s;
    return s;
}

struct KeyLocation
{
    QString file;
    QString section;
    bool ownFolder = false; // the file lies in a company folder of the store's own
};

// Key names are compared without case: an existing folder or file of another case is
// the same key.
QString existingEntry(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    for (const QString &entry : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    // With no match, or no such folder, the name comes back unchanged and serves as the name to
    // create.
    return name;
}

// Splits a key into folder, file and section. "Software\Vendor\Tool\Window\Main" gives the file
// Vendor/Tool.ini and the section "Window\Main"; "Software\Vendor" gives Vendor.ini directly in
// the root and the nameless section. A key with nothing after "Software" is refused.
bool locate(RegistryRoot root, const QString &key, KeyLocation &loc)
{
    QStringList parts = key.split(u'\\', Qt::SkipEmptyParts);
    if (!parts.isEmpty() &&
        parts.first().compare(QLatin1String("Software"), Qt::CaseInsensitive) == 0)
        parts.removeFirst();
    if (parts.isEmpty())
        return false;
    // Parts become folder and file names, so ones that would lead out of the root folder or add a
    // level to the path are refused.
    for (const QString &p : parts) {
        if (p == QLatin1String(".") || p == QLatin1String("..") || p.contains(u'/'))
            return false;
    }
    const QString base = RegistryConfig::rootFolder(root);
    if (parts.size() == 1) {
        // The ending is added before the lookup, so a file whose ending is in another case is
        // found as well.
        loc.file = base + u'/' + existingEntry(base, parts[0] + QStringLiteral(".ini"));
        loc.section.clear();
    } else {
        const QString company = existingEntry(base, parts[0]);
        const QString folder = base + u'/' + company;
        loc.file = folder + u'/' + existingEntry(folder, parts[1] + QStringLiteral(".ini"));
        // With just two parts nothing is left to join, and the section is the nameless one.
        loc.section = parts.mid(2).join(u'\\');
        loc.ownFolder = true;
    }
    return true;
}

std::shared_ptr<RegistryFile> fileFor(const KeyLocation &loc)
{
    auto &files = state().files;
    auto it = files.find(loc.file);
    if (it != files.end())
        return it.value();
    // The constructor reads the file, so the disk is read at the first use of a path and the cache
    // serves the later ones.
    auto f = std::make_shared<RegistryFile>(loc.file, loc.ownFolder);
    files.insert(loc.file, f);
    return f;
}

RegValue *findValue(RegSection *s, const QString &name)
{
    // Accepting null lets callers pass on the result of a section lookup unchecked. The pointer
    // returned holds only until the section's values are added to or removed.
    if (!s)
        return nullptr;
    for (RegValue &v : s->values) {
        if (v.name.compare(name, Qt::CaseInsensitive) == 0)
            return &v;
    }
    return nullptr;
}

} // namespace

QString RegistryConfig::rootFolder(RegistryRoot root)
{
    const int i = root == RegistryRoot::CurrentUser ? 0 : 1;
    // A folder given by setRootFolder() goes before the platform's.
    if (!state().roots[i].isEmpty())
        return state().roots[i];
    if (root == RegistryRoot::CurrentUser)
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QStringList dirs =
        QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    // The first location is the user's own folder and the last the most general one. With fewer
    // than two there is no system folder in the list, hence the fixed path.
    return dirs.size() > 1 ? dirs.last() : QStringLiteral("/etc/xdg");
}

void RegistryConfig::setRootFolder(RegistryRoot root, const QString &folder)
{
    state().roots[root == RegistryRoot::CurrentUser ? 0 : 1] = folder;
    // The cached files belong to the old root. Changes not yet saved are dropped with them, except
    // where an open key still holds its file: that key goes on using the old file and saves there.
    state().files.clear();
}

void RegistryConfig::reset()
{
    // The next open reads the disk again. Unsaved changes survive only in files that an open key
    // still holds.
    state().files.clear();
}

// --- TRegistry --------------------------------------------------------------------------

TRegistry::TRegistry(RegistryRoot root) : m_root(root) {}

TRegistry::~TRegistry()
{
    try {
        CloseKey();
    } catch (...) {
        // a destructor cannot report; UpdateFile/Flush are the reporting paths
    }
}

bool TRegistry::OpenKey(const QString &key, bool canCreate)
{
    // Saves the changes of the key open so far and may throw. From here on no key is open until
    // the new one is found, so a failed open leaves the object closed.
    CloseKey();
    KeyLocation loc;
    if (!locate(m_root, key, loc))
        return false;
    auto file = fileFor(loc);
    if (!file->section(loc.section, false)) {
        const bool fileExists = QFile::exists(loc.file);
        // An existing file counts as its own key even when it has no nameless section. A missing
        // subsection opens only with canCreate.
        if (!canCreate && !(loc.section.isEmpty() && fileExists))
            return false;
        file->section(loc.section, true);
    }
    m_file = file;
    m_section = loc.section;
    m_key = key;
    m_readOnly = false;
    return true;
}

bool TRegistry::OpenKeyReadOnly(const QString &key)
{
    // A key that does not exist leaves the current one open, unlike a failed OpenKey.
    if (!KeyExists(key))
        return false;
    const bool ok = OpenKey(key, false);
    // Set after the open, because OpenKey itself clears the flag.
    m_readOnly = ok;
    return ok;
}

bool TRegistry::KeyExists(const QString &key) const
{
    KeyLocation loc;
    if (!locate(m_root, key, loc))
        return false;
    // A key created but not yet saved is known only to the cache and still counts as existing.
    if (!QFile::exists(loc.file) && !state().files.contains(loc.file))
        return false;
    return fileFor(loc)->hasSection(loc.section);
}

void TRegistry::CloseKey()
{
    // The file is shared, so this also saves changes made through other key objects. When the save
    // throws, the key stays open and the changes stay pending. The names of values changed on both
    // sides are dropped here; Flush() returns them.
    if (m_file && m_file->dirty())
        m_file->save();
    m_file.reset();
    m_key.clear();
    m_section.clear();
}

bool TRegistry::ValueExists(const QString &name) const
{
    return m_file && findValue(m_file->section(m_section, false), name);
}

RegDataType TRegistry::GetDataType(const QString &name) const
{
    const RegValue *v = m_file ? findValue(m_file->section(m_section, false), name) : nullptr;
    // Unknown stands for a missing value as well as for no open key, which spares callers a
    // separate existence test.
    return v ? v->type : RegDataType::Unknown;
}

QStringList TRegistry::GetValueNames() const
{
    QStringList names;
    if (RegSection *s = m_file ? m_file->section(m_section, false) : nullptr) {
        for (const RegValue &v : s->values)
            names.append(v.name);
    }
    return names;
}

bool TRegistry::DeleteValue(const QString &name)
{
    RegSection *s = m_file ? m_file->section(m_section, false) : nullptr;
    if (!s)
        return false;
    const auto removed = s->values.removeIf(
        [&](const RegValue &v) { return v.name.compare(name, Qt::CaseInsensitive) == 0; });
    // Deleting a name that is not there leaves the file clean, so no save follows.
    if (removed)
        m_file->markDirty();
    return removed > 0;
}

static const RegValue &typedValue(const std::shared_ptr<RegistryFile> &file, const QString &section,
                                  const QString &name, RegDataType type)
{
    const RegValue *v = file ? findValue(file->section(section, false), name) : nullptr;
    // No open key, a missing value and a value of another type all end in the same exception;
    // nothing is converted here.
    if (!v || v->type != type)
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
    return *v;
}

QString TRegistry::ReadString(const QString &name) const
{
    // The registry gives an empty text for a missing string value.
    const RegValue *v = m_file ? findValue(m_file->section(m_section, false), name) : nullptr;
    // Only a missing value, or no open key, gives the empty text. A value of another type still
    // throws below.
    if (!v)
        return QString();
    return typedValue(m_file, m_section, name, RegDataType::String).text;
}

int TRegistry::ReadInteger(const QString &name) const
{
    return typedValue(m_file, m_section, name, RegDataType::Integer).integer;
}

QByteArray TRegistry::ReadBinaryData(const QString &name) const
{
    return typedValue(m_file, m_section, name, RegDataType::Binary).bytes;
}

double TRegistry::ReadDate(const QString &name) const
{
    const QByteArray b = ReadBinaryData(name);
    // A date is stored as the raw bytes of a double, in the machine's byte order. The size has to
    // match exactly before the copy, or the copy would read past a shorter array.
    if (b.size() != static_cast<qsizetype>(sizeof(double)))
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
    double d;
    std::memcpy(&d, b.constData(), sizeof d);
    return d;
}

// Finds or creates the entry to write to. A new one has the type Unknown until the caller fills
// it, so the caller must assign at once. The reference holds only until the section's values
// change in number.
static RegValue &writableValue(const std::shared_ptr<RegistryFile> &file, const QString &section,
                               const QString &name, bool readOnly)
{
    if (!file || readOnly)
        throw ERegistryException(QStringLiteral("Failed to set data for '%1'").arg(name));
    RegSection *s = file->section(section, true);
    RegValue *v = findValue(s, name);
    if (!v) {
        s->values.append(RegValue{name, RegDataType::Unknown, {}, 0, {}});
        // Looked up after the append, which may have moved the entries.
        v = &s->values.last();
    }
    file->markDirty();
    return *v;
}

void TRegistry::WriteString(const QString &name, const QString &value)
{
    RegValue &v = writableValue(m_file, m_section, name, m_readOnly);
    // The entry is replaced whole, so a value of another type turns into a text and leaves no old
    // contents behind. The spelling of the name first used is kept.
    v = RegValue{v.name, RegDataType::String, value, 0, {}};
}

void TRegistry::WriteInteger(const QString &name, int value)
{
    RegValue &v = writableValue(m_file, m_section, name, m_readOnly);
    v = RegValue{v.name, RegDataType::Integer, {}, value, {}};
}

void TRegistry::WriteBinaryData(const QString &name, const QByteArray &value)
{
    RegValue &v = writableValue(m_file, m_section, name, m_readOnly);
    v = RegValue{v.name, RegDataType::Binary, {}, 0, value};
}

void TRegistry::WriteDate(const QString &name, double value)
{
    QByteArray b(sizeof value, Qt::Uninitialized);
    std::memcpy(b.data(), &value, sizeof value);
    WriteBinaryData(name, b);
}

QStringList TRegistry::Flush()
{
    // The key stays open after the save. The list names the values that another instance had
    // changed too.
    return m_file ? m_file->save() : QStringList();
}

// --- TRegistryIniFile -------------------------------------------------------------------

TRegistryIniFile::TRegistryIniFile(const QString &key, RegistryRoot root)
    : m_key(key), m_root(root), m_reg(root)
{
    // The key is created when missing. It is the one for the empty section, so the first calls for
    // that section need no further open.
    m_reg.OpenKey(m_key, true);
}

TRegistryIniFile::~TRegistryIniFile() = default;

// Makes the section's key the open one. The reference is to the one shared TRegistry, so the next
// call for another section turns it to a different key.
TRegistry &TRegistryIniFile::keyFor(const QString &section) const
{
    if (section.compare(m_openSection, Qt::CaseInsensitive) != 0 || m_reg.CurrentPath().isEmpty()) {
        // Changing the key closes the old one, which saves its pending changes. Writes that
        // alternate between two sections thus save at each change; grouping them by section avoids
        // that.
        m_reg.OpenKey(section.isEmpty() ? m_key : m_key + u'\\' + section, true);
        // Noted only after the open, so when the save inside it throws, the name still fits the
        // key that stayed open.
        m_openSection = section;
    }
    return m_reg;
}

bool TRegistryIniFile::ValueExists(const QString &section, const QString &name) const
{
    return keyFor(section).ValueExists(name);
}

QString TRegistryIniFile::ReadString(const QString &section, const QString &name,
                                     const QString &def) const
{
    TRegistry &r = keyFor(section);
    // Asked first because TRegistry::ReadString throws on another type; here a missing value and a
    // wrong type both give the default.
    if (r.GetDataType(name) != RegDataType::String)
        return def;
    return r.ReadString(name);
}

int TRegistryIniFile::ReadInteger(const QString &section, const QString &name, int def) const
{
    TRegistry &r = keyFor(section);
    switch (r.GetDataType(name)) {
    case RegDataType::String:
        // Numbers may be stored as text: "12" reads as 12, and a text that is no number gives the
        // default.
        return StrToIntDef(r.ReadString(name), def);
    case RegDataType::Integer:
        return r.ReadInteger(name);
    default:
        return def;
    }
}

bool TRegistryIniFile::ReadBool(const QString &section, const QString &name, bool def) const
{
    // The default travels as 1 or 0 and any number but 0 is true. With the default true, a missing
    // value gives true and the stored text "0" gives false.
    return ReadInteger(section, name, def ? 1 : 0) != 0;
}

double TRegistryIniFile::ReadDate(const QString &section, const QString &name, double def) const
{
    TRegistry &r = keyFor(section);
    if (r.GetDataType(name) != RegDataType::Binary)
        return def;
    // The type is known to be right, but the byte count may not be; such a value also gives the
    // default.
    try {
        return r.ReadDate(name);
    } catch (const ERegistryException &) {
        return def;
    }
}

QByteArray TRegistryIniFile::ReadBinaryStream(const QString &section, const QString &name) const
{
    TRegistry &r = keyFor(section);
    if (r.GetDataType(name) != RegDataType::Binary)
        return QByteArray();
    return r.ReadBinaryData(name);
}

void TRegistryIniFile::WriteString(const QString &section, const QString &name,
                                   const QString &value)
{
    keyFor(section).WriteString(name, value);
}

void TRegistryIniFile::WriteInteger(const QString &section, const QString &name, int value)
{
    TRegistry &r = keyFor(section);
    // A value already stored as text stays text, so 5 is written as "5". A new value, or one of
    // another type, becomes an integer.
    if (r.GetDataType(name) == RegDataType::String)
        r.WriteString(name, QString::number(value));
    else
        r.WriteInteger(name, value);
}

void TRegistryIniFile::WriteBool(const QString &section, const QString &name, bool value)
{
    // Written as text whatever type was there before; ReadBool gets it back through the text
    // branch of ReadInteger.
    keyFor(section).WriteString(name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TRegistryIniFile::WriteDate(const QString &section, const QString &name, double value)
{
    keyFor(section).WriteDate(name, value);
}

void TRegistryIniFile::WriteBinaryStream(const QString &section, const QString &name,
                                         const QByteArray &value)
{
    keyFor(section).WriteBinaryData(name, value);
}

void TRegistryIniFile::DeleteKey(const QString &section, const QString &name)
{
    // Removes one value, not a section, and does nothing when it is missing.
    keyFor(section).DeleteValue(name);
}

QStringList TRegistryIniFile::UpdateFile()
{
    // Saves the file of the section used last; changes made under an earlier section were saved
    // when the key changed.
    return m_reg.Flush();
}

QString TRegistryIniFile::FileName() const
{
    KeyLocation loc;
    // Worked out from the key without opening it, so the file need not exist. Empty when the key
    // names no file.
    return locate(m_root, m_key, loc) ? loc.file : QString();
}

RegistryDamage TRegistryIniFile::LoadDamage() const
{
    // Goes to the main key, so with another section open, this query can save pending changes and
    // throw.
    const auto &file = keyFor(QString()).File();
    return file ? file->damage() : RegistryDamage{};
}

void TRegistryIniFile::ReloadValue(const QString &section, const QString &name)
{
    if (const auto &file = keyFor(section).File()) {
        KeyLocation loc;
        // RegistryFile knows sections, not keys. For the key "Software\Vendor\Tool" and the
        // section "Window", the name to look for in the file is "Window".
        if (locate(m_root, section.isEmpty() ? m_key : m_key + u'\\' + section, loc))
            file->reload(loc.section, name);
    }
}

// --- the lock of a key file -----------------------------------------------------------------

TRegistryFileLock::TRegistryFileLock(const TRegistryIniFile &ini, int waitMs)
    : m_file(ini.keyFor(QString()).File())
{
    // Sharing ownership keeps the file object, and the lock in it, alive even when the cache is
    // cleared meanwhile.
    m_error = m_file ? m_file->lock(waitMs) : QStringLiteral("The settings key is not open.");
    // Without the lock the file is let go, so the destructor cannot release a lock that someone
    // else holds through the same object.
    if (!m_error.isEmpty())
        m_file.reset();
}

TRegistryFileLock::~TRegistryFileLock()
{
    if (m_file)
        m_file->unlock();
}

// --- dates --------------------------------------------------------------------------------

double ToDelphiDate(const QDateTime &dt)
{
    static const qint64 epoch = QDate(1899, 12, 30).toJulianDay();
    // Whole days since the epoch plus the time as a fraction of the day's 86,400,000 milliseconds:
    // two days after the epoch at 18:00 is 2.75.
    return static_cast<double>(dt.date().toJulianDay() - epoch) +
           dt.time().msecsSinceStartOfDay() / 86400000.0;
}

QDateTime FromDelphiDate(double days)
{
    static const qint64 epoch = QDate(1899, 12, 30).toJulianDay();
    // Rounding down, not towards zero, keeps the fraction positive for days before the epoch:
    // -0.25 is day -1 plus 0.75, so 18:00 on the day before, matching ToDelphiDate.
    const qint64 whole = static_cast<qint64>(std::floor(days));
    const int msecs =
        static_cast<int>(std::lround((days - static_cast<double>(whole)) * 86400000.0));
    // A fraction just below 1 can round to the full 86,400,000 milliseconds. Adding them to
    // midnight carries into the next day, where a QTime made from them would be invalid.
    return QDateTime(QDate::fromJulianDay(epoch + whole), QTime(0, 0)).addMSecs(msecs);
}
