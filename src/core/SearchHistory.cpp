/*
 * Builds search history entries and decides on a timer tick whether the shown article becomes one.
 * Tick only collects the arguments; MakeItem makes the full entry from such arguments, with time
 * stamp and menu text. Nothing is stored here, so the caller passes in the last entry's values.
 */
#include "core/SearchHistory.h"

THistoryItem SearchHistory::MakeItem(const QString &partNo, const QString &typeText,
                                     const QString &id1, const QString &id2,
                                     const QString &timeStamp, const QTime &now)
{
    THistoryItem item;
    item.PartNo = partNo;
    item.ID1 = id1;
    item.ID2 = id2;
    item.TypeText = id1.isEmpty()
                        ? typeText
                        : id1 + (id2.isEmpty() ? QString() : QStringLiteral("\u23F9") + id2);
    item.MenuText = item.TypeText;
    item.TimeStamp = timeStamp.isEmpty() ? now.toString(QStringLiteral("hh:mm")) : timeStamp;
    return item;
}

QString SearchHistory::MenuCaption(const THistoryItem &item)
{
    return u'[' + item.TimeStamp + QStringLiteral("]   ") + item.PartNo + u'\t' + item.MenuText;
}

SearchHistory::TTick SearchHistory::Tick(bool rearm, const TShownArticle &shown,
                                         const QString &lastPartNo, const QString &lastId1)
{
    TTick tick;
    if (rearm) {
        tick.What = TTick::Restart;
        return tick;
    }
    // Both values must match to count as already recorded: the same article found by another
    // search text is recorded again.
    if (shown.PartNo.isEmpty() || (shown.PartNo == lastPartNo && shown.EditID1 == lastId1))
        return tick;
    tick.What = TTick::Record;
    THistoryItem &e = tick.Entry;
    e.PartNo = shown.PartNo;
    e.TypeText = shown.TypeCode;
    // A search by part number repeats as the type code.
    e.ID1 = shown.PartNo == shown.EditID1 ? shown.TypeCode : shown.EditID1;
    // Text left in a hidden EditID2 is not part of the search.
    e.ID2 = shown.EditID2Visible ? shown.EditID2 : QString();
    return tick;
}
