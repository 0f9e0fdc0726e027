// Customer and settings files read as ini files: the reader itself, then the customer
// readers that take a file's bytes (the information columns with their dates and scrambled
// texts).
#include "platform/Exceptions.h"
#include "platform/IniFile.h"
#include "productinfo/InfoColumnFiles.h"

#include <QDate>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    TMemIniFile ini;
    ini.LoadFromData(bytes);
    for (const QString &section : ini.ReadSections()) {
        ini.ReadSectionValues(section);
        for (const QString &key : ini.ReadSection(section)) {
            ini.ReadInteger(section, key, 0);
            ini.ReadBool(section, key, false);
        }
    }
    TScrambleKeys keys;
    keys.UserId = 1234;
    keys.Everybody = 0x2C4D;
    QStringList problems;
    ReadInfoColumnData(4, bytes, QStringLiteral("AdditionalInformation4.txt"),
                       QStringLiteral("/nonexistent/"), keys, QDate(2026, 1, 1), problems);
    return 0;
}
