// A data package as found in the program folder: the archive's directory and members, each
// member read and extracted into a private folder, and the package opened as each kind.
#include "FuzzSupport.h"
#include "core/DataPackage.h"
#include "core/DataPackages.h"

#include <QDir>
#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path =
        Fuzz::WriteFile(QStringLiteral("package/Fuzz.CAT"), Fuzz::Bytes(data, size));
    const QString extractFolder = Fuzz::Folder() + QStringLiteral("/extract");
    QDir().mkpath(extractFolder);

    TDataPackage package;
    if (package.open(path, QString::fromLatin1(kPackagePasswordPlaceholder))) {
        const QStringList names = package.memberNames();
        for (const QString &name : names.mid(0, 32)) {
            try {
                package.readLines(name);
                const QString file =
                    package.extractMember(name, extractFolder, QStringLiteral("EN"));
                if (file.isEmpty())
                    continue;
                const QString canonical = QFileInfo(file).canonicalFilePath();
                Fuzz::Check(QFileInfo(canonical).absolutePath() ==
                                QFileInfo(extractFolder).canonicalFilePath(),
                            "a member is extracted into the folder");
                QFile::remove(file);
            } catch (const Exception &) {
            }
        }
    }
    package.close();

    // Opening never raises: a broken package is only not available.
    TCatalogPackage catalog;
    if (catalog.open(path)) {
        for (int i = 0; i < catalog.FCatalogPartNos().Count() && i < 16; ++i)
            catalog.DocumentMembers(catalog.FCatalogPartNos()[i]);
    }
    TOpInstrPackage opInstr;
    opInstr.open(path);
    TDatasheetPackage datasheets;
    datasheets.open(path);
    TPicturePackage pictures;
    if (pictures.open(path, Fuzz::Folder() + QStringLiteral("/local/Pictures.PIC"))) {
        for (int i = 0; i < pictures.FPicPartNos().Count() && i < 16; ++i)
            pictures.PictureMemberName(TPicturePackage::Kind::Thumbnail, pictures.FPicPartNos()[i]);
    }
    return 0;
}
