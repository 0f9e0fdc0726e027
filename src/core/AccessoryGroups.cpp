/*
 * Resolves an article's link ids against the group table and picks a group's caption from a text
 * table laid out in blocks of 26 language lines. A malformed link id raises, while a missing
 * caption comes back as the text "Error".
 */
#include "core/AccessoryGroups.h"

#include "core/KV_Str.h"
#include "platform/Exceptions.h"
#include "platform/IniFile.h"

namespace {
constexpr int kLanguagesPerGroup = 26;
}

QList<TAccessoryGroup> AccessoryGroupsOf(const QString &accLinkIds,
                                         const THashedStringList &groupArticles)
{
    QList<TAccessoryGroup> groups;
    const QStringList ids = accLinkIds.split(u',');
    const int idCount = KV_Str::CountTokens(accLinkIds, u",");
    for (int k = 0; k < idCount; ++k) {
        int id = 0;
        if (!TryStrToInt(ids[k], id))
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(ids[k]));
        const QString &line = groupArticles.Strings(id + 1);
        const QStringList fields = line.split(u',');
        const int fieldCount = KV_Str::CountTokens(line, u",");
        TAccessoryGroup group;
        group.GroupId = fields.value(0);
        // The first field is the group id, so "G7,A1,A2" has 3 fields and gives Count 2 with part
        // numbers A1 and A2.
        group.Count = fieldCount - 1;
        for (int f = 1; f < fieldCount; ++f)
            group.PartNos.append(fields[f]);
        groups.append(group);
    }
    return groups;
}

QString AccessoryGroupText(const QString &groupId, const THashedStringList &groupIds,
                           const THashedStringList &texts, int languageColumn)
{
    const QString error = QStringLiteral("Error");
    const int g = groupIds.IndexOf(groupId);
    // IndexOf gives a negative number for an unknown id and 0 for the header line; both stop here.
    if (g < 1 || languageColumn < 1 || languageColumn > kLanguagesPerGroup)
        return error;
    const int line = (g - 1) * kLanguagesPerGroup + languageColumn;
    if (line >= texts.Count() || texts[line].isEmpty())
        return error;
    return texts[line];
}
