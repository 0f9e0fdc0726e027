/*
 * Looks up a language entry's id by name in the deployment values, passing along a computed
 * hexadecimal text.
 */
#include "core/AnalyticsIds.h"

#include "core/Deployment.h"

QString AnalyticsIds::ForEntry(int entry)
{
    if (entry < 0 || entry > 64)
        return QString();
    const int base = entry == 10 ? 0 : entry;
    // Entry 2 yields 5eed000002020202; entry 10 computes with base 0 but keeps its own name,
    // AnalyticsId10.
    const QString placeholder = QStringLiteral("%1").arg(
        0x5eed000000000000ULL + base * 0x1010101ULL, 16, 16, QLatin1Char('0'));
    return Deployment::value(QStringLiteral("AnalyticsId%1").arg(entry), placeholder);
}
