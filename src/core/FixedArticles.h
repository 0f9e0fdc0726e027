#pragma once

#include "platform/HashedStringList.h"

#include <QString>
#include <QStringList>

// Articles the catalogue names for the program's own use: the article a first start shows
// (its part number and type code) and part numbers whose ident codes are always written on
// two lines. They come with the catalogue tables, as "name=value" lines of the table
// FixedArticles.
struct TFixedArticles
{
    QString PartNo;
    QString TypeCode;
    QStringList TwoLinePartNos;

    // The values of the table; a missing name gives an empty value.
    static TFixedArticles FromTable(const THashedStringList &table);
};
