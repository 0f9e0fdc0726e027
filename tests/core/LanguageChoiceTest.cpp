/*
 * Checks how the program picks its start language: a locale name gives a three-letter
 * abbreviation, and the abbreviation gives a start entry and a product range. Further tables check
 * the region of an entry and the product range read from a setting. The cases are mostly rows run
 * through one loop, with the failing row named in the message or trace. The last test changes
 * environment variables of the whole process, so it saves them first and puts them back at the
 * end.
 */
#include "core/LanguageChoice.h"

#include "platform/WindowsLocale.h"

#include <gtest/gtest.h>

using namespace LanguageChoice;

namespace {

TEST(LanguageChoice, FromWindowsLanguage)
{
    // Prefix rules show up as neighbouring rows: FRB and FRL share entry 29, while FRS gets its
    // own entry and another range. An unknown name is no error but gives entry 10 with range 4.
    struct Case
    {
        const char *name;
        int entry, range;
    } cases[] = {
        {"XYZ", 10, 4}, // matches nothing: English GB
        {"ENG", 10, 4},
        {"ENU", 17, 7},
        {"ENX", 10, 4}, // EN with another letter keeps 10
        {"DEU", 4, 3},
        {"DEA", 5, 3},
        {"DES", 6, 3},
        {"DEL", 4, 3},
        {"FRA", 28, 4},
        {"FRC", 30, 4},
        {"FRB", 29, 4},
        {"FRL", 29, 4},
        {"FRS", 31, 3},
        {"ESN", 19, 4},
        {"ESS", 20, 9},
        {"ESR", 24, 9},
        {"ESM", 23, 9},
        {"MSL", 13, 10},
        {"MSB", 13, 10},
        {"IND", 36, 10},
        {"JPN", 38, 8},
        {"KOR", 39, 8},
        {"PTB", 48, 9},
        {"PTG", 49, 4},
        {"SRM", 56, 4},
        {"SRO", 55, 4},
        {"SRQ", 42, 4},
        {"SRB", 55, 4},
        {"CHS", 61, 5},
        {"CHT", 62, 5},
        {"ZHH", 63, 5},
        {"ZHI", 64, 10},
        {"HEB", 35, 4},
        {"FAR", 26, 4},
        {"FPO", 46, 10},
        {"NLB", 44, 4},
        {"NLD", 43, 4},
        {"deu", 4, 3}, // the name is compared
                       // without case
        {"", 10, 4},
    };
    for (const auto &c : cases) {
        const StartLanguage s = FromWindowsLanguage(QString::fromLatin1(c.name));
        EXPECT_EQ(s.entry, c.entry) << c.name;
        EXPECT_EQ(s.productRange, c.range) << c.name;
    }
}

TEST(LanguageChoice, RegionIndexFromLanguage)
{
    // FRC chooses entry 30 with range 4, while the entry's region is North America.
    EXPECT_EQ(RegionIndexFromLanguage(FromWindowsLanguage(QStringLiteral("FRC")).entry), 1);
    // The position is the entry number. Entries 9, 17, 23 and 30 hold 1, so entry 30 gives the
    // same region as entry 17, though FRC and ENU start with the different ranges 4 and 7.
    const int expected[67] = {0, 0, 0, 0, 3, 3, 3, 0, 5, 1, 0, 0, 6, 5, 5, 5, 5, 1, 0, 0, 7, 7, 7,
                              1, 7, 0, 0, 0, 0, 0, 1, 3, 0, 0, 0, 0, 5, 0, 4, 4, 0, 0, 0, 0, 0, 0,
                              5, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 5, 2, 2, 2, 5, 0, 0};
    for (int e = 0; e < 67; ++e)
        EXPECT_EQ(RegionIndexFromLanguage(e), expected[e]) << e;
    // A negative entry gives 0, which many valid entries give too, so the result alone does not
    // tell a caller that the entry was invalid.
    EXPECT_EQ(RegionIndexFromLanguage(-1), 0);
}

TEST(LanguageChoice, ProductRangeFromSetting)
{
    // The second argument is the default range, and 0 is the value here that returns it.
    EXPECT_EQ(ProductRangeFromSetting(0, 4), 4); // 0 counts as the default
    EXPECT_EQ(ProductRangeFromSetting(1, 4), 7); // 1 reads as North America
    EXPECT_EQ(ProductRangeFromSetting(2, 4), 2);
    EXPECT_EQ(ProductRangeFromSetting(10, 4), 10);
    EXPECT_EQ(ProductRangeFromSetting(11, 4), 2); // anything else is worldwide
    // Negative values do not fall back to the default 4 either; they give 2 just as 11 does.
    EXPECT_EQ(ProductRangeFromSetting(-3, 4), 2);
}

TEST(WindowsLocale, AbbreviatedLanguageNames)
{
    struct Case
    {
        QLocale locale;
        const char *expected;
    } cases[] = {
        {QLocale(QLocale::German, QLocale::Austria), "DEA"},
        {QLocale(QLocale::German, QLocale::Germany), "DEU"},
        {QLocale(QLocale::German, QLocale::Switzerland), "DES"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "ENU"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "ENG"},
        {QLocale(QLocale::French, QLocale::Canada), "FRC"},
        {QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::HongKong), "ZHH"},
        {QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China), "CHS"},
        {QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan), "CHT"},
        {QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia), "SRM"},
        {QLocale(QLocale::Spanish, QLocale::Peru), "ESR"},
        {QLocale(QLocale::Japanese, QLocale::Japan), "JPN"},
        {QLocale(QLocale::Portuguese, QLocale::Brazil), "PTB"},
        {QLocale(QLocale::German, QLocale::Belgium), "DEU"}, // unlisted country: the language's own
    };
    for (const auto &c : cases)
        EXPECT_EQ(WindowsLocale::AbbreviatedLanguageName(c.locale), QString::fromLatin1(c.expected))
            << c.locale.name().toStdString();
    // The C locale names no language.
    EXPECT_EQ(WindowsLocale::AbbreviatedLanguageName(QLocale::c()), QString());
}

