#include "core/PackageNames.h"

#include <QStringList>

QString PackageNames::DatasheetPackageName(const QString &languageCode)
{
    return QStringLiteral("Datasheets.") + languageCode + QStringLiteral(".DAT");
}

QString PackageNames::CatalogueLanguage(const QString &languageCode)
{
    static const QStringList own = {"DE", "EN_US", "ES", "IT", "JA", "KO", "PT", "SK", "TR", "ZH"};
    if (own.contains(languageCode))
        return languageCode;
    if (languageCode == QStringLiteral("PT_BR"))
        return QStringLiteral("PT");
    if (languageCode == QStringLiteral("ZH_TW"))
        return QStringLiteral("ZH");
    return QStringLiteral("EN");
}

QString PackageNames::CatalogPackageName(const QString &languageCode)
{
    return QStringLiteral("Catalog.") + CatalogueLanguage(languageCode) + QStringLiteral(".CAT");
}
