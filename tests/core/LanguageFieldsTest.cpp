/*
 * Checks the fields and texts derived from one language entry's block of numbered program texts. A
 * small text source built from a hash feeds the hand-made cases, which pin down padding, code
 * splitting, web addresses and the pack size suffix. The last test reads the program's real string
 * table instead and compares each of its 67 entries with a table of expected values. Whether the
 * user is internal matters in both, because some countries withhold the customer number from
 * others.
 */
#include "core/LanguageFields.h"

#include "core/CatalogueTables.h"
#include "core/Deployment.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

// A block of program texts given by number.
ProgramTextSource texts(QHash<int, QString> lines)
{
    // The returned function owns the moved hash, so it stays valid after this call. A number that
    // was not given reads as an empty string.
    return [lines = std::move(lines)](int n) { return lines.value(n); };
}

struct FieldCase
{
    const char *salesOrg;    // text 3
    const char *countryCode; // text 4
    const char *customerNo;  // text 6
    // Decides whether the customer number survives in the countries that withhold it; the other
    // expected fields do not depend on it.
    bool internal;
    const char *wantSalesOrg;
    const char *wantLocale;
    const char *wantCustomerNo;
};

// The sales organisation matches three zeros put in front and the last four characters kept: "80"
// becomes "00080" and then "0080", "12345" gives "2345", and an empty text leaves "000". The
// customer number works the same way with seven zeros and ten characters, so "7" gives "00000007".
// For the locale, "zh-cn_hk" becomes "hk/zh": the part after the underscore, then the part before
// the hyphen.
const FieldCase kFields[] = {
    {"80", "en-gb_gb", "81403", false, "0080", "gb/en", "0000081403"},
    {"0200", "en-us_us", "", false, "0200", "us/en", "0000000"},
    {"", "de-at_at", "1234567890", false, "000", "at/de", "1234567890"},
    {"12345", "zh-cn_hk", "123456789012", false, "2345", "hk/zh", "3456789012"},
    // The countries without a default customer number keep it for internal users only.
    {"80", "es-pe_pe", "81403", false, "0080", "pe/es", ""},
    {"80", "es-pe_pe", "81403", true, "0080", "pe/es", "0000081403"},
    {"80", "ko-kr_kr", "5", false, "0080", "kr/ko", ""},
    {"80", "en-in_in", "", false, "0080", "in/en", ""},
    {"80", "es-mx_mx", "7", true, "0080", "mx/es", "00000007"},
};

TEST(LanguageFields, CodesAndNumbersOfTheBlock)
{
    for (const FieldCase &c : kFields) {
        // Peru appears twice with the same code, so the trace adds the kind of user to tell the
        // rows apart.
        SCOPED_TRACE(std::string(c.countryCode) + (c.internal ? " internal" : ""));
        // The entry stays 10 while the country changes, so withholding the customer number has to
        // follow from text 4 and not from the entry number.
        const TLanguageFields f = LanguageFieldsFor(texts({{2, "7,12"},
                                                           {3, c.salesOrg},
                                                           {4, c.countryCode},
                                                           {5, "EN_US"},
                                                           {6, c.customerNo},
                                                           {8, "example.invalid"}}),
                                                    10, c.internal);
        EXPECT_EQ(f.FSalesOrg, QString(c.wantSalesOrg));
        EXPECT_EQ(f.FCountryCode, QString(c.countryCode));
        EXPECT_EQ(f.FLocaleSegment, QString(c.wantLocale));
        EXPECT_EQ(f.FCustomerNo, QString(c.wantCustomerNo));
        EXPECT_EQ(f.FLanguageCode, QStringLiteral("EN_US"));
        EXPECT_EQ(f.FCountrySite, QStringLiteral("https://www.example.invalid"));
        // Text 2 holds two numbers separated by a comma: "7,12" gives block 7 and column 12.
        EXPECT_EQ(f.FProductTextBlock, 7);
        EXPECT_EQ(f.FNodeNameColumn, 12);
    }
}

TEST(LanguageFields, SecondWebBaseServesEntry61Only)
{
    // This base has no trailing slash and the second one has; both are expected to end in exactly
    // one.
    Deployment::setOverride(QStringLiteral("WebBase"), QStringLiteral("https://main.invalid"));
    Deployment::setOverride(QStringLiteral("WebBaseSecond"),
                            QStringLiteral("https://second.invalid/"));
    // No texts are needed here, as the web base is expected to depend on the entry number alone.
    const ProgramTextSource none = texts({});
    // Entries 60 and 62 enclose 61, so a range test in place of an exact match would fail.
    EXPECT_EQ(LanguageFieldsFor(none, 60, false).FWebBase, QStringLiteral("https://main.invalid/"));
    EXPECT_EQ(LanguageFieldsFor(none, 61, false).FWebBase,
              QStringLiteral("https://second.invalid/"));
    EXPECT_EQ(LanguageFieldsFor(none, 62, false).FWebBase, QStringLiteral("https://main.invalid/"));
    // Overrides outlive the test body, so they are removed before other tests ask for the web
    // bases.
    Deployment::clearOverrides();
}

