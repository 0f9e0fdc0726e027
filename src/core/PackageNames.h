#pragma once

#include <QString>

// File names of the data packages. The language packages are named by the datasheet code
// (program text 5 of the language, e.g. "EN", "EN_US", "PT_BR").
namespace PackageNames {
inline constexpr const char *kPictures = "Pictures.PIC";
inline constexpr const char *kOperatingInstructions = "OperatingInstructions.CAT";

// "Datasheets." + code + ".DAT".
QString DatasheetPackageName(const QString &languageCode);
// The language of the catalogue pages: the code itself for the languages they are made in,
// "PT" for "PT_BR", "ZH" for "ZH_TW", else "EN".
QString CatalogueLanguage(const QString &languageCode);
// "Catalog." + catalogue language + ".CAT".
QString CatalogPackageName(const QString &languageCode);

// The path of the package in the folder: the file of exactly that name, else one whose name
// differs only in letter case ("pictures.pic"); the path of the name as given when there is
// neither.
QString FindInFolder(const QString &folder, const QString &name);
} // namespace PackageNames
