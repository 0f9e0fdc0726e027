#pragma once

#include <QDate>

class SettingsStore;

// When the version check runs: at the first activation, when more than two days have
// passed since the date stored as `LastUpdateChecked` (a date without time of day, so a
// check on day D is followed by the next on day D + 3).
namespace VersionCheckSchedule {

bool Due(double lastChecked, const QDate &today);

// Reads `LastUpdateChecked`; when a check is due, stores today's date at once (before the
// check runs, so a failing check is not retried for two days) and returns true.
bool ClaimIfDue(SettingsStore &settings, const QDate &today);

} // namespace VersionCheckSchedule
