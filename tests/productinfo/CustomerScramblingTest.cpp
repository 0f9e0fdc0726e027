/*
 * Checks how scrambled customer data gets its key and comes back as text. Two tables pair marker
 * names with a user's keys and state the key that information entries and product lines take from
 * them. The expected keys of the X markers in the information table come from EntryKey itself, so
 * that table tests the choice of the key and not EntryKey's arithmetic. The later tests scramble a
 * single value or a list of file lines in place, then read the result with the matching decrypt
 * function or the column reader.
 */
#include "productinfo/CustomerScrambling.h"

#include "CustomerFixtures.h"
#include "platform/Exceptions.h"
#include "productinfo/CustomerCipher.h"
#include "productinfo/InfoColumnFiles.h"

#include <gtest/gtest.h>

namespace {

using CustomerCipher::EntryKey;

// Sets a flag for each marker name in a blank-separated list. Whole names are compared, so
// "CryptedX" does not set Crypted as well. A misspelled name sets nothing and raises no error,
// which would turn a table row into a test of fewer markers.
TScrambleMarkers markers(const char *names)
{
    TScrambleMarkers m;
    const QStringList list = QString::fromLatin1(names).split(u' ', Qt::SkipEmptyParts);
    m.Crypted = list.contains(u"Crypted");
    m.DCrypted = list.contains(u"DCrypted");
    m.FCrypted = list.contains(u"FCrypted");
    m.CryptedX = list.contains(u"CryptedX");
    m.DCryptedX = list.contains(u"DCryptedX");
    m.ECryptedX = list.contains(u"ECryptedX");
    m.FCryptedX = list.contains(u"FCryptedX");
    return m;
}

// Which key unscrambles an information text: the first marker this user may use decides.
TEST(CustomerScrambling, InformationKeyByMarker)
{
    TScrambleKeys k = TestKeys(1234, 5678);
    // Both variants are copied from k before their flags are set, so each differs from the
    // ordinary user only in what the next lines change.
    TScrambleKeys internal = k;
    internal.InternalUser = true;
    TScrambleKeys dealer = k;
    dealer.DealerBranded = true;
    dealer.DealerKeyBase = 3000;
    // Must stay the same number as the part number text passed to AddInfoKey in the loop below, or
    // the EntryKey rows compare keys of different entries.
    const int n = 12345; // offset 12339
    // A marker without X yields the bare key, one with X a key mixed with the part number.
    // Example: "FCryptedX DCrypted" gives the ordinary user 5678, because the internal marker is
    // passed over and the domain key is next in line.
    const struct
    {
        const char *markers;
        const TScrambleKeys *keys;
        std::optional<std::uint16_t> key;
    } cases[] = {
        {"", &k, std::nullopt},
        {"Crypted", &k, 1234},
        {"CryptedX", &k, EntryKey(1234, n)},
        {"Crypted CryptedX", &k, 1234},
        {"FCrypted", &k, std::nullopt}, // internal users only
        {"FCrypted", &internal, 0x5A17},
        {"FCryptedX DCrypted", &k, 5678},
        {"FCryptedX", &internal, EntryKey(0x5A17, n)},
        {"ECryptedX DCryptedX", &k, EntryKey(0x2C4D, n)},
        {"DCrypted DCryptedX", &k, 5678},
        {"DCryptedX", &k, EntryKey(5678, n)},
        // A dealer's build: its own key base, the everybody key over it, nothing else.
        {"FCryptedX", &dealer, EntryKey(3000, n)},
        {"FCryptedX ECryptedX", &dealer, EntryKey(0x2C4D, n)},
        {"Crypted CryptedX DCryptedX", &dealer, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AddInfoKey(QStringLiteral("12345"), markers(c.markers), *c.keys), c.key)
            << c.markers;
    // A part number that is not a whole number is never unscrambled.
    EXPECT_EQ(AddInfoKey(QStringLiteral("12A45"), markers("Crypted ECryptedX"), k), std::nullopt);
    // An empty part number counts as no whole number either, even with the marker meant for
    // everybody.
    EXPECT_EQ(AddInfoKey(QString(), markers("ECryptedX"), k), std::nullopt);
}

// Product lines have no part number to mix in, so here the X markers yield the bare key. With
// "FCryptedX ECryptedX" an internal user gets 0x5A17, while anyone else falls through to 0x2C4D.
TEST(CustomerScrambling, ProductLineKeyByMarker)
{
    TScrambleKeys k = TestKeys(1234, 5678);
    TScrambleKeys internal = k;
    internal.InternalUser = true;
    const struct
    {
        const char *markers;
        const TScrambleKeys *keys;
        std::optional<std::uint16_t> key;
    } cases[] = {
        {"", &k, std::nullopt},
        {"Crypted DCrypted FCrypted", &internal, std::nullopt}, // not for product lines
        {"CryptedX ECryptedX", &k, 1234},
        {"FCryptedX ECryptedX", &k, 0x2C4D},
        {"FCryptedX ECryptedX", &internal, 0x5A17},
        {"DCryptedX", &k, 5678},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ProductLineKey(markers(c.markers), *c.keys), c.key) << c.markers;
}

// An information entry scrambled with any whole-number part number reads back, also where
// the key plus the offset wraps past 65535.
TEST(CustomerScrambling, InformationEntriesComeBack)
{
    // The user id lies just below the 16-bit limit. With the offset 12339 noted above for part
    // number 12345, 65530 + 12339 = 77869, which leaves 12333 in 16 bits.
    TScrambleKeys k = TestKeys(65530, 1);
    const TScrambleMarkers m = markers("CryptedX");
    for (const char *partNo : {"0", "9", "10", "12345", "99999999", "-42", "2147483647"}) {
        const QString key = QString::fromLatin1(partNo);
        const QString text = QStringLiteral("Alternative: 8045; \u00DCberwurf");
        // The value starts right behind the equals sign, at index key.size() + 1, which is 6 for
        // "12345". The inequality check matters because a writer and a reader that both did
        // nothing would also pass the round trip.
        const QString line = key + u'=' + ScrambleAddInfoValue(key, text, m, k);
        EXPECT_NE(line.mid(key.size() + 1), text);
        EXPECT_EQ(DecryptAddInfoValue(key.size() + 1, key, line, m, k), text) << partNo;
    }
}

// The data header stands at index 2 and the entries at 3 and 5. A marker line inserted above the
// header moves these to 3, 4 and 6.
QStringList infoFile()
{
    return {QStringLiteral("[Settings]"),
            QStringLiteral("AdditionalInformationDescription=Stock"),
            QStringLiteral("[Additional_Information]"),
            QStringLiteral("10000=in stock"),
            QStringLiteral("; a comment"),
            QStringLiteral("1002304=two weeks")};
}

TEST(CustomerScrambling, ScrambleInformationFile)
{
    QStringList lines = infoFile();
    // 0x2C4D is also the Everybody key of TestKeys, which is why the reader below succeeds with
    // user 1 and domain 2.
    ScrambleFileLines(lines, QStringLiteral("ECryptedX=1"), 0x2C4D, 0x2C4D);
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[2], QStringLiteral("ECryptedX=1"));
    EXPECT_EQ(lines[3], QStringLiteral("[Additional_Information]"));
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("10000=")));
    EXPECT_NE(lines[4], QStringLiteral("10000=in stock"));
    EXPECT_EQ(lines[5], QStringLiteral("; a comment")); // no "=": stays

    // Readable on every installation: other user and domain ids.
    TCustomerFolderFixture folder;
    QStringList problems;
    const TInfoColumnFile c =
        ReadInfoColumnData(1, lines.join(QStringLiteral("\r\n")).toLatin1(), QStringLiteral("x"),
                           folder.Folder(), TestKeys(1, 2), QDate(2026, 1, 1), problems);
    ASSERT_EQ(c.Entries.size(), 2);
    EXPECT_EQ(c.Entries[0].Text, QStringLiteral("in stock"));
    EXPECT_EQ(c.Entries[1].Text, QStringLiteral("two weeks"));

    // A second run scrambles once more and adds a second marker line.
    ScrambleFileLines(lines, QStringLiteral("ECryptedX=1"), 0x2C4D, 0x2C4D);
    EXPECT_EQ(lines.count(QStringLiteral("ECryptedX=1")), 2);
}

