/*
 * Checks how a language code becomes the file names of its two packages, by putting every row of
 * one table through both name functions. The datasheet name carries the code unchanged, while the
 * catalogue name may use a shorter code or EN.
 */
#include "core/PackageNames.h"

#include <gtest/gtest.h>

namespace {

// One code with both expected names. PT_BR keeps its region for the datasheets but shares
// Catalog.PT.CAT, whereas EN_US has a catalogue name of its own.
struct NameCase
{
    const char *code;
    const char *datasheets;
    const char *catalogue;
};

// The catalogue pages exist for a few languages; the others read the English ones.
const NameCase kNames[] = {
    {"EN", "Datasheets.EN.DAT", "Catalog.EN.CAT"},
    {"EN_US", "Datasheets.EN_US.DAT", "Catalog.EN_US.CAT"},
    {"DE", "Datasheets.DE.DAT", "Catalog.DE.CAT"},
    {"PT_BR", "Datasheets.PT_BR.DAT", "Catalog.PT.CAT"},
    {"ZH_TW", "Datasheets.ZH_TW.DAT", "Catalog.ZH.CAT"},
    {"ES", "Datasheets.ES.DAT", "Catalog.ES.CAT"},
    {"IT", "Datasheets.IT.DAT", "Catalog.IT.CAT"},
    {"JA", "Datasheets.JA.DAT", "Catalog.JA.CAT"},
    {"KO", "Datasheets.KO.DAT", "Catalog.KO.CAT"},
    {"PT", "Datasheets.PT.DAT", "Catalog.PT.CAT"},
    {"SK", "Datasheets.SK.DAT", "Catalog.SK.CAT"},
    {"TR", "Datasheets.TR.DAT", "Catalog.TR.CAT"},
    {"ZH", "Datasheets.ZH.DAT", "Catalog.ZH.CAT"},
    {"NL", "Datasheets.NL.DAT", "Catalog.EN.CAT"},
    {"FR", "Datasheets.FR.DAT", "Catalog.EN.CAT"},
    {"PL", "Datasheets.PL.DAT", "Catalog.EN.CAT"},
    {"SR", "Datasheets.SR.DAT", "Catalog.EN.CAT"},
    // Compared as they stand: the codes come upper-case from the program texts.
    {"de", "Datasheets.de.DAT", "Catalog.EN.CAT"},
};

TEST(PackageNames, LanguageCodeToPackageNames)
{
    for (const NameCase &c : kNames) {
        // Adds the code to a failure message, since the two checks below are the same for every
        // row.
        SCOPED_TRACE(c.code);
        EXPECT_EQ(PackageNames::DatasheetPackageName(c.code), QString(c.datasheets));
        EXPECT_EQ(PackageNames::CatalogPackageName(c.code), QString(c.catalogue));
    }
}

} // namespace
