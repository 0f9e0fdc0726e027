// A customer's PartNumbers.txt: the part numbers of the limited range, as the result list's
// rebuild reads them and looks them up.
#include "FuzzSupport.h"
#include "platform/HashedStringList.h"
#include "platform/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path =
        Fuzz::WriteFile(QStringLiteral("PartNumbers.txt"), Fuzz::Bytes(data, size));
    const TMemIniFile ini(path);
    Fuzz::Check(ini.LoadError().isEmpty(), "a small file is read");
    const THashedStringList visible(ini.ReadSectionValues(QStringLiteral("VisiblePartNumbers")));
    for (int i = 0; i < visible.Count() && i < 64; ++i)
        Fuzz::Check(visible.IndexOf(visible[i]) >= 0, "a listed part number is found");
    return 0;
}
