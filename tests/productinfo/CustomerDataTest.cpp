// The customer data without a window: what the files' readers leave in it and the look-ups
// the result list, the article panel and the copies make.
#include "productinfo/CustomerData.h"

#include "CustomerFixtures.h"
#include "core/ProductListColumns.h"
#include "productinfo/InfoColumnFiles.h"

#include <QPalette>
#include <gtest/gtest.h>
#include <optional>

namespace {

const QDate kToday(2026, 5, 17);

class CustomerData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.Write(QStringLiteral("AdditionalMessage.txt"),
                     QStringLiteral("[Settings]\nDocumentLink=https://example.invalid/doc\n"
                                    "[Additional_Information]\n10000=Note;https://example.invalid/"
                                    "own\n1002304=Plain note\n"));
        folder.Write(QStringLiteral("AdditionalInformation2.txt"),
                     QStringLiteral("[Settings]\nAdditionalInformationDescription=Price\n"
                                    "EmptyValueAdditionalInformation=n/a\nColor=$0000FF00\n"
                                    "ForceColumnPosition=3\nAllowEdit=1\n"
                                    "[Additional_Information]\n10000=412.00 EUR\nabc-7=Lower\n"));
        data.SetMessages(
            ReadMessageFile(folder.Folder(), {QStringLiteral("AdditionalMessage.txt")}, kToday));
        data.SetInfoColumn(2, readColumn(2, QStringLiteral("AdditionalInformation2.txt")),
                           QPalette());
    }
    TInfoColumnFile readColumn(int k, const QString &file)
    {
        QStringList problems;
        return ReadInfoColumn(k, folder.Folder(), {file}, TestKeys(), kToday, problems);
    }

    TCustomerFolderFixture folder;
    TCustomerData data;
};

