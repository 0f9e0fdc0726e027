#include "core/ArticleNumbers.h"
#include "core/ArticleOrder.h"
#include "core/CatalogueImages.h"
#include "platform/Exceptions.h"
#include "platform/HashedStringList.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSaveFile>
#include <cstdio>

// Bakes catalogue table files into the file of list images that the program carries:
//   pardex-table-bake OUTPUT NAME FILE [NAME FILE]...
// Beside OUTPUT it writes OUTPUT.h, a header that names the file's checksum: the source that
// embeds the file includes it, so that a compiler cache sees the file change.
// Each table is loaded as the program loaded its file before (the same list code), so the
// images hold exactly that decoding, its line starts and its hash. Beside them goes the order
// of the articles by their sort numbers, which depends on the tables alone.
int main(int argc, char **argv)
{
    if (argc < 2 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: %s OUTPUT NAME FILE [NAME FILE]...\n", argv[0]);
        return 2;
    }
    try {
        QList<CatalogueImages::TTable> tables;
        for (int i = 2; i + 1 < argc; i += 2) {
            const QString path = QString::fromLocal8Bit(argv[i + 1]);
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                throw EFileError(QStringLiteral("Cannot open %1: %2").arg(path, f.errorString()));
            tables.append(
                {QString::fromLocal8Bit(argv[i]), THashedStringList::LoadPermanent(f.readAll())});
        }
        const auto find = [&tables](const char *name) -> const THashedStringList * {
            for (const CatalogueImages::TTable &t : tables) {
                if (t.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                    return &t.list;
            }
            return nullptr;
        };
        QList<CatalogueImages::TBlob> derived;
        if (const THashedStringList *partNo = find("PARTNO_")) {
            const std::array<const THashedStringList *, 5> treeNodes = {
                find("TREENODE1"), find("TREENODE2"), find("TREENODE3"), find("TREENODE4"),
                find("TREENODE5")};
            derived.append(
                {QString::fromLatin1(ArticleNumbers::kBakedName),
                 ArticleNumbers::ToBytes(ArticleNumbers::Compute(
                     *partNo, find("SORTTYPE_"), treeNodes, find("XYNO_"), find("BNN_ID")))});
            derived.append(
                {QString::fromLatin1(ArticleOrder::kBakedName),
                 ArticleOrder::ToBytes(ArticleOrder::Compute(*partNo, find("SORTTYPE_")))});
        }
        const QByteArray baked = CatalogueImages::Bake(tables, derived);
        const QString out = QString::fromLocal8Bit(argv[1]);
        QSaveFile save(out);
        if (!save.open(QIODevice::WriteOnly) || save.write(baked) != baked.size() || !save.commit())
            throw EFileError(QStringLiteral("Cannot write %1: %2").arg(out, save.errorString()));
        const QByteArray stamp =
            "// The baked catalogue tables' SHA-256 (made by the build).\n// " +
            QCryptographicHash::hash(baked, QCryptographicHash::Sha256).toHex() + '\n';
        QSaveFile header(out + QStringLiteral(".h"));
        if (!header.open(QIODevice::WriteOnly) || header.write(stamp) != stamp.size() ||
            !header.commit())
            throw EFileError(
                QStringLiteral("Cannot write %1: %2").arg(header.fileName(), header.errorString()));
    } catch (const Exception &e) {
        std::fprintf(stderr, "pardex-table-bake: %s\n", e.what());
        return 1;
    }
    return 0;
}
