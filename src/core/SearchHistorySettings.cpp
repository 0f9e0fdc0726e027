/*
 * Moves the search history between a list and numbered settings values. Save numbers the entries
 * from 0, oldest first, and "X" as part number marks a number without an entry, which Load skips.
 * MenuText is not stored, so loaded entries have it empty.
 */
#include "core/SearchHistorySettings.h"

#include "core/SettingsStore.h"

using namespace SettingsCatalogue;

QList<THistoryItem> SearchHistorySettings::Load(const SettingsStore &settings, int maxItems)
{
    QList<THistoryItem> items;
    for (int n = 0; n < maxItems; ++n) {
        const QString partNo = settings.ReadString(HistoryPartNoName(n));
        if (partNo == QLatin1String("X"))
            continue;
        THistoryItem item;
        item.PartNo = partNo;
        item.TypeText = settings.ReadString(HistoryTypeName(n));
        item.ID1 = settings.ReadString(HistoryId1Name(n));
        item.ID2 = settings.ReadString(HistoryId2Name(n));
        item.TimeStamp = settings.ReadString(HistoryTimeStampName(n));
        items.append(item);
    }
    return items;
}

void SearchHistorySettings::Save(SettingsStore &settings, const QList<THistoryItem> &history,
                                 int maxItems)
{
    // With 5 entries and maxItems 3, first is 2, and entries 2, 3 and 4 become numbers 0, 1 and 2.
    // A negative maxItems counts as 0 and writes nothing.
    const qsizetype first = qMax<qsizetype>(0, history.size() - qMax(0, maxItems));
    int n = 0;
    for (qsizetype i = first; i < history.size(); ++i, ++n) {
        const THistoryItem &item = history[i];
        // An entry without a part number still uses up its number, so the ones after it keep their
        // places.
        if (item.PartNo.isEmpty()) {
            settings.WriteString(HistoryPartNoName(n), QStringLiteral("X"));
            continue;
        }
        settings.WriteString(HistoryPartNoName(n), item.PartNo);
        settings.WriteString(HistoryTypeName(n), item.TypeText);
        settings.WriteString(HistoryId1Name(n), item.ID1);
        settings.WriteString(HistoryId2Name(n), item.ID2);
        settings.WriteString(HistoryTimeStampName(n), item.TimeStamp);
    }
}