TEST(LanguageFields, TextsKeptForOtherWindows)
{
    const TLanguageTexts t = LanguageTextsFor(texts({{9, "Right-click for more.."},
                                                     {11, "Stroke length"},
                                                     {28, "Copy"},
                                                     {149, "Configure"},
                                                     {216, "Datasheet Product Reliability"}}));
    // The line break and the spaces below belong to the stored texts, so code that joins them to
    // other text must not add its own.
    EXPECT_EQ(t.FHintSuffix, QStringLiteral("\r\nRight-click for more.."));
    EXPECT_EQ(t.FTextStrokeLength, QStringLiteral("Stroke length "));
    EXPECT_EQ(t.FTextConfigure, QStringLiteral(" Configure"));
    EXPECT_EQ(t.FTextCopy, QStringLiteral("Copy"));
    EXPECT_EQ(t.FTextRelDatasheet, QStringLiteral("Datasheet Product Reliability"));
}

TEST(LanguageFields, PackSizeSuffix)
{
    // A suffix needs "(", then ":", then the first ")" in that order. In "Cylinder (PU:5) (x)" the
    // part ":5" is kept and the unit before it is replaced, giving " (W:5)". In "a: b (c)" the
    // colon stands before the bracket, so nothing results. Blanks after the colon are kept.
    const struct
    {
        const char *description;
        const char *suffix;
    } cases[] = {
        {"Sensor (PU: 10)", " (W: 10)"},
        {"Sensor (10)", ""},
        {"a: b (c)", ""},
        {"Cylinder (PU:5) (x)", " (W:5)"},
        {"Valve (10) note: see)", ""}, // the ":" stands after the first ")"
        {"Tube (PU: 50", ""},          // no ")"
        {"Fitting (: )", " (W: )"},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.description);
        EXPECT_EQ(PackSizeSuffix(QString::fromUtf8(c.description), QStringLiteral("W")),
                  QString::fromUtf8(c.suffix));
    }
}

// The fields of every entry of the program's own texts. The language codes name the
// packages, the country decides the customer number.
struct EntryCase
{
    int entry;
    // Can differ from the language in localeSegment: entry 7 has "EN" beside "dk/da".
    const char *languageCode;
    const char *localeSegment;
    const char *salesOrg;
    // "0000000" is what an empty text 6 turns into, so it stands for an entry without a default
    // number.
    const char *customerNo; // of an internal user
    bool withheld;          // from users who are not internal
};

