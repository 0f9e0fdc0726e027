/*
 * Changes single entries in customer text files and reads the files back with the matching
 * readers. Each test writes a start file into a folder of its own and runs its edits in order,
 * each one working on what the edit before left on disk. The parsed results show that the entries
 * mean what was written. The raw bytes show what parsing would hide: line ends, the place of a new
 * line, the byte order mark and the scrambling.
 */
#include "productinfo/CustomerFileEdits.h"

#include "CustomerFixtures.h"
#include "core/ProductListColumns.h"
#include "productinfo/InfoColumnFiles.h"
#include "productinfo/ProductFilterFiles.h"
#include "productinfo/SearchKeyFile.h"

#include <gtest/gtest.h>

namespace {

using namespace CustomerFileEdits;
// A fixed day goes to the readers that check expiry, so the results do not depend on the clock.
const QDate kToday(2026, 5, 17);

// Reads the file again from disk, so it shows the edits made up to the call. Problems the reader
// collects are dropped; the tests judge the keys alone.
TSearchKeyFile readKeys(const TCustomerFolderFixture &f)
{
    QStringList problems;
    return ReadSearchKeyFile(f.Folder(), {QStringLiteral("AdditionalSearchkey.txt")}, kToday,
                             problems);
}

// The key section is not the last one: a new key still lands in it; a changed key replaces
// its own line.
TEST(CustomerFileEdits, SearchKeyLines)
{
    TCustomerFolderFixture f;
    const QString path = f.Write(QStringLiteral("AdditionalSearchkey.txt"),
                                 QStringLiteral("[Additional_SearchKey]\nA-1=10000\nB-2=9\n\n"
                                                "[Settings]\nAdditionalSearchDescription=Ours\n"));
    // An empty old key means that the line is new. Otherwise the second argument names the line to
    // replace, and the third is the complete new line.
    WriteSearchKey(path, QString(), QStringLiteral("C-3=77;KZU-1"));
    WriteSearchKey(path, QStringLiteral("A-1"), QStringLiteral("A-1=10000;;;doc.pdf"));
    // A chosen key that has no line in this file (it came from another file) is added.
    WriteSearchKey(path, QStringLiteral("Z-9"), QStringLiteral("Z-9=1002304"));

    const TSearchKeyFile keys = readKeys(f);
    EXPECT_EQ(keys.Description, QStringLiteral("Ours"));
    // Replacing A-1 keeps its place at the top, and new keys follow in the order they were
    // written. A key with a second field shows it after a bar; the others show their name alone.
    EXPECT_EQ(SearchKeyItems(keys.Keys), (QStringList{"A-1", "B-2", "C-3 | KZU-1", "Z-9"}));
    EXPECT_EQ(keys.Keys[0].Field(SearchKeyField::DocLink), QStringLiteral("doc.pdf"));
    // The new keys stand before the blank line that closes the section, not after it, and the line
    // ends are CR LF.
    EXPECT_EQ(QString::fromLatin1(f.Read(QStringLiteral("AdditionalSearchkey.txt"))),
              QStringLiteral("[Additional_SearchKey]\r\nA-1=10000;;;doc.pdf\r\nB-2=9\r\n"
                             "C-3=77;KZU-1\r\nZ-9=1002304\r\n\r\n[Settings]\r\n"
                             "AdditionalSearchDescription=Ours\r\n"));

    // A file without the key section gets one.
    const QString bare = f.Write(QStringLiteral("Other.txt"), QStringLiteral("[Settings]\n"));
    // The new section goes to the end of the file, set off by a blank line.
    WriteSearchKey(bare, QString(), QStringLiteral("N=1"));
    EXPECT_EQ(QString::fromLatin1(f.Read(QStringLiteral("Other.txt"))),
              QStringLiteral("[Settings]\r\n\r\n[Additional_SearchKey]\r\nN=1\r\n"));
}

TEST(CustomerFileEdits, FilterMembership)
{
    TCustomerFolderFixture f;
    // 10000 is listed twice on purpose: taking it out must remove both lines, or the product would
    // still belong to the filter.
    const QString path = f.Write(QStringLiteral("ProductFilter3.txt"),
                                 QStringLiteral("[PartNumbers]\n10000\n9\n10000\n[Settings]\n"
                                                "FilterDescriptionShort=F3\n"));
    WriteFilterMembership(path, QStringLiteral("1002304"), true);
    WriteFilterMembership(path, QStringLiteral("10000"), false);
    QStringList problems;
    // The result is indexed by the number in the file name, so ProductFilter3.txt fills entry 3.
    const TProductFilters filters =
        ReadProductFilters(f.Folder(), {QStringLiteral("ProductFilter3.txt")}, problems);
    EXPECT_EQ(filters[3].PartNumbers.lines(), (QStringList{"9", "1002304"}));
    EXPECT_EQ(filters[3].DescriptionShort, QStringLiteral("F3"));
}

TEST(CustomerFileEdits, InformationTexts)
{
    TCustomerFolderFixture f;
    // UTF-16 with its mark: the edit keeps both.
    const QString path =
        f.Write(QStringLiteral("AdditionalInformation2.txt"),
                QStringLiteral("[Additional_Information]\n10000=old\n10000=older\n[Settings]\n"
                               "AdditionalInformationDescription=Price \u20AC\n"),
                TextCodec::Encoding::Utf16LE);
    // One call changes both lines of 10000. The euro sign checks that the new text is written in
    // the file's own encoding.
    WriteInfoText(path, QStringLiteral("10000"), QStringLiteral("new \u20AC"), TestKeys());
    // No line for the part number yet: one is added to the section.
    WriteInfoText(path, QStringLiteral("9"), QStringLiteral("nine"), TestKeys());
    EXPECT_TRUE(f.Read(QStringLiteral("AdditionalInformation2.txt")).startsWith("\xFF\xFE"));
    QStringList problems;
    const TInfoColumnFile c =
        ReadInfoColumn(2, f.Folder(), {QStringLiteral("AdditionalInformation2.txt")}, TestKeys(),
                       kToday, problems);
    EXPECT_EQ(c.Description, QStringLiteral("Price \u20AC"));
    // The double key is still there twice: the edit changes texts and does not merge lines.
    EXPECT_EQ(c.Entries.Keys(), (QStringList{"10000", "10000", "9"}));
    EXPECT_EQ(c.Entries[0].Text, QStringLiteral("new \u20AC"));
    EXPECT_EQ(c.Entries[1].Text, QStringLiteral("new \u20AC"));
    EXPECT_EQ(c.Entries[2].Text, QStringLiteral("nine"));
}

// An edit of a scrambled file is scrambled again with the file's key: it reads back as
// typed, also for another user of the same domain.
TEST(CustomerFileEdits, ScrambledInformationFile)
{
    TCustomerFolderFixture f;
    const QString path =
        f.Write(QStringLiteral("AdditionalInformation1.txt"),
                QStringLiteral("[Settings]\nDCryptedX=1\n[Additional_Information]\n"));
    // Written with TestKeys(1, 77) and read below with TestKeys(2, 77). The text can only come
    // back if the differing first number has no effect on this file's key.
    WriteInfoText(path, QStringLiteral("1002304"), QStringLiteral("caf\u00E9 only"),
                  TestKeys(1, 77));
    // Looks for the plain letters of the text, as the bytes of the accented one depend on the
    // encoding.
    EXPECT_FALSE(QString::fromLatin1(f.Read(QStringLiteral("AdditionalInformation1.txt")))
                     .contains(QStringLiteral("only")));
    // Only the entry's text is scrambled. The section line stays readable, and no byte order mark
    // is put before it.
    EXPECT_EQ(f.Read(QStringLiteral("AdditionalInformation1.txt")).left(3), QByteArray("[Se"));
    QStringList problems;
    const TInfoColumnFile c =
        ReadInfoColumn(1, f.Folder(), {QStringLiteral("AdditionalInformation1.txt")},
                       TestKeys(2, 77), kToday, problems);
    // Stops the test here if the entry is missing, since the next line indexes the list.
    ASSERT_EQ(c.Entries.size(), 1);
    EXPECT_EQ(c.Entries[0].Text, QStringLiteral("caf\u00E9 only"));
}

} // namespace
