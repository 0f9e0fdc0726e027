#pragma once

#include "platform/HashedStringList.h"

#include <QList>
#include <QString>
#include <QStringList>

// The accessory groups an article links to, as its expansion in the result list shows them.
struct TAccessoryGroup
{
    QString GroupId;
    int Count = 0;       // the number of accessory part numbers of the group
    QStringList PartNos; // in the table's order
};

// The groups of the article's comma-separated link ids: id m is line m + 1 of the group
// table (line 0 is its header), "group id,part number,...". Raises EConvertError for an id
// that is not a whole number and EStringListError for one outside the table.
QList<TAccessoryGroup> AccessoryGroupsOf(const QString &accLinkIds,
                                         const THashedStringList &groupArticles);

// The caption of an accessory group in a language column (1..26): group g (its line in the
// group-id table) has its texts at lines (g - 1) * 26 + 1 .. 26 of the text table. "Error"
// when the group or its text is missing.
QString AccessoryGroupText(const QString &groupId, const THashedStringList &groupIds,
                           const THashedStringList &texts, int languageColumn);
