#pragma once

#include <QString>
#include <array>

// One additional-information or message entry of a customer data file.
struct TAddInfo
{
    QString Key; // the part number it belongs to
    QString Text;
    QString Link;
};

// One additional search key of a customer search-key file: eleven text fields of one
// ";"-separated line.
struct TAddSearchKey
{
    std::array<QString, 11> Fields;
};

// The allowed range of the variable length of one article.
struct TXLengthInfo
{
    QString PartNo;
    QString Min;
    QString Max;
    QString Unit;
};

// One entry of the search history.
struct THistoryItem
{
    QString TimeStamp; // "hh:mm"
    QString PartNo;
    // ID1, then "\u23F9" and ID2 when there is one; the given type text when ID1 is empty.
    QString TypeText;
    QString MenuText; // the text in the menu; not stored
    QString ID1;      // the search to repeat
    QString ID2;
};
