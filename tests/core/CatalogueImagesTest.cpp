// The baked catalogue tables against a decoding of their files, and the directory of baked
// tables when it is damaged.
#include "core/CatalogueImages.h"

#include "core/CatalogueTables.h"
#include "platform/Exceptions.h"
#include "support/CatalogueFiles.h"

#include <QRegularExpression>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Every table: the same lines, and the same look-up of every line, of case variants and of
// values no table holds, as the decoding of its file gives.
TEST(CatalogueImages, EveryBakedTableEqualsTheDecodingOfItsFile)
{
    const QStringList names = CatalogueTables::Names();
    // Guards the loop below, which would pass without checking anything if the list of names came
    // back empty.
    ASSERT_GE(names.size(), 50);
    // The results are compared with the fresh decoding and not with -1, because the empty string
    // does occur: TreeNode5 consists of empty lines.
    const QString absent[] = {QString(), QStringLiteral("\x01"), QStringLiteral("no such value"),
                              QStringLiteral("10000 "), QStringLiteral("\u00e4\u00df")};
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const THashedStringList baked = CatalogueTables::Load(name);
        const THashedStringList fresh = THashedStringList::LoadPermanent(CatalogueFileBytes(name));
        EXPECT_TRUE(baked.IsPermanent());
        EXPECT_LT(baked.AllocatedBytes(), 1024u); // nothing of the table on the heap
        ASSERT_EQ(baked.Count(), fresh.Count());
        // Stops after five bad lines, so that a table shifted by one line does not flood the
        // output.
        int wrong = 0;
        for (int i = 0; i < fresh.Count() && wrong < 5; ++i) {
            const QStringView line = fresh.View(i);
            // The index is compared with the fresh list's answer and not with i, since a text that
            // occurs on several lines has one index for all of them.
            if (baked.View(i) != line || baked.IndexOf(line) != fresh.IndexOf(line)) {
                ADD_FAILURE() << "line " << i << ": " << line.toString().toStdString();
                ++wrong;
            }
            if (i % 53 == 0) {
                for (const QString &variant :
                     {line.toString().toLower(), line.toString().toUpper()})
                    EXPECT_EQ(baked.IndexOf(variant), fresh.IndexOf(variant)) << i;
            }
        }
        for (const QString &value : absent)
            EXPECT_EQ(baked.IndexOf(value), fresh.IndexOf(value));
        // Compares addresses, not texts: the string must point into the table itself and not at a
        // copy.
        EXPECT_EQ(baked.Strings(baked.Count() - 1).constData(),
                  baked.View(baked.Count() - 1).data()); // handed out in place
    }
}

TEST(CatalogueImages, TablesAreFoundWithoutCase)
{
    EXPECT_TRUE(CatalogueTables::Exists(QStringLiteral("PartNo_")));
    EXPECT_TRUE(CatalogueTables::Exists(QStringLiteral("treenode1")));
    EXPECT_FALSE(CatalogueTables::Exists(QStringLiteral("NOSUCHTABLE")));
    // The right side is a bare pointer, so it is read as text up to its terminating null, and a
    // line in a table needs one after it.
    EXPECT_EQ(CatalogueTables::Load(QStringLiteral("partno_")).View(1),
              CatalogueTables::Load(QStringLiteral("PARTNO_")).View(1).data());
    THashedStringList a, b;
    EXPECT_THROW(CatalogueTables::LoadAll(
                     {{QStringLiteral("PARTNO_"), &a}, {QStringLiteral("NOSUCHTABLE"), &b}}),
                 EResNotFound);
    // The missing second table makes the call throw, yet the first list is already filled and
    // stays so.
    EXPECT_EQ(a.Count(), CatalogueTables::Load(QStringLiteral("PARTNO_")).Count());
}

// A page-aligned copy of the bytes, as the program file holds the tables.
struct TAligned
{
    // std::aligned_alloc wants a size that is a multiple of the alignment, so the size is rounded
    // up: 10 bytes take 4096, and exactly 4096 take 8192.
    explicit TAligned(const QByteArray &bytes)
        : size(size_t(bytes.size())),
          data(static_cast<char *>(std::aligned_alloc(4096, (size / 4096 + 1) * 4096)), &std::free)
    {
        std::memcpy(data.get(), bytes.constData(), size);
    }
    // Must stay declared before data, whose initialiser reads it. Members are initialised in the
    // order of declaration.
    size_t size;
    // The block comes from std::aligned_alloc and has to go back through std::free, not delete.
    std::unique_ptr<char, decltype(&std::free)> data;
};

TEST(CatalogueImages, ADamagedDirectoryIsRefusedWithAMessage)
{
    const QByteArray good =
        CatalogueImages::Bake({{QStringLiteral("ONE"), THashedStringList(QStringList{"a", "b"})},
                               {QStringLiteral("TWO"), THashedStringList(QStringList{"c"})}});
    size_t secondAt = 0;
    {
        const TAligned copy(good);
        const QList<CatalogueImages::TEntry> entries =
            CatalogueImages::Open(copy.data.get(), copy.size);
        ASSERT_EQ(entries.size(), 2);
        EXPECT_EQ(entries[1].name, QStringLiteral("TWO"));
        // The entries point into the copy, which ends with this block, so only the distance from
        // its start is kept for the cut made later.
        secondAt = size_t(entries[1].image - copy.data.get());
        const THashedStringList two =
            THashedStringList::FromImage(entries[1].image, entries[1].size);
        EXPECT_EQ(two.lines(), QStringList{"c"});
    }
    struct Case
    {
        const char *what;
        size_t at; // byte to change, or the size to cut to
        bool cut;
    };
    // Bytes 79 and 87 are the last bytes of the first table's offset and size. On a little-endian
    // machine these are the most significant ones, so 0x7f there gives a value far beyond the
    // data, where a changed low byte might still look plausible.
    const Case cases[] = {
        {"mark", 0, false},
        {"version", 8, false},
        {"table count", 15, false},
        {"offset of a table", 16 + 56 + 7, false},
        {"size of a table", 16 + 56 + 8 + 7, false},
        {"cut in the header", 10, true},
        {"cut in a table", secondAt + 10, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case damages its own copy, so it shows one fault at a time.
        QByteArray bad = good;
        if (c.cut)
            bad.truncate(qsizetype(c.at));
        else
            bad[qsizetype(c.at)] = char(0x7f);
        const TAligned copy(bad);
        try {
            CatalogueImages::Open(copy.data.get(), copy.size);
            ADD_FAILURE() << "accepted";
        } catch (const EStringListError &e) {
            // Other exception types are not caught here and fail the test, as does a message
            // without this prefix.
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Damaged catalogue tables: ")))
                << e.what();
        }
    }
}

} // namespace
