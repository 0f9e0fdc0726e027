// The search history's entries, menu lines and timer rule.
#include "core/SearchHistory.h"

#include <gtest/gtest.h>

using SearchHistory::TShownArticle;
using SearchHistory::TTick;

TEST(SearchHistory, EntryTextsAndMenuLine)
{
    const QTime now(14, 5);
    struct Case
    {
        QString typeText, id1, id2, stamp;
        QString wantText, wantStamp;
    } cases[] = {
        {"DSBC-32", "DSBC-32", "", "", "DSBC-32", "14:05"},
        {"T", "123", "456", "", "123\u23F9456", "14:05"},
        {"Given type", "", "456", "09:30", "Given type", "09:30"},
    };
    for (const Case &c : cases) {
        const THistoryItem e =
            SearchHistory::MakeItem("538935", c.typeText, c.id1, c.id2, c.stamp, now);
        EXPECT_EQ(e.TypeText, c.wantText) << c.id1.toStdString();
        EXPECT_EQ(e.MenuText, c.wantText);
        EXPECT_EQ(e.TimeStamp, c.wantStamp);
        EXPECT_EQ(e.ID1, c.id1);
        EXPECT_EQ(e.ID2, c.id2);
    }
    const THistoryItem e = SearchHistory::MakeItem("538935", "", "DSBC-32", "", "", now);
    EXPECT_EQ(SearchHistory::MenuCaption(e), "[14:05]   538935\tDSBC-32");
}

TEST(SearchHistory, TimerRecordsOnlySomethingNew)
{
    const TShownArticle byPartNo{"538935", "DSBC-32", "538935", "", false};
    const TShownArticle byIdCodes{"538935", "DSBC-32", "123", "456", true};

    // The history menu was opened: only the wait starts again.
    EXPECT_EQ(SearchHistory::Tick(true, byPartNo, "", "").What, TTick::Restart);
    // Nothing shown, or the same article with the same input: keep waiting.
    EXPECT_EQ(SearchHistory::Tick(false, TShownArticle{}, "", "").What, TTick::Wait);
    EXPECT_EQ(SearchHistory::Tick(false, byPartNo, "538935", "538935").What, TTick::Wait);

    // A search by part number repeats as the type code; ID2 only while its field shows.
    TTick t = SearchHistory::Tick(false, byPartNo, "", "");
    ASSERT_EQ(t.What, TTick::Record);
    EXPECT_EQ(t.Entry.PartNo, "538935");
    EXPECT_EQ(t.Entry.TypeText, "DSBC-32");
    EXPECT_EQ(t.Entry.ID1, "DSBC-32");
    EXPECT_EQ(t.Entry.ID2, "");

    // The same article with other input, or another article with the same input, is new.
    t = SearchHistory::Tick(false, byIdCodes, "538935", "538935");
    ASSERT_EQ(t.What, TTick::Record);
    EXPECT_EQ(t.Entry.ID1, "123");
    EXPECT_EQ(t.Entry.ID2, "456");
    TShownArticle hiddenId2 = byIdCodes;
    hiddenId2.EditID2Visible = false;
    EXPECT_EQ(SearchHistory::Tick(false, hiddenId2, "", "").Entry.ID2, "");
    EXPECT_EQ(SearchHistory::Tick(false, byPartNo, "538936", "538935").What, TTick::Record);
}
