/*
 * Reads and writes settings through the registry ini object, checking names and types against the
 * catalogue first. Each typed read also records its group as restored, and WrittenAtClose later
 * uses that record to decide which values may be written. Integers pass through their range on the
 * way in. Writes go out under the catalogue's stored name, and Commit then calls the ini object's
 * UpdateFile.
 */
#include "core/SettingsStore.h"

#include "platform/Registry.h"

#include <stdexcept>

using SettingsCatalogue::Entry;
using SettingsCatalogue::Kind;
using SettingsCatalogue::ReadAt;

namespace {
const QString kNoSection;

// Slots must stay below 16 or keys of neighbouring groups would collide: InfoColumn (14) with slot
// 3 gives 227, and RevAccWindow starts at 240.
int groupKey(ReadAt group, int slot)
{
    return static_cast<int>(group) * 16 + slot;
}

// Signals a mistake in the calling code, not bad stored data. It never returns, so callers can use
// the entry straight after their check.
[[noreturn]] void misuse(const QString &what)
{
    throw std::logic_error(what.toStdString());
}
} // namespace

SettingsStore::SettingsStore(TRegistryIniFile &ini) : m_ini(ini) {}

const Entry &SettingsStore::entry(const QString &name, Kind kind) const
{
    const Entry *e = SettingsCatalogue::Find(name);
    if (!e)
        misuse(QStringLiteral("not a settings value: ") + name);
    if (e->kind != kind)
        misuse(QStringLiteral("settings value read or written as another type: ") + name);
    return *e;
}

// One read marks the whole group, even when the value was absent and a default came back. The
// other values of the group must therefore be restored too before the close writes them.
void SettingsStore::marked(const Entry &e) const
{
    m_restored.insert(groupKey(e.readAt, e.slot));
}

// A numbered entry stands for many values and knows only their prefix, so the caller's full name
// is kept.
QString SettingsStore::storedName(const Entry &e, const QString &name)
{
    return e.numbered ? name : e.storedName;
}

// Throws for a computed default, which forces the caller to use the overload that takes one.
template <typename T> static T tableDefault(const Entry &e)
{
    if (e.computed != SettingsCatalogue::Computed::No)
        misuse(QStringLiteral("settings value needs the reader's default: ") + e.name);
    return e.defaultValue.value<T>();
}

bool SettingsStore::ReadBool(const QString &name) const
{
    return ReadBool(name, tableDefault<bool>(entry(name, Kind::Boolean)));
}

bool SettingsStore::ReadBool(const QString &name, bool def) const
{
    marked(entry(name, Kind::Boolean));
    return m_ini.ReadBool(kNoSection, name, def);
}

int SettingsStore::ReadInteger(const QString &name) const
{
    return ReadInteger(name, tableDefault<int>(entry(name, Kind::Integer)));
}

// `def` serves twice: for a missing value, and for one outside a range that falls back to the
// default. A default handed back by the ini object is range-checked as well. While m_screen is
// zero, sizes are held only to their minimum.
int SettingsStore::ReadInteger(const QString &name, int def) const
{
    marked(entry(name, Kind::Integer));
    return SettingsRanges::Apply(name, m_ini.ReadInteger(kNoSection, name, def), def, m_screen);
}

// Neither checks the catalogue nor marks the group, so asking does not make the close write
// anything.
bool SettingsStore::Stored(const QString &name) const
{
    return m_ini.ValueExists(kNoSection, name);
}

QString SettingsStore::ReadString(const QString &name) const
{
    return ReadString(name, tableDefault<QString>(entry(name, Kind::String)));
}

QString SettingsStore::ReadString(const QString &name, const QString &def) const
{
    marked(entry(name, Kind::String));
    return m_ini.ReadString(kNoSection, name, def);
}

// There is no overload with a caller's default, so a date must have its default in the table.
double SettingsStore::ReadDate(const QString &name) const
{
    const Entry &e = entry(name, Kind::Date);
    marked(e);
    return m_ini.ReadDate(kNoSection, name, tableDefault<double>(e));
}

QByteArray SettingsStore::ReadStream(const QString &name) const
{
    marked(entry(name, Kind::Stream));
    return m_ini.ReadBinaryStream(kNoSection, name);
}

QVariant SettingsStore::Read(const Entry &e, const QVariant &def) const
{
    const bool given = e.computed != SettingsCatalogue::Computed::No;
    // An invalid QVariant would otherwise turn silently into 0, false or an empty text. When the
    // table has its own default, `def` is ignored.
    if (given && !def.isValid())
        misuse(QStringLiteral("settings value needs the reader's default: ") + e.name);
    switch (e.kind) {
    case Kind::Boolean:
        return given ? ReadBool(e.name, def.toBool()) : ReadBool(e.name);
    case Kind::Integer:
        return given ? ReadInteger(e.name, def.toInt()) : ReadInteger(e.name);
    case Kind::String:
        return given ? ReadString(e.name, def.toString()) : ReadString(e.name);
    case Kind::Date:
        return ReadDate(e.name);
    case Kind::Stream:
        return ReadStream(e.name);
    }
    return {};
}

void SettingsStore::WriteBool(const QString &name, bool value)
{
    m_ini.WriteBool(kNoSection, storedName(entry(name, Kind::Boolean), name), value);
}

void SettingsStore::WriteInteger(const QString &name, int value)
{
    m_ini.WriteInteger(kNoSection, storedName(entry(name, Kind::Integer), name), value);
}

void SettingsStore::WriteString(const QString &name, const QString &value)
{
    m_ini.WriteString(kNoSection, storedName(entry(name, Kind::String), name), value);
}

void SettingsStore::WriteDate(const QString &name, double value)
{
    m_ini.WriteDate(kNoSection, storedName(entry(name, Kind::Date), name), value);
}

void SettingsStore::WriteStream(const QString &name, const QByteArray &value)
{
    m_ini.WriteBinaryStream(kNoSection, storedName(entry(name, Kind::Stream), name), value);
}

// `e` only selects the type; `name` is passed separately because a history value needs its entry
// number. The typed method looks the name up again and throws if its kind differs.
void SettingsStore::Write(const Entry &e, const QString &name, const QVariant &value)
{
    switch (e.kind) {
    case Kind::Boolean:
        WriteBool(name, value.toBool());
        break;
    case Kind::Integer:
        WriteInteger(name, value.toInt());
        break;
    case Kind::String:
        WriteString(name, value.toString());
        break;
    case Kind::Date:
        WriteDate(name, value.toDouble());
        break;
    case Kind::Stream:
        WriteStream(name, value.toByteArray());
        break;
    }
}

void SettingsStore::MarkRestored(ReadAt group, int slot)
{
    m_restored.insert(groupKey(group, slot));
}

bool SettingsStore::Restored(ReadAt group, int slot) const
{
    return m_restored.contains(groupKey(group, slot));
}

// Values of a group not restored in this run are left as stored. For example, those of information
// column 3 are written only after slot 3 was restored.
bool SettingsStore::WrittenAtClose(const Entry &e) const
{
    switch (e.readAt) {
    case ReadAt::Nobody:
        return true;
    case ReadAt::WrittenAtOnce:
        return false;
    default:
        return Restored(e.readAt, e.slot);
    }
}

// The Write methods do not call UpdateFile themselves, so this belongs after the last of them.
QStringList SettingsStore::Commit()
{
    return m_ini.UpdateFile();
}
