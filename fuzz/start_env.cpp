// The part-data manager's start.env: a value with its "$" and "%" variables expanded.
#include "services/PartDataMgrUtils.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

// Writes the input to start.env in a folder that lasts as long as the process, then reads one
// value back through the expansion.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("start.env"));
    {
        // The inner block closes the file, which writes out its buffer before the reader opens the
        // same path.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    }
    ReadStartEnvValue(path, QStringLiteral("ENVIRONS"), QStringLiteral("CADENAS_DATA"));
    return 0;
}
