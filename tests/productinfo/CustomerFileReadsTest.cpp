// The first activation's customer files read side by side: each reader's result, failure
// and problems stay its own.
#include "productinfo/CustomerFileReads.h"

#include "CustomerFixtures.h"

#include <gtest/gtest.h>

namespace {

TEST(CustomerFileReads, EachReaderKeepsItsOwnResult)
{
    // Each file differs in what is wrong with it, so a result that ends up with the wrong reader
    // shows.
    TCustomerFolderFixture f;
    // An expiry date that is no date stops the search keys alone.
    f.Write(QStringLiteral("AdditionalSearchkey.txt"),
            QStringLiteral("[Settings]\nExpirationDate=someday\n[Additional_SearchKey]\nK=1\n"));
    f.Write(QStringLiteral("AdditionalMessage.txt"),
            QStringLiteral("[Additional_Information]\n10000=Note\n"));
    f.Write(QStringLiteral("AdditionalInformation2.txt"),
            QStringLiteral("[Settings]\nColor=oops\n[Additional_Information]\n10000=A\n"));
    f.Write(QStringLiteral("AdditionalInformation3.txt"),
            QStringLiteral("[Settings]\nColor=wrong\n[Additional_Information]\n10000=B\n"));

    TCustomerFileReadInput input;
    input.Folder = f.Folder();
    input.Today = QDate(2026, 5, 17);
    input.Keys = TestKeys();
    // Column 3 has a file with a bad colour, yet its problem list stays empty below. That shows
    // the file was left unread, not read and then dropped.
    input.SkipInfoColumn[3] = true;
    const TCustomerFileReads r = ReadCustomerFiles(input);

    // The failure is kept in the result instead of being thrown, so the other readers' results
    // still arrive. The listing is filled even so.
    EXPECT_TRUE(r.SearchKeyFailure.Failed);
    EXPECT_FALSE(r.SearchKeyFailure.Message.isEmpty());
    EXPECT_EQ(r.SearchKeyListing, QStringList{QStringLiteral("AdditionalSearchkey.txt")});
    ASSERT_TRUE(r.Messages.Loaded);
    EXPECT_EQ(r.Messages.Entries.Keys(), QStringList{QStringLiteral("10000")});
    EXPECT_TRUE(r.InfoColumnRead[2]);
    EXPECT_FALSE(r.InfoColumnRead[3]); // skipped
    // Read and loaded are two things: column 1 was looked for, but has no file to load.
    EXPECT_TRUE(r.InfoColumnRead[1]);
    EXPECT_FALSE(r.InfoColumns[1].Loaded); // no file
    ASSERT_TRUE(r.InfoColumns[2].Loaded);
    EXPECT_EQ(r.InfoColumns[2].Entries.value(0).Text, QStringLiteral("A"));
    // A bad colour is only a problem to report; the column's entries load all the same.
    EXPECT_EQ(r.InfoColumnProblems[2].size(), 1);
    EXPECT_TRUE(r.InfoColumnProblems[3].isEmpty());

    // This switch turns off column 2, which was read above with the same files.
    input.ReadInfoColumns = false;
    EXPECT_FALSE(ReadCustomerFiles(input).InfoColumnRead[2]);
}

} // namespace