// Entries of one country share the sales organisation, as 6, 31 and 65 do with "0120". Entries 55
// and 56 agree in every column, so this table cannot reveal a swap of those two.
const EntryCase kEntries[] = {
    {0, "EN", "ae/en", "0770", "0000000", false},
    {1, "BG", "bg/bg", "0810", "0004410007", true},
    {2, "ES", "es/ca", "0310", "0000000", false},
    {3, "CS", "cz/cs", "0530", "0000000", false},
    {4, "DE", "de/de", "0080", "0000081403", false},
    {5, "DE", "at/de", "0110", "0000000", false},
    {6, "DE", "ch/de", "0120", "0000000", false},
    {7, "EN", "dk/da", "0410", "0000000", false},
    {8, "EN", "au/en", "0910", "0000000", false},
    {9, "EN_US", "ca/en", "0220", "0000000", false},
    {10, "EN", "gb/en", "0130", "0000000", false},
    {11, "EN", "ie/en", "0140", "0000000", false},
    {12, "EN", "in/en", "0950", "0003300120", true},
    {13, "EN", "my/en", "0960", "0000000", false},
    {14, "EN", "nz/en", "0920", "0000000", false},
    {15, "EN", "ph/en", "0970", "0000000", false},
    {16, "EN", "sg/en", "0980", "0000000", false},
    {17, "EN_US", "us/en", "0200", "9000120345", false},
    {18, "EN", "za/en", "0990", "0000000", false},
    {19, "ES", "es/es", "0300", "0000000", false},
    {20, "ES", "ar/es", "0230", "0000000", false},
    {21, "ES", "cl/es", "0240", "0000000", false},
    {22, "ES", "co/es", "0250", "0000000", false},
    {23, "ES", "mx/es", "0210", "0005510023", true},
    {24, "ES", "pe/es", "0260", "0002211045", true},
    {25, "EN", "ee/et", "0540", "0000000", false},
    {26, "EN", "ir/fa", "0780", "0000000", false},
    {27, "EN", "fi/fi", "0420", "0000000", false},
    {28, "FR", "fr/fr", "0150", "0000000", false},
    {29, "FR", "be/fr", "0160", "0000000", false},
    {30, "FR", "ca/fr", "0220", "0000000", false},
    {31, "FR", "ch/fr", "0120", "0000000", false},
    {32, "EN", "gr/el", "0550", "0000000", false},
    {33, "HR", "hr/hr", "0560", "0000000", false},
    {34, "HU", "hu/hu", "0570", "0000000", false},
    {35, "EN", "il/he", "0790", "0006600310", true},
    {36, "EN", "id/id", "0930", "0000000", false},
    {37, "IT", "it/it", "0170", "0000000", false},
    {38, "JA", "jp/ja", "0940", "0000000", false},
    {39, "KO", "kr/ko", "0945", "0007700451", true},
    {40, "EN", "lt/lt", "0580", "0000000", false},
    {41, "EN", "lv/lv", "0590", "0000000", false},
    {42, "EN", "mk/mk", "0600", "0000000", false},
    {43, "NL", "nl/nl", "0180", "0000000", false},
    {44, "NL", "be/nl", "0160", "0000000", false},
    {45, "EN", "no/no", "0430", "0000000", false},
    {46, "EN", "ph/tl", "0970", "0000000", false},
    {47, "PL", "pl/pl", "0610", "0000000", false},
    {48, "PT_BR", "br/pt", "0270", "0000000", false},
    {49, "PT", "pt/pt", "0320", "0000000", false},
    {50, "RO", "ro/ro", "0620", "0000000", false},
    {51, "EN", "ru/ru", "0630", "0000000", false},
    {52, "EN", "se/sv", "0440", "0000000", false},
    {53, "SK", "sk/sk", "0640", "0000000", false},
    {54, "SL", "si/sl", "0650", "0000000", false},
    {55, "SR", "rs/sr", "0660", "0000000", false},
    {56, "SR", "rs/sr", "0660", "0000000", false},
    {57, "TH", "th/th", "0985", "0008800102", true},
    {58, "TR", "tr/tr", "0670", "0000000", false},
    {59, "UK", "ua/uk", "0680", "0000000", false},
    {60, "VN", "vn/vi", "0975", "0000000", false},
    {61, "ZH", "cn/zh", "0700", "0000000", false},
    {62, "ZH_TW", "tw/zh", "0710", "0000000", false},
    {63, "ZH_TW", "hk/zh", "0720", "0000000", false},
    {64, "ZH", "sg/zh", "0980", "0000000", false},
    {65, "EN", "ch/en", "0120", "0000000", false},
    {66, "EN", "de/en", "0080", "0000081403", false},
};

TEST(LanguageFields, EveryEntryOfTheProgramTexts)
{
    const THashedStringList strings = CatalogueTables::Load(QStringLiteral("ProgramStrings"));
    const int perLanguage = strings.Count() / 67;
    // Stops the test here, because a different block length would shift every index used below.
    ASSERT_EQ(perLanguage, 281);
    for (const EntryCase &c : kEntries) {
        SCOPED_TRACE(c.entry);
        // The table is flat, one block of 281 texts after another: text 3 of entry 4 is at 4 * 281
        // + 3 = 1127. The references captured here are used within this pass of the loop only.
        const ProgramTextSource text = [&](int n) { return strings[c.entry * perLanguage + n]; };
        const TLanguageFields internal = LanguageFieldsFor(text, c.entry, true);
        // Same texts and entry as the internal call, so a difference in the customer number comes
        // from the user flag.
        const TLanguageFields external = LanguageFieldsFor(text, c.entry, false);
        EXPECT_EQ(internal.FLanguageCode, QString(c.languageCode));
        EXPECT_EQ(internal.FLocaleSegment, QString(c.localeSegment));
        EXPECT_EQ(internal.FSalesOrg, QString(c.salesOrg));
        EXPECT_EQ(internal.FCustomerNo, QString(c.customerNo));
        EXPECT_EQ(external.FCustomerNo, c.withheld ? QString() : QString(c.customerNo));
        // Compared with the functions rather than fixed addresses, so the check holds for
        // whichever bases are configured.
        EXPECT_EQ(internal.FWebBase, c.entry == 61 ? SecondWebBase() : MainWebBase());
        EXPECT_TRUE(internal.FCountrySite.startsWith(QStringLiteral("https://www.")));
        EXPECT_GE(internal.FProductTextBlock, 1);
        EXPECT_LE(internal.FProductTextBlock, 31);
        EXPECT_GE(internal.FNodeNameColumn, 1);
        EXPECT_LE(internal.FNodeNameColumn, 26);
        // The last text of each block is a marker. Finding it at 280, 561 and so on shows that no
        // block has gained or lost a line.
        EXPECT_EQ(strings[c.entry * perLanguage + 280], QStringLiteral("XXX"));
    }
}

} // namespace
