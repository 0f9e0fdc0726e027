/*
 * Reads the fixed articles out of a name=value table, trimming each value.
 */
#include "core/FixedArticles.h"

TFixedArticles TFixedArticles::FromTable(const THashedStringList &table)
{
    TFixedArticles fixed;
    fixed.PartNo = table.Values(u"DefaultPartNo").trimmed();
    fixed.TypeCode = table.Values(u"DefaultTypeCode").trimmed();
    for (int n = 1; n <= 3; ++n) {
        // Tries TwoLineIdCode1 to TwoLineIdCode3; blank ones are skipped, so the list holds none
        // to three part numbers.
        const QString partNo = table.Values(QStringLiteral("TwoLineIdCode%1").arg(n)).trimmed();
        if (!partNo.isEmpty())
            fixed.TwoLinePartNos.append(partNo);
    }
    return fixed;
}
