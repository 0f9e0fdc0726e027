// The index members of the data packages and the look-ups over them: the input's parts
// become the members of a package, which is then opened as each kind.
// Input, separated by NUL bytes: Version.txt, PDF.TXT, PARTNO_.TXT, PIC_.TXT, SYM_.TXT,
// OPINSTRDOCIDS.TXT, OPINSTRFILES.TXT, then part numbers to look up, one a line.
#include "FuzzSupport.h"
#include "core/DataPackages.h"
#include "core/PackageDate.h"
#include "core/PackageWriter.h"

namespace {

const char *const kMembers[] = {"Version.txt", "PDF.TXT",           "PARTNO_.TXT",     "PIC_.TXT",
                                "SYM_.TXT",    "OPINSTRDOCIDS.TXT", "OPINSTRFILES.TXT"};
constexpr int kMemberCount = int(std::size(kMembers));

void checkFound(const THashedStringList &sorted, const QString &key)
{
    const int line = FindByHalving(sorted, key);
    Fuzz::Check(line < 0 || sorted[line].compare(key, Qt::CaseInsensitive) == 0,
                "a line found by halving holds the key");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> parts = Fuzz::Split(Fuzz::Bytes(data, size), '\0', kMemberCount + 1);

    const QDateTime date = ParseVersionDate(parts[0]);
    Fuzz::Check(date.isValid(), "a package date is always a date");

    const QString path = Fuzz::Folder() + QStringLiteral("/Lists.CAT");
    {
        TPackageWriter writer(path, QString::fromLatin1(kPackagePasswordPlaceholder));
        for (int i = 0; i < kMemberCount && i < parts.size(); ++i)
            writer.addMember(QString::fromLatin1(kMembers[i]), parts[i], false);
        if (!writer.commit())
            return 0;
    }
    const QStringList keys = parts.size() > kMemberCount
                                 ? QString::fromUtf8(parts[kMemberCount]).split(u'\n').mid(0, 16)
                                 : QStringList();

    TCatalogPackage catalog;
    if (catalog.open(path)) {
        Fuzz::Check(catalog.date() == date, "the catalogue's date is its Version.txt");
        for (const QString &key : keys) {
            checkFound(catalog.FCatalogPartNos(), key);
            for (const QString &member : catalog.DocumentMembers(key))
                Fuzz::Check(member.endsWith(QStringLiteral(".pdf")), "documents are PDF files");
        }
    }
    TOpInstrPackage opInstr;
    opInstr.open(path);
    TPicturePackage pictures;
    if (pictures.open(path, Fuzz::Folder() + QStringLiteral("/Pictures.PIC"))) {
        for (const QString &key : keys) {
            checkFound(pictures.FPicPartNos(), key);
            for (auto kind : {TPicturePackage::Kind::Picture, TPicturePackage::Kind::Symbol})
                pictures.PictureMemberName(kind, key);
        }
    }
    return 0;
}
