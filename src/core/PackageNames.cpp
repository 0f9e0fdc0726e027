/*
 * Builds the file names of language-dependent packages and locates a package in a folder even when
 * its letter case differs.
 */
#include "core/PackageNames.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

QString PackageNames::DatasheetPackageName(const QString &languageCode)
{
    return QStringLiteral("Datasheets.") + languageCode + QStringLiteral(".DAT");
}

QString PackageNames::CatalogueLanguage(const QString &languageCode)
{
    // The codes are compared with letter case, so "en_us" is not in the list and ends as "EN".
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
    // "ZH_TW" leads to "Catalog.ZH.CAT", whereas its datasheet package keeps the full code.
    return QStringLiteral("Catalog.") + CatalogueLanguage(languageCode) + QStringLiteral(".CAT");
}

QString PackageNames::FindInFolder(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    // The exact name is tried first and, when it is a file, spares listing the folder.
    const QString exact = dir.filePath(name);
    if (QFileInfo(exact).isFile())
        return exact;
    // Sorted by name, so that of two spellings the same one wins at every start.
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &file : files) {
        if (file.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(file);
    }
    // This path names no existing regular file, so a caller must still expect opening it to fail.
    return exact;
}
