// The settings store's file as the next start finds it: every value the program reads, then
// every value written back, saved and read again.
#include "FuzzSupport.h"
#include "core/AES128.h"
#include "core/EplanToken.h"
#include "core/SearchHistorySettings.h"
#include "core/SettingsStore.h"
#include "core/VersionCheckSchedule.h"
#include "platform/Registry.h"

#include <QDate>
#include <QDir>

namespace {

const QString kKey = QStringLiteral("Software\\Varko\\Pardex");
const QString kMarker = QStringLiteral("FuzzMarker");

struct StoredValue
{
    QString name;
    RegDataType type;
    QString text;
    int integer = 0;
    QByteArray bytes;
    bool operator==(const StoredValue &) const = default;
};

QList<StoredValue> storedValues()
{
    TRegistry reg;
    QList<StoredValue> values;
    if (!reg.OpenKeyReadOnly(kKey))
        return values;
    for (const QString &name : reg.GetValueNames()) {
        StoredValue v{name, reg.GetDataType(name), {}, 0, {}};
        switch (v.type) {
        case RegDataType::String:
            v.text = reg.ReadString(name);
            break;
        case RegDataType::Integer:
            v.integer = reg.ReadInteger(name);
            break;
        case RegDataType::Binary:
            v.bytes = reg.ReadBinaryData(name);
            break;
        case RegDataType::Unknown:
            break;
        }
        values.append(v);
    }
    return values;
}

QVariant readerDefault(SettingsCatalogue::Kind kind)
{
    switch (kind) {
    case SettingsCatalogue::Kind::Boolean:
        return false;
    case SettingsCatalogue::Kind::Integer:
        return 0;
    default:
        return QString();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool rooted = [] {
        RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, Fuzz::Folder());
        return true;
    }();
    Q_UNUSED(rooted);
    // Each input is the only store: damaged ones kept aside by an earlier input go.
    QDir(Fuzz::Folder() + QStringLiteral("/Varko")).removeRecursively();
    Fuzz::WriteFile(QStringLiteral("Varko/Pardex.ini"), Fuzz::Bytes(data, size));
    RegistryConfig::reset();

    {
        TRegistryIniFile ini(kKey);
        SettingsStore store(ini);
        for (const SettingsCatalogue::Entry &e : SettingsCatalogue::All()) {
            if (!e.numbered)
                store.Read(e, readerDefault(e.kind));
        }
        SearchHistorySettings::Load(store, 25);
        EplanToken::Read(store, AES128::TokenPassPhrase());
        VersionCheckSchedule::Due(store.ReadDate(QStringLiteral("LastUpdateChecked")),
                                  QDate(2026, 12, 1));
    }

    // Every value written back as it was read: the saved file must give the same values. A
    // value of no known type (a damaged number) is saved as an empty binary value.
    const auto isMarker = [](const StoredValue &v) {
        return v.name.compare(kMarker, Qt::CaseInsensitive) == 0;
    };
    QList<StoredValue> before = storedValues();
    before.removeIf(isMarker);
    {
        TRegistry reg;
        if (!reg.OpenKey(kKey, true))
            return 0;
        for (const StoredValue &v : before) {
            if (v.type == RegDataType::String)
                reg.WriteString(v.name, v.text);
            else if (v.type == RegDataType::Integer)
                reg.WriteInteger(v.name, v.integer);
            else if (v.type == RegDataType::Binary)
                reg.WriteBinaryData(v.name, v.bytes);
        }
        reg.WriteString(kMarker, QStringLiteral("1")); // something to save
        try {
            reg.Flush();
        } catch (const ERegistryException &) {
            return 0;
        }
    }
    for (StoredValue &v : before) {
        if (v.type == RegDataType::Unknown)
            v = StoredValue{v.name, RegDataType::Binary, {}, 0, {}};
    }
    RegistryConfig::reset();
    QList<StoredValue> after = storedValues();
    after.removeIf(isMarker);
    Fuzz::Check(after == before, "the saved store gives the values it was saved with");
    return 0;
}
