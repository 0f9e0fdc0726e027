#pragma once

#include "core/SettingsCatalogue.h"
#include "core/SettingsRanges.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

class TRegistryIniFile;

// Typed access to the settings key through the catalogue: every name must be one of the
// catalogue's, read with the accessor of its kind, and a missing or unreadable value gives
// the table's default (or, for the values whose default depends on the run, the default
// the caller passes). Using a name wrongly is a programming error (std::logic_error).
//
// Integers are brought into their range (SettingsRanges) as they are read; sizes fit the
// screen set with SetScreen.
//
// The store also remembers which groups of values (ReadAt, with the information column's
// slot) were restored in this run: reading a value marks its group, and a reader that may
// read nothing (the history with a length of 0) marks its group itself. The close writes
// only restored groups, so values that were never put back keep what they held.
class SettingsStore
{
public:
    explicit SettingsStore(TRegistryIniFile &ini);

    // The room that sizes must fit into.
    void SetScreen(const SettingsRanges::Screen &screen) { m_screen = screen; }
    const SettingsRanges::Screen &Screen() const { return m_screen; }
    // Whether the store holds a value of that name, of whatever type.
    bool Stored(const QString &name) const;

    bool ReadBool(const QString &name) const;
    bool ReadBool(const QString &name, bool def) const;
    int ReadInteger(const QString &name) const;
    int ReadInteger(const QString &name, int def) const;
    QString ReadString(const QString &name) const;
    QString ReadString(const QString &name, const QString &def) const;
    double ReadDate(const QString &name) const;
    QByteArray ReadStream(const QString &name) const;
    // By the entry's kind; `def` is used only by values with a computed default.
    QVariant Read(const SettingsCatalogue::Entry &entry, const QVariant &def = {}) const;

    void WriteBool(const QString &name, bool value);
    void WriteInteger(const QString &name, int value);
    void WriteString(const QString &name, const QString &value);
    void WriteDate(const QString &name, double value);
    void WriteStream(const QString &name, const QByteArray &value);
    void Write(const SettingsCatalogue::Entry &entry, const QString &name, const QVariant &value);

    void MarkRestored(SettingsCatalogue::ReadAt group, int slot = 0);
    bool Restored(SettingsCatalogue::ReadAt group, int slot = 0) const;
    // Whether the close writes the entry: its group was restored (values read by nobody
    // always are, values written where they are read never).
    bool WrittenAtClose(const SettingsCatalogue::Entry &entry) const;

    // Writes the key's file atomically, merged with what another instance of the program
    // saved meanwhile (TRegistryIniFile::UpdateFile); returns the names of the values that
    // both changed, which got this instance's value. Raises ERegistryException when that fails.
    QStringList Commit();

    TRegistryIniFile &Ini() { return m_ini; }

private:
    const SettingsCatalogue::Entry &entry(const QString &name, SettingsCatalogue::Kind kind) const;
    void marked(const SettingsCatalogue::Entry &e) const;
    // The name the value is written under: the stored name, with the entry number of a
    // history value.
    static QString storedName(const SettingsCatalogue::Entry &e, const QString &name);

    TRegistryIniFile &m_ini;
    SettingsRanges::Screen m_screen;
    mutable QSet<int> m_restored;
};
