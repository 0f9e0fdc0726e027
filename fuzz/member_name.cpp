// A member name of a data package (and the datasheet code put into it) turned into the
// file it is extracted to: a name that is taken must stay directly inside the folder.
#include "core/DataPackage.h"

#include <QFileInfo>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first line is the member name, the rest the suffix.
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const qsizetype lineBreak = text.indexOf(u'\n');
    const QString member = lineBreak < 0 ? text : text.left(lineBreak);
    const QString suffix = lineBreak < 0 ? QString() : text.mid(lineBreak + 1);
    const QString fileName = SafeExtractFileName(member, suffix);
    if (fileName.isEmpty())
        return 0;
    const QString folder = QStringLiteral("/tmp/pardex-extract");
    const QString target = ExtractTargetPath(folder, fileName);
    if (target.isEmpty() || QFileInfo(target).path() != folder ||
        QFileInfo(target).fileName() != fileName)
        std::abort();
    return 0;
}