// From the locale name of the environment to the start entry.
TEST(WindowsLocale, LocaleNamesOfTheEnvironment)
{
    struct Case
    {
        const char *name;
        // Kept beside the entry because different abbreviations can share one: SRM and SRP both
        // lead to 56.
        const char *abbreviation;
        int entry, range;
    } cases[] = {
        {"de_AT.UTF-8", "DEA", 5, 3},
        {"sr_RS@latin", "SRM", 56, 4}, // the modifier chooses the script
        {"sr_RS.UTF-8@latin", "SRM", 56, 4},
        {"sr@latin", "SRM", 56, 4},
        {"sr_RS", "SRO", 55, 4},
        {"sr_RS@cyrillic", "SRO", 55, 4},
        {"sr_ME", "SRP", 56, 4},
        {"en_US.UTF-8", "ENU", 17, 7},
        {"en_IE.UTF-8@euro", "ENI", 11, 4},
        {"fr_CA", "FRC", 30, 4},
        {"zh_TW.UTF-8", "CHT", 62, 5},
        {"zh_HK", "ZHH", 63, 5},
        // No language: the rule for a language that matches nothing (English GB).
        {"C", "", 10, 4},
        {"C.UTF-8", "", 10, 4},
        {"POSIX", "", 10, 4},
        {"", "", 10, 4},
        {"xx_YY", "", 10, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString abbreviation =
            WindowsLocale::AbbreviatedLanguageNameOfLocaleName(QString::fromLatin1(c.name));
        EXPECT_EQ(abbreviation, QString::fromLatin1(c.abbreviation));
        // Uses the abbreviation just computed, not the expected one, so the row tests both steps
        // joined together.
        const StartLanguage s = FromWindowsLanguage(abbreviation);
        EXPECT_EQ(s.entry, c.entry);
        EXPECT_EQ(s.productRange, c.range);
    }
}

// LC_ALL before LC_MESSAGES before LANG; the program's own variable before all.
TEST(WindowsLocale, UserLanguageFromTheEnvironment)
{
    // Listed from strongest to weakest. The same array drives saving, clearing and restoring, so
    // its order must match the indexes of saved.
    const char *const variables[] = {"PARDEX_WINDOWS_LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    QList<QByteArray> saved;
    // All four are cleared first, since a stronger variable from the machine running the test
    // would hide the ones set below.
    for (const char *v : variables) {
        saved.append(qgetenv(v));
        qunsetenv(v);
    }
    // From here each step sets a stronger variable and leaves the weaker ones in place, so every
    // new result proves precedence.
    qputenv("LANG", "de_AT.UTF-8");
    EXPECT_EQ(WindowsLocale::UserAbbreviatedLanguageName(), "DEA");
    qputenv("LC_MESSAGES", "sr_RS@latin");
    EXPECT_EQ(WindowsLocale::UserAbbreviatedLanguageName(), "SRM");
    // A C locale in LC_ALL gives an empty name; the search does not go on to LC_MESSAGES, which
    // still holds Serbian.
    qputenv("LC_ALL", "C.UTF-8");
    EXPECT_EQ(WindowsLocale::UserAbbreviatedLanguageName(), "");
    // This variable holds an abbreviation, not a locale name, and comes back in upper case.
    qputenv("PARDEX_WINDOWS_LANGUAGE", "fra");
    EXPECT_EQ(WindowsLocale::UserAbbreviatedLanguageName(), "FRA");
    for (const char *v : variables)
        qunsetenv(v);
    EXPECT_EQ(WindowsLocale::UserAbbreviatedLanguageName(), "");
    for (int i = 0; i < 4; ++i) {
        // A null array means the variable was not set before, so it stays unset. The checks above
        // do not end the test on failure, so this restore is still reached.
        if (!saved[i].isNull())
            qputenv(variables[i], saved[i]);
    }
}

} // namespace