TEST_F(CustomerData, LooksUpColumnsAndMessages)
{
    const struct
    {
        const char *partNo;
        int k;
        const char *text;
    } cases[] = {
        {"10000", 2, "412.00 EUR"},
        {"ABC-7", 2, "Lower"}, // keys compared without case
        {"1002304", 2, "n/a"}, // no entry: the column's empty value
        {"10000", 3, ""},      // a column without a file
        {"10000", 0, "Note"},  // slot 0: the message
        {"1002304", 0, "Plain note"},
        {"77", 0, ""},
        {"10000", 10, ""},
        {"10000", -1, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(data.LookupAddInfo(QString::fromLatin1(c.partNo), c.k), QString::fromUtf8(c.text))
            << c.partNo << " " << c.k;

    // A message's own link, else the file's document link.
    EXPECT_EQ(data.MessageLink(QStringLiteral("10000")), u"https://example.invalid/own");
    EXPECT_EQ(data.MessageLink(QStringLiteral("1002304")), u"https://example.invalid/doc");
    EXPECT_EQ(data.MessageLink(QStringLiteral("77")), QString());

    TCustomerData none;
    EXPECT_EQ(none.LookupAddInfo(QStringLiteral("10000"), 0), QString());
    EXPECT_EQ(none.MessageLink(QStringLiteral("10000")), QString());
}

TEST_F(CustomerData, ColumnRecordsTakeTheFilesSetUp)
{
    const TCustomerInfoColumn &c = data.FInfoColumns[2];
    EXPECT_TRUE(c.Shown);
    EXPECT_TRUE(c.OnClipboard);
    EXPECT_EQ(c.FileName, u"AdditionalInformation2.txt");
    EXPECT_EQ(c.Description, u"Price");
    EXPECT_EQ(c.Position, 3);
    EXPECT_TRUE(c.AllowEdit);
    EXPECT_EQ(c.Color, QColor(0, 255, 0));
    EXPECT_TRUE(data.AnyInfoColumnShown());
    EXPECT_EQ(data.InfoColumnsShown(), (std::array<bool, 10>{false, false, true, false, false,
                                                             false, false, false, false, false}));

    // Column 4 with alternatives, left out of the copies.
    folder.Write(QStringLiteral("AdditionalInformation4.txt"),
                 QStringLiteral("[Settings]\nShowAlternatives=1\nNotShowOnClipboard=1\n"
                                "[Additional_Information]\n10000=8045\n"));
    data.SetInfoColumn(4, readColumn(4, QStringLiteral("AdditionalInformation4.txt")), QPalette());
    EXPECT_TRUE(data.FInfoColumns[4].ShowAlternatives);
    EXPECT_EQ(data.LookupAddInfo(QStringLiteral("10000"), 4), u"8045");
    EXPECT_TRUE(data.InfoColumnsOnClipboard()[2]);
    EXPECT_FALSE(data.InfoColumnsOnClipboard()[4]);

    // A column whose file is gone keeps what it showed but loses its entries.
    data.SetInfoColumn(2, readColumn(2, QStringLiteral("AdditionalInformation9.txt")), QPalette());
    EXPECT_TRUE(data.FInfoColumns[2].Shown);
    EXPECT_EQ(data.FInfoColumns[2].FileName, u"AdditionalInformation2.txt");
    EXPECT_EQ(data.LookupAddInfo(QStringLiteral("10000"), 2), u"n/a");

    // The lists start empty again; the setup stays.
    data.ClearLists();
    EXPECT_EQ(data.LookupAddInfo(QStringLiteral("10000"), 4), u"");
    EXPECT_EQ(data.LookupAddInfo(QStringLiteral("10000"), 0), u"");
    EXPECT_TRUE(data.FInfoColumns[4].Shown);
}

// The key index is renewed with the list: a row keeps the legend colour only while a key
// of the current list belongs to it.
TEST_F(CustomerData, SearchKeyIndexFollowsTheKeyList)
{
    const auto key = [](const char *partNo, const char *id1) {
        TAddSearchKey k;
        k.Fields[SearchKeyField::PartNo] = QString::fromLatin1(partNo);
        k.Fields[SearchKeyField::ID1] = QString::fromLatin1(id1);
        return k;
    };
    TProductData first;
    first.PartNo = QStringLiteral("10000");
    TProductData second;
    second.PartNo = QStringLiteral("20000");

    QList<TAddSearchKey> keys = {key("10000", "")};
    data.SetSearchKeyList(keys);
    keys[0] = key("20000", ""); // the caller's copy changes, the data's does not
    EXPECT_TRUE(data.SearchKeyIndex().MatchesRowOfAnyKind(first));
    EXPECT_FALSE(data.SearchKeyIndex().MatchesRowOfAnyKind(second));

    data.SetSearchKeyList(keys);
    EXPECT_FALSE(data.SearchKeyIndex().MatchesRowOfAnyKind(first));
    EXPECT_TRUE(data.SearchKeyIndex().MatchesRowOfAnyKind(second));

    // An index made before is taken for a copy of the keys it was made for alone; one made
    // for other keys is made again. The index outlives the table it was made with.
    first.ButtonCode = QStringLiteral("F"); // the match reads the key's fields
    const TSearchKeyTable firstKeys({key("10000", "")});
    const TSearchKeyTable secondKeys({key("20000", "")});
    for (const bool forThem : {true, false}) {
        std::optional<TSearchKeyTable> read(firstKeys);
        TSearchKeyIndex made(forThem ? *read : secondKeys);
        data.SetSearchKeyTable(*read, std::move(made));
        read.reset();
        EXPECT_TRUE(data.SearchKeyIndex().MatchesRowOfAnyKind(first)) << forThem;
        EXPECT_FALSE(data.SearchKeyIndex().MatchesRowOfAnyKind(second)) << forThem;
    }

    data.ClearLists();
    EXPECT_TRUE(data.SearchKeys().isEmpty());
    EXPECT_FALSE(data.SearchKeyIndex().MatchesRowOfAnyKind(second));
}

} // namespace
