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
    QString PartNo;
    QString TypeCode;
    QString ID1;
    QString ID2;
    QString TimeStamp;
};
