#include "services/UnitInit.h"

QLocale PdhFormatSettings = QLocale::c();

void ServicesUnitInit::Initialize()
{
    PdhFormatSettings = QLocale::c();
    PdhFormatSettings.setNumberOptions(QLocale::OmitGroupSeparator);
    // The embedded browser's loader starts only with a browser runtime; it has none here.
}

void ServicesUnitInit::Finalize() {}
