#pragma once

#include "core/Records.h"

#include <QList>

class SettingsStore;

// The search history in the settings: entry n is the values HistPARTNO_n, HistTYPE_n,
// HistID1_n, HistID2_n and HistTIMESTAMP_n.
namespace SearchHistorySettings {

// The stored entries 0 .. maxItems - 1, in order; numbers whose part number is "X" (or
// missing) are passed over.
QList<THistoryItem> Load(const SettingsStore &settings, int maxItems);

// The newest maxItems entries, oldest first, as entry numbers 0, 1, ...; an entry without
// a part number is written as "X" alone. Nothing is written after the last entry and no
// value is deleted, so entries stored earlier beyond the count stay.
void Save(SettingsStore &settings, const QList<THistoryItem> &history, int maxItems);

} // namespace SearchHistorySettings
