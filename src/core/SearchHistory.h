#pragma once

#include "core/Records.h"

#include <QString>
#include <QTime>

// The rules of the search history that need no window: the entries, their menu lines and
// what a tick of the history timer does.
namespace SearchHistory {

// An entry as it is appended: the type text is ID1 (with "\u23F9" and ID2 when there is an
// ID2), or the given type text when ID1 is empty; an empty time stamp takes now's "hh:mm".
THistoryItem MakeItem(const QString &partNo, const QString &typeText, const QString &id1,
                      const QString &id2, const QString &timeStamp, const QTime &now);

// The menu line of an entry: "[hh:mm]   part number<TAB>menu text".
QString MenuCaption(const THistoryItem &item);

// What the main window shows when the timer ticks.
struct TShownArticle
{
    QString PartNo;   // LabelPartNo
    QString TypeCode; // LabelTypeCode
    QString EditID1;
    QString EditID2;
    bool EditID2Visible = false;
};

struct TTick
{
    enum Action : quint8 {
        Restart, // the history menu was opened: only start the 3 s again
        Wait,    // nothing new shown: keep ticking
        Record,  // append Entry and stop the timer
    };
    Action What = Wait;
    THistoryItem Entry; // for Record: arguments of the append (time stamp left empty)
};

// One tick, given the flag set by opening the history menu and the part number and EditID1
// text of the last entry made.
TTick Tick(bool rearm, const TShownArticle &shown, const QString &lastPartNo,
           const QString &lastId1);

} // namespace SearchHistory
