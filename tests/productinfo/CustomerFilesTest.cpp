/*
 * Tests the helpers for customer files: listing a folder, finding a file, resolving Windows paths,
 * reading colours and judging expiry dates. The folder tests need real files, because the case of
 * names on disk is part of the result; the colour and expiry tests work in memory. The helpers
 * report trouble in different ways, which callers must tell apart. A missing file gives an empty
 * result, a bad colour gives the default and a problem text, and an unreadable expiry date throws.
 */
#include "productinfo/CustomerFiles.h"

#include "CustomerFixtures.h"
#include "platform/Exceptions.h"
#include "platform/IniFile.h"

#include <gtest/gtest.h>

namespace {

using namespace CustomerFiles;

// Names compared without case, as a Windows listing gives them; the mask ignores case.
TEST(CustomerFiles, ListingOrder)
{
    TCustomerFolderFixture f;
    for (const char *name :
         {"productfilter2.txt", "ProductFilter10.txt", "ProductFilter1.txt", "PRODUCTFILTER3.TXT",
          "ProductFilter_b.txt", "ProductFilter1.bak", "Other.txt"})
        f.Write(QString::fromLatin1(name), QStringLiteral("[Settings]"));
    // Names sort as text, not by number: 10 comes before 2, and the underscore after the digits.
    // Sorting with case would put PRODUCTFILTER3.TXT first. The .bak file and Other.txt do not
    // match the mask.
    EXPECT_EQ(ListDataFolderFiles(f.Folder(), QStringLiteral("ProductFilter*.txt")),
              (QStringList{"ProductFilter1.txt", "ProductFilter10.txt", "productfilter2.txt",
                           "PRODUCTFILTER3.TXT", "ProductFilter_b.txt"}));
    EXPECT_TRUE(ListDataFolderFiles(f.Folder(), QStringLiteral("Customers*.txt")).isEmpty());
    EXPECT_TRUE(ListDataFolderFiles(f.Folder() + QStringLiteral("missing"), QStringLiteral("*.txt"))
                    .isEmpty());

    // A sub-folder is listed only where it comes first.
    QDir(f.Folder()).mkdir(QStringLiteral("ProductFilter0.txt"));
    QDir(f.Folder()).mkdir(QStringLiteral("ProductFilter5.txt"));
    const QStringList withFolders =
        ListDataFolderFiles(f.Folder(), QStringLiteral("ProductFilter*.txt"));
    // ProductFilter0.txt sorts before all the files and stays in the list, while
    // ProductFilter5.txt falls among them and is dropped. A caller must therefore expect that the
    // first name may be a folder.
    EXPECT_EQ(withFolders.first(), QStringLiteral("ProductFilter0.txt"));
    EXPECT_FALSE(withFolders.contains(QStringLiteral("ProductFilter5.txt")));

    // The path comes back with the case used on disk, not the case asked for, so it also opens
    // where file names are case-sensitive.
    EXPECT_EQ(FindFile(f.Folder(), QStringLiteral("other.TXT")),
              f.Path(QStringLiteral("Other.txt")));
    // Unlike the listing, the search for one file does not accept a folder of that name.
    EXPECT_EQ(FindFile(f.Folder(), QStringLiteral("ProductFilter0.txt")), QString());
}

TEST(CustomerFiles, WindowsPaths)
{
    TCustomerFolderFixture f;
    QDir(f.Folder()).mkpath(QStringLiteral("Pictures/Small"));
    const QString picture =
        f.Write(QStringLiteral("Pictures/Small/Valve.PNG"), QStringLiteral("x"));
    // The program folder lies inside the data folder here, so %EXEDIR% and a relative path can
    // lead to the same picture from different starting points.
    const QString program = f.Folder() + QStringLiteral("Pictures/");
    // Existing parts take their case from the disk. A path that does not exist still gets its
    // separators changed, but a web address keeps even its backslash, and an empty path stays
    // empty.
    const struct
    {
        QString in, out;
    } cases[] = {
        {QStringLiteral("pictures\\small\\valve.png"), picture},
        {QStringLiteral("%EXEDIR%\\SMALL\\valve.png"), picture},
        {f.Folder() + QStringLiteral("PICTURES\\small\\Valve.png"), picture},
        {QStringLiteral("Pictures\\Missing\\a.png"),
         f.Folder() + QStringLiteral("Pictures/Missing/a.png")},
        {QStringLiteral("https://example.org/a\\b"), QStringLiteral("https://example.org/a\\b")},
        {QString(), QString()},
    };
    // Both sides are cleaned, so a doubled separator where two parts are joined makes no
    // difference.
    for (const auto &c : cases)
        EXPECT_EQ(QDir::cleanPath(ResolvePath(c.in, program, f.Folder())), QDir::cleanPath(c.out))
            << c.in.toStdString();
}

TEST(CustomerFiles, ColourTexts)
{
    TMemIniFile ini;
    ini.SetText(QStringLiteral("[Settings]\nA=clBlack\nB=clwhite\nC=$0080FFFF\nD=255\n"
                               "E=clBtnFace\nF=reddish\nG=\n"));
    // 0x123456 is the default and matches no colour in the list, so a fallback is easy to see. A
    // missing key takes it silently, but a key with an empty value also reports a problem.
    // clBtnFace is a Windows system colour: index 15 under the high byte FF, not a colour value.
    const struct
    {
        const char *key;
        std::uint32_t colour;
        bool problem;
    } cases[] = {
        {"A", 0x000000, false}, {"B", 0xFFFFFF, false},       {"C", 0x0080FFFF, false},
        {"D", 0x0000FF, false}, {"E", 0xFF00000F, false},     {"F", 0x123456, true},
        {"G", 0x123456, true},  {"Missing", 0x123456, false},
    };
    for (const auto &c : cases) {
        // A new list for each case, so the count below belongs to one key alone.
        QStringList problems;
        EXPECT_EQ(ReadColor(ini, QStringLiteral("Settings"), QString::fromLatin1(c.key), 0x123456,
                            QStringLiteral("Filter.txt"), problems),
                  c.colour)
            << c.key;
        EXPECT_EQ(problems.size(), c.problem ? 1 : 0) << c.key;
        if (c.problem) {
            // The problem must name both the file and the key, or the user could not find the line
            // to correct.
            EXPECT_TRUE(problems.first().contains(QStringLiteral("Filter.txt")));
            EXPECT_TRUE(problems.first().contains(QString::fromLatin1(c.key)));
        }
    }
}

TEST(CustomerFiles, ExpiryNotice)
{
    const QDate today(2026, 5, 17);
    // Fixes everything except the date and the message, so each check below depends on these two
    // alone.
    const auto check = [&](const char *date, const char *message = "") {
        return CheckExpirationDate(QStringLiteral("AdditionalSearchkey.txt"),
                                   QString::fromLatin1(date), QString::fromLatin1(message),
                                   QStringLiteral("Information"), QStringLiteral("/data/cust"),
                                   today);
    };
    // No date means that the file does not expire.
    EXPECT_FALSE(check(""));
    EXPECT_FALSE(check("17-05-2026")); // the day itself still counts
    // The day comes first and may have one digit. Read with the month first, this would lie in
    // January and give a notice.
    EXPECT_FALSE(check("1-6-2026"));
    const auto notice = check("16-05-2026");
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->Title, QStringLiteral("Information"));
    // Without a message of its own the notice says that the file is expired, followed by a blank
    // line and the path. The folder is passed without a final slash, so one is added.
    EXPECT_EQ(notice->Text, QStringLiteral("AdditionalSearchkey.txt is expired\n\n"
                                           "/data/cust/AdditionalSearchkey.txt"));
    // The file's own message takes the place of the standard sentence, and a year of two digits is
    // accepted.
    EXPECT_TRUE(check("31-12-25", "Please order new data")->Text.startsWith(u"Please order"));
    // Wrong order, an impossible day, dots and plain words all throw, so a mistyped date is not
    // taken for a file without expiry.
    for (const char *bad : {"2026-05-16", "32-01-2026", "16.05.2026", "soon"})
        EXPECT_THROW(check(bad), EConvertError) << bad;
}

} // namespace
