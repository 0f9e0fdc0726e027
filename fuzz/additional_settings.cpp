// AdditionalSettings.txt of the program folder: quick-start buttons and the customer
// folder.
#include "core/AdditionalSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir folder;
    {
        // Truncating drops the rest of a longer earlier input, since the folder is shared by all
        // runs. The block closes the file, which flushes it before Read opens it.
        QFile file(folder.filePath(QStringLiteral("AdditionalSettings.txt")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    }
    TAdditionalSettings::Read(folder.path() + u'/');
    return 0;
}
