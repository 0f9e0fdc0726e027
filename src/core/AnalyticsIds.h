#pragma once

#include <QString>

// The web-analytics id of a language entry: 16 lower-case hexadecimal digits for entries
// 0..64, none for 65 and 66. Deployment values "AnalyticsId<entry>"; the placeholders
// share a value where the deployment's ids do (entry 10 has the id of entry 0).
namespace AnalyticsIds {
QString ForEntry(int entry);
}
