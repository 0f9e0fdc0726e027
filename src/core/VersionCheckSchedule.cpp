/*
 * Compares the stored day number of the last version check with today's and, when a check is due,
 * stores today's at once, so that a second claim on the same day is refused.
 */
#include "core/VersionCheckSchedule.h"

#include "core/SettingsStore.h"
#include "platform/Registry.h"

namespace {
const QString kValue = QStringLiteral("LastUpdateChecked");

double dayNumber(const QDate &date)
{
    return ToDelphiDate(QDateTime(date, QTime(0, 0)));
}
} // namespace

bool VersionCheckSchedule::Due(double lastChecked, const QDate &today)
{
    // More than two days must have passed: after a check on day 100, day 102 is not due and day
    // 103 is.
    return dayNumber(today) - lastChecked > 2.0;
}

bool VersionCheckSchedule::ClaimIfDue(SettingsStore &settings, const QDate &today)
{
    if (!Due(settings.ReadDate(kValue), today))
        return false;
    settings.WriteDate(kValue, dayNumber(today));
    try {
        settings.Commit();
    } catch (const ERegistryException &) {
        // The date stays in the store's cache; the close writes the key again.
    }
    return true;
}
