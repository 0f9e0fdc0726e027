#include "services/UnitInit.h"

#include "services/MisOffline.h"

namespace {

// The invariant format reads "1,000" as no number, as it writes none with separators.
QLocale invariantNumbers()
{
    QLocale format = QLocale::c();
    format.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return format;
}

} // namespace

QLocale PdhFormatSettings = invariantNumbers();

void ServicesUnitInit::Initialize()
{
    PdhFormatSettings = invariantNumbers();
    // The embedded browser's loader starts only with a browser runtime; it has none here.
    ExpandOfflineManifestPath();
}

void ServicesUnitInit::Finalize()
{
    StopOfflineConfigurator();
    StopMisOffline();
    OfflineManifestPath.clear();
}