TEST(CustomerScrambling, ScrambleProductFile)
{
    // Of both headers the one further down counts; product lines are scrambled whole.
    QStringList lines = {QStringLiteral("[Settings]"), QStringLiteral("[Additional_Information]"),
                         QStringLiteral("[Additional_Products]"),
                         QStringLiteral("-1;OWN-1;Own valve;;1")};
    // The marker goes in at index 2, above the products header, and pushes the product line to
    // index 4. The two different keys show that a product line is scrambled with the third
    // argument.
    ScrambleFileLines(lines, QStringLiteral("CryptedX=1"), 4321, 1);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[2], QStringLiteral("CryptedX=1"));
    EXPECT_EQ(CustomerCipher::DecryptText(lines[4], 4321), QStringLiteral("-1;OWN-1;Own valve;;1"));
}

TEST(CustomerScrambling, WriterRefusesWhatItCannotScramble)
{
    // A part number that is no whole number, and a file without a data section.
    const QStringList cases[] = {
        {QStringLiteral("[Additional_Information]"), QStringLiteral("12=a"),
         QStringLiteral("X12=b")},
        {QStringLiteral("[Settings]"), QStringLiteral("Color=clRed")},
    };
    for (const QStringList &c : cases) {
        // ScrambleFileLines works in place, so it gets a copy. Comparing that copy with the
        // original shows that a refused file stays unchanged, even where a good entry such as
        // "12=a" precedes the bad one.
        QStringList lines = c;
        EXPECT_THROW(ScrambleFileLines(lines, QStringLiteral("CryptedX=1"), 1, 1), EConvertError);
        EXPECT_EQ(lines, c);
    }
    // A leading zero is dropped and the rest read as decimal digits.
    EXPECT_EQ(KeyFromText(QStringLiteral("0815")), 815);
    EXPECT_THROW(KeyFromText(QStringLiteral("D-0815")), EConvertError);
}

} // namespace
