// The download server's folder listing: its entries and the date of a package's entry.
#include "FuzzSupport.h"
#include "productinfo/OfflinePackageCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList lines = ListingLines(QString::fromUtf8(Fuzz::Bytes(data, size)));
    for (const char *name : {"Pictures.PIC", "Configurator.zip", ""}) {
        const QDate date = FindListingDate(lines, QString::fromLatin1(name));
        Fuzz::Check(date.isNull() || date.isValid(), "a date read is a valid date");
    }
    for (const QString &line : lines) {
        Fuzz::Check(!line.contains(u'\r') && !line.contains(u'\n'), "lines hold no line break");
        ReadListingDate(line);
    }
    return 0;
}
