#pragma once

#include <QLocale>

// Initialisations of the service units that run before the application starts.
namespace ServicesUnitInit {
void Initialize();
void Finalize();
} // namespace ServicesUnitInit

// The invariant number format with which the product-data answers are read.
extern QLocale PdhFormatSettings;
