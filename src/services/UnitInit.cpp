#include "services/UnitInit.h"

#include "services/MisOffline.h"

QLocale PdhFormatSettings = QLocale::c();

void ServicesUnitInit::Initialize()
{
    PdhFormatSettings = QLocale::c();
    PdhFormatSettings.setNumberOptions(QLocale::OmitGroupSeparator);
    // The embedded browser's loader starts only with a browser runtime; it has none here.
    ExpandOfflineManifestPath();
}

void ServicesUnitInit::Finalize()
{
    StopOfflineConfigurator();
    StopMisOffline();
    OfflineManifestPath.clear();
}
