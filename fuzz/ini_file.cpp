// The ini-style reader of the customer files and AdditionalSettings.txt: the text as read,
// written out and read again; then values written into it and read back.
// Input: the file, then after a NUL byte lines of "section TAB key TAB value" to write.
#include "FuzzSupport.h"
#include "platform/Exceptions.h"
#include "platform/IniFile.h"
#include "platform/TextCodec.h"

namespace {

using Snapshot = QList<std::tuple<QString, QString, QString>>;

// Every value; a file keeps no blanks around a value, so a written one is compared trimmed.
Snapshot snapshot(const TMemIniFile &ini, bool trimmed = false)
{
    Snapshot values;
    for (const QString &section : ini.ReadSections()) {
        for (const QString &key : ini.ReadSection(section)) {
            const QString value = ini.ReadString(section, key, QString());
            // Names are compared without case; a write may respell one.
            values.append({section.toUpper(), key.toUpper(), trimmed ? value.trimmed() : value});
        }
    }
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> parts = Fuzz::Split(Fuzz::Bytes(data, size), '\0', 2);
    TMemIniFile ini;
    ini.SetText(TextCodec::decode(parts[0]));
    for (const QString &section : ini.ReadSections()) {
        ini.ReadSectionValues(section);
        for (const QString &key : ini.ReadSection(section)) {
            ini.ReadInteger(section, key, 0);
            ini.ReadBool(section, key, false);
        }
    }
    TMemIniFile again;
    again.SetText(ini.Text());
    Fuzz::Check(snapshot(again) == snapshot(ini), "an ini text written and read again");

    if (parts.size() < 2)
        return 0;
    const QStringList writes = QString::fromUtf8(parts[1]).split(u'\x1e');
    for (const QString &w : writes.mid(0, 16)) {
        const QStringList f = w.split(u'\t');
        if (f.size() != 3)
            continue;
        // The program's names carry no blanks at their ends; what else a file cannot hold,
        // WriteString refuses.
        const QString section = f[0].trimmed();
        const QString key = f[1].trimmed();
        if (section.isEmpty() || key.isEmpty())
            continue;
        try {
            ini.WriteString(section, key, f[2]);
        } catch (const Exception &) {
            continue; // a value the file cannot hold is refused
        }
        TMemIniFile reread;
        reread.SetText(ini.Text());
        Fuzz::Check(reread.ReadString(section, key, QString()) == f[2].trimmed(),
                    "a written value reads back");
        Fuzz::Check(snapshot(reread) == snapshot(ini, true), "a written file reads back whole");
    }
    return 0;
}
