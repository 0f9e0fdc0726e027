/*
 * Pins how the date of a package is read, from raw bytes up to opened packages. ParseVersionDate
 * yields midnight of the day or the date 0. GetPackageDate applies it to Version.txt and throws
 * when that member is missing, whereas datasheet and catalogue packages open all the same.
 * ReadVersionFileDate reads a loose file and returns no value on failure.
 */
#include "core/PackageDate.h"

#include "core/DataPackage.h"
#include "core/DataPackages.h"
#include "core/PackageFixtures.h"

#include <gtest/gtest.h>

namespace {

struct DateCase
{
    const char *why;
    // Holds bytes with a length, because the UTF-16 case contains zero bytes at which a plain C
    // string would end.
    QByteArray text;
    QDate expected; // null: the date 0
};

const DateCase kDates[] = {
    {"plain", "2024-05-17", QDate(2024, 5, 17)},
    {"byte-order mark and line break",
     "\xEF\xBB\xBF"
     "2024-05-17\r\n",
     QDate(2024, 5, 17)},
    {"slashes as separators", "2024/05/17", QDate(2024, 5, 17)},
    {"any separators", "2024x05y17", QDate(2024, 5, 17)},
    {"further lines follow", "2024-05-17\r\nBuild 7\r\n", QDate(2024, 5, 17)},
    {"blanks and empty lines around", "  2024-05-17 \r\n\r\n", QDate(2024, 5, 17)},
    {"two-digit year", "24-05-17", QDate()},
    {"fewer than 9 characters", "2024-05", QDate()},
    {"impossible date", "2024-02-30", QDate()},
    {"not a number", "20x4-05-17", QDate()},
    {"empty", "", QDate()},
    {"UTF-16 is not read",
     QByteArray("\xFF\xFE"
                "2\0000\0002\0004\0",
                10),
     QDate()},
};

TEST(PackageDate, VersionTextCases)
{
    for (const DateCase &c : kDates) {
        SCOPED_TRACE(c.why);
        const QDateTime date = ParseVersionDate(c.text);
        // The null QDate of the table is turned into the date 0, which is itself a valid day.
        EXPECT_EQ(date,
                  c.expected.isNull() ? PackageDateZero() : QDateTime(c.expected, QTime(0, 0)));
    }
    EXPECT_EQ(PackageDateZero().date(), QDate(1899, 12, 30));
}

TEST(PackageDate, MissingOrUnreadableVersionMember)
{
    PackageFolder folder;
    const QString without = folder.write("Datasheets.EN.DAT", {{"10000.pdf", "%PDF-1.4"}});
    TDataPackage archive;
    ASSERT_TRUE(archive.open(without));
    try {
        GetPackageDate(archive, "Datasheets.EN.DAT");
        // Ends the test when the call returns normally; otherwise a missing exception would pass
        // unnoticed.
        FAIL() << "missing Version.txt raised nothing";
    } catch (const EPackageError &e) {
        EXPECT_EQ(e.Message(), "Version.txt not found in file: Datasheets.EN.DAT");
    }

    // Language packages go on without it, with the date 0.
    TDatasheetPackage datasheets;
    EXPECT_TRUE(datasheets.open(without));
    EXPECT_EQ(datasheets.date(), PackageDateZero());
    const QString catalogue =
        folder.write("Catalog.EN.CAT", {{"PDF.TXT", "CAT_A\r\n"}, {"PARTNO_.TXT", "10000\r\n"}});
    TCatalogPackage catalog;
    EXPECT_TRUE(catalog.open(catalogue));
    EXPECT_EQ(catalog.date(), PackageDateZero());

    // A member that cannot be decrypted gives the date 0 too.
    const QString locked = folder.write("Locked.DAT", {{"Version.txt", "2024-05-17"}}, "other");
    // Opening works because the directory of a zip is readable without the password; only reading
    // the member fails.
    ASSERT_TRUE(archive.open(locked));
    EXPECT_EQ(GetPackageDate(archive, "Locked.DAT"), PackageDateZero());
}

TEST(PackageDate, VersionFileOfItsOwn)
{
    PackageFolder folder;
    // The file is closed when the lambda returns, so its bytes are on disk before the path is
    // used.
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile f(folder.path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    EXPECT_EQ(ReadVersionFileDate(write("a.txt", "\xEF\xBB\xBF 2025-07-01\r\nnotes\r\n")),
              QDateTime(QDate(2025, 7, 1), QTime(0, 0)));
    // Unreadable text and a missing file both give no value, which a caller can tell from a real
    // date.
    EXPECT_FALSE(ReadVersionFileDate(write("b.txt", "July 2025")).has_value());
    EXPECT_FALSE(ReadVersionFileDate(folder.path("missing.txt")).has_value());
}

} // namespace
