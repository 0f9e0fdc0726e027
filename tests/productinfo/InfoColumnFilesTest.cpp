/*
 * Checks the path from a customer folder to a loaded information column, and the reading of
 * message files. A test writes files into a temporary folder, lists their names, lets the reader
 * pick the file that belongs to a column number and compares the parsed settings and entries.
 * Where the choice of file does not matter, the bytes go straight to ReadInfoColumnData. Bad dates
 * are covered for both kinds of file, which report them differently.
 */
#include "productinfo/InfoColumnFiles.h"

#include "CustomerFixtures.h"
#include "platform/Exceptions.h"
#include "productinfo/CustomerCipher.h"

#include <gtest/gtest.h>

namespace {

// A fixed day keeps the expiry checks independent of the clock. The expiry date used below,
// 16-05-2026, is the day before it.
const QDate kToday(2026, 5, 17);

// Lists again on each call, so a test that adds a file must call it anew to have the new name
// considered.
QStringList listing(const TCustomerFolderFixture &f)
{
    return CustomerFiles::ListDataFolderFiles(f.Folder(),
                                              QStringLiteral("AdditionalInformation*.txt"));
}

TEST(InfoColumnFiles, SourceOfEachColumn)
{
    TCustomerFolderFixture f;
    // 1b is written before 1a, so the order of creation cannot be what makes 1a the expected
    // answer.
    f.Write(QStringLiteral("AdditionalInformation1b.txt"), QStringLiteral("[Settings]"));
    f.Write(QStringLiteral("AdditionalInformation1a.txt"), QStringLiteral("[Settings]"));
    f.Write(QStringLiteral("additionalinformation2.txt"), QStringLiteral("[Settings]"));
    const QStringList names = listing(f);
    // Of two names with the prefix of column 1 the first listed one.
    EXPECT_EQ(ChooseInfoColumnSource(1, f.Folder(), names).FileName,
              QStringLiteral("AdditionalInformation1a.txt"));
    // The prefix is compared as written.
    EXPECT_TRUE(ChooseInfoColumnSource(2, f.Folder(), names).Empty());

    TCustomerFolderFixture g;
    // Column 1 also accepts a name that carries no column number.
    g.Write(QStringLiteral("AdditionalInformation.de.txt"), QStringLiteral("[Settings]"));
    EXPECT_EQ(ChooseInfoColumnSource(1, g.Folder(), listing(g)).FileName,
              QStringLiteral("AdditionalInformation.de.txt"));
    // Once the plain name without any addition is there, it wins over the ".de" file, and its
    // capitals do not matter, unlike those of the numbered prefix above.
    g.Write(QStringLiteral("ADDITIONALINFORMATION.TXT"), QStringLiteral("[Settings]"));
    EXPECT_EQ(ChooseInfoColumnSource(1, g.Folder(), listing(g)).FileName,
              QStringLiteral("ADDITIONALINFORMATION.TXT"));
    // The names without a number serve column 1 alone; column 3 does not fall back to them.
    EXPECT_TRUE(ChooseInfoColumnSource(3, g.Folder(), listing(g)).Empty());
}

TEST(InfoColumnFiles, ReadsTheColumn)
{
    TCustomerFolderFixture f;
    // The key depends on the user id and on the part number, so this text can be read only as the
    // entry 1002304 of user 1234. Changing either number here means changing it in the file text
    // or in TestKeys below too.
    const QString secret = CustomerCipher::EncryptText(QStringLiteral("8045 instead"),
                                                       CustomerCipher::EntryKey(1234, 1002304));
    // Both %1 places receive the same scrambled text. Under 10000 it is not at home, so only that
    // entry's key is checked and not its text. The line without an equals sign yields no entry,
    // which leaves three.
    f.Write(QStringLiteral("AdditionalInformation4.txt"),
            QStringLiteral("[Settings]\nAdditionalInformationDescription=Alternatives\n"
                           "EmptyValueAdditionalInformation=-\nForceColumnPosition=3\n"
                           "Color=$00E0FFE0\nAllowEdit=1\nColumnAlignmentLeft=1\n"
                           "ShowAlternatives=1\nCryptedX=1\nShowFilter=0\n"
                           "[Additional_Information]\nno equals sign\n10000=plain? no: %1\n"
                           "1002304=%1\nA-7=not a number\n")
                .arg(secret));
    QStringList problems;
    const TInfoColumnFile c =
        ReadInfoColumn(4, f.Folder(), listing(f), TestKeys(1234), kToday, problems);
    // Stops here when loading failed, because the entries are accessed by index further down.
    ASSERT_TRUE(c.Loaded);
    EXPECT_TRUE(c.Error.isEmpty());
    EXPECT_EQ(c.Description, QStringLiteral("Alternatives"));
    EXPECT_EQ(c.EmptyValue, QStringLiteral("-"));
    EXPECT_EQ(c.ColumnPosition, 3);
    // The dollar sign in the file marks a hexadecimal number.
    EXPECT_EQ(c.Color, 0x00E0FFE0u);
    EXPECT_TRUE(c.AllowEdit);
    EXPECT_TRUE(c.AlignLeft);
    EXPECT_TRUE(c.ShowAlternatives);
    EXPECT_EQ(c.ShowFilter, 0);
    EXPECT_EQ(c.Entries.Keys(), (QStringList{"10000", "1002304", "A-7"}));
    EXPECT_EQ(c.Entries[1].Text, QStringLiteral("8045 instead"));
    // Not a whole number: taken as written.
    EXPECT_EQ(c.Entries[2].Text, QStringLiteral("not a number"));
}

TEST(InfoColumnFiles, FilterPanelAndExpiry)
{
    // The setting has three states: 1 and 0 as written, and -1 when the line is absent or holds
    // something else, such as "yes".
    const struct
    {
        const char *line;
        int showFilter;
    } cases[] = {{"", -1}, {"ShowFilter=1", 1}, {"ShowFilter=0", 0}, {"ShowFilter=yes", -1}};
    TCustomerFolderFixture f;
    for (const auto &c : cases) {
        QStringList problems;
        // The case's line is the last one and has no line break behind it, so this also covers a
        // file that ends in the middle of a line.
        const TInfoColumnFile col =
            ReadInfoColumnData(2, QByteArray("[Settings]\r\n") + c.line, QStringLiteral("x"),
                               f.Folder(), TestKeys(), kToday, problems);
        EXPECT_EQ(col.ShowFilter, c.showFilter) << c.line;
        EXPECT_FALSE(col.Expiry);
    }
    QStringList problems;
    // Expired by one day, yet the column is loaded with its entry and its date. The reader does
    // not drop an expired column, so callers have to look at Expiry themselves.
    const TInfoColumnFile expired = ReadInfoColumnData(
        2, "[Settings]\r\nExpirationDate=16-05-2026\r\n[Additional_Information]\r\n1=a\r\n",
        QStringLiteral("AdditionalInformation2.txt"), f.Folder(), TestKeys(), kToday, problems);
    EXPECT_TRUE(expired.Loaded);
    ASSERT_TRUE(expired.Expiry);
    EXPECT_EQ(expired.Entries.size(), 1);
    // A date that is no date stops the column before it is loaded.
    const TInfoColumnFile broken = ReadInfoColumnData(
        2, "[Settings]\r\nExpirationDate=someday\r\n[Additional_Information]\r\n1=a\r\n",
        QStringLiteral("AdditionalInformation2.txt"), f.Folder(), TestKeys(), kToday, problems);
    // The entry below the bad date is well formed but must not show up: a column that is not
    // loaded carries an error text and no entries.
    EXPECT_FALSE(broken.Loaded);
    EXPECT_FALSE(broken.Error.isEmpty());
    EXPECT_TRUE(broken.Entries.isEmpty());
}

TEST(InfoColumnFiles, Messages)
{
    // The first equals sign ends the key, the first semicolon the text and the next one the link.
    // "10000=a=b;c;d" thus gives the key 10000, the text "a=b" and the link "c", and "d" is
    // dropped.
    const struct
    {
        const char *line, *key, *text, *link;
    } cases[] = {
        {"10000=Phased out;https://example.org/n", "10000", "Phased out", "https://example.org/n"},
        {"10000=Ends with a semicolon;", "10000", "Ends with a semicolon", ""},
        {"10000=Plain", "10000", "Plain", ""},
        {"10000=a=b;c;d", "10000", "a=b", "c"},
        {"=No part number", "", "No part number", ""},
    };
    for (const auto &c : cases) {
        const TAddInfo m = ParseMessageLine(QString::fromLatin1(c.line));
        EXPECT_EQ(m.Key, QString::fromLatin1(c.key)) << c.line;
        EXPECT_EQ(m.Text, QString::fromLatin1(c.text)) << c.line;
        EXPECT_EQ(m.Link, QString::fromLatin1(c.link)) << c.line;
    }

    TCustomerFolderFixture f;
    f.Write(QStringLiteral("AdditionalMessage.txt"),
            QStringLiteral("[Settings]\nDocumentLink=%exedir%\\Doc\\note.pdf\n"
                           "[Additional_Information]\n10000=Read me;\nno message\n9=Nine\n"));
    const TMessageFile m = ReadMessageFile(
        f.Folder(),
        CustomerFiles::ListDataFolderFiles(f.Folder(), QStringLiteral("AdditionalMessage*.txt")),
        kToday);
    EXPECT_TRUE(m.Loaded);
    // The placeholder comes back as written; reading the file does not expand it.
    EXPECT_EQ(m.DocumentLink, QStringLiteral("%exedir%\\Doc\\note.pdf"));
    EXPECT_EQ(m.Entries.Keys(), (QStringList{"10000", "9"}));
    // Opening for writing empties the file first, so nothing of the earlier message text remains.
    f.Write(QStringLiteral("AdditionalMessage.txt"),
            QStringLiteral("[Settings]\nExpirationDate=1.1.2020\n"));
    // A date the reader cannot take raises an exception here, whereas the column reader returns a
    // result with Error set.
    EXPECT_THROW(ReadMessageFile(f.Folder(), {QStringLiteral("AdditionalMessage.txt")}, kToday),
                 EConvertError);
}

} // namespace
