/*
 * Turns a Windows language name into a start entry and product range by running one ordered rule
 * table to its end, then answers questions about an entry number with fixed lists. The entry
 * number ties the parts together: the region and the layout direction are looked up by the numbers
 * that kRules hands out, so a renumbered entry has to change in all of them. The functions keep no
 * state.
 */
#include "core/LanguageChoice.h"

namespace {

struct Rule
{
    // Upper-case letters; a code of two is compared with the start of the name, a longer one with
    // the whole name.
    const char *code;
    int entry;
    int range;
    // A three-letter rule that runs only when the two-letter rule before it matched.
    bool within;
};

// In order: each match overwrites the earlier choice, so a later, more specific rule wins.
constexpr Rule kRules[] = {
    {"AR", 0, 4, false},    {"BG", 1, 4, false},    {"CA", 2, 4, false},   {"CS", 3, 4, false},
    {"DE", 4, 3, false},    {"DEA", 5, 3, true},    {"DES", 6, 3, true},   {"DA", 7, 4, false},
    {"EN", -1, 0, false}, // opens the EN group without choosing anything
    {"ENA", 8, 10, true},   {"ENC", 9, 7, true},    {"ENG", 10, 4, true},  {"ENI", 11, 4, true},
    {"ENN", 12, 6, true},   {"ENM", 13, 10, true},  {"ENZ", 14, 10, true}, {"ENP", 15, 10, true},
    {"ENE", 16, 10, true},  {"ENU", 17, 7, true},   {"ENS", 18, 4, true},  {"MSB", 13, 10, false},
    {"MSL", 13, 10, false}, {"ES", 19, 4, false},   {"ESS", 20, 9, true},  {"ESL", 21, 9, true},
    {"ESO", 22, 9, true},   {"ESM", 23, 9, true},   {"ESR", 24, 9, true},  {"ET", 25, 4, false},
    {"FA", 26, 4, false},   {"FI", 27, 4, false},   {"FR", 28, 4, false},  {"FRB", 29, 4, true},
    {"FRL", 29, 4, true},   {"FRC", 30, 4, true},   {"FRS", 31, 3, true},  {"EL", 32, 4, false},
    {"HR", 33, 4, false},   {"HU", 34, 4, false},   {"HE", 35, 4, false},  {"IND", 36, 10, false},
    {"IT", 37, 4, false},   {"JA", 38, 8, false},   {"JP", 38, 8, false},  {"KO", 39, 8, false},
    {"KR", 39, 8, false},   {"LT", 40, 4, false},   {"LV", 41, 4, false},  {"NL", 43, 4, false},
    {"NLB", 44, 4, false},  {"NO", 45, 4, false},   {"FP", 46, 10, false}, {"PL", 47, 4, false},
    {"PT", 48, 9, false},   {"PTB", 48, 9, false},  {"PTG", 49, 4, false}, {"RO", 50, 4, false},
    {"RU", 51, 4, false},   {"SV", 52, 4, false},   {"SK", 53, 4, false},  {"SL", 54, 4, false},
    {"SR", 56, 4, false},   {"SRN", 55, 4, true},   {"SRB", 55, 4, true},  {"SRO", 55, 4, true},
    {"SRQ", 42, 4, true},   {"SRS", 56, 4, true},   {"SRP", 56, 4, true},  {"SRL", 56, 4, true},
    {"SRM", 56, 4, true},   {"TH", 57, 10, false},  {"TR", 58, 4, false},  {"UK", 59, 4, false},
    {"VI", 60, 10, false},  {"CH", 61, 5, false},   {"CHS", 61, 5, true},  {"CHT", 62, 5, true},
    {"ZHH", 63, 5, false},  {"ZHI", 64, 10, false},
};

} // namespace

// Letter case of the name does not matter. "DEA" first matches DE, giving entry 4 with range 3,
// then DEA, which overwrites it with entry 5 and range 3.
LanguageChoice::StartLanguage LanguageChoice::FromWindowsLanguage(const QString &abbreviatedName)
{
    StartLanguage choice{10, 4};
    const QString name = abbreviatedName.toUpper();
    const QString first2 = name.left(2);
    bool groupMatched = false;
    for (const Rule &r : kRules) {
        const QString code = QString::fromLatin1(r.code);
        bool match;
        if (code.size() == 2) {
            match = first2 == code;
            // Set by each two-letter rule, matched or not, so a "within" rule has to stand before
            // the next two-letter rule; ENU moved behind ES would no longer match.
            groupMatched = match;
        } else {
            match = (!r.within || groupMatched) && name == code;
        }
        if (match && r.entry >= 0)
            choice = {r.entry, r.range};
    }
    return choice;
}

int LanguageChoice::RegionIndexFromLanguage(int entry)
{
    // Entries not listed, including numbers outside the table, fall to region 0. The lists are not
    // ranges: 48 gives 7, while its neighbour 49 gives 0.
    switch (entry) {
    case 4:
    case 5:
    case 6:
    case 31:
        return 3;
    case 9:
    case 17:
    case 23:
    case 30:
        return 1;
    case 20:
    case 21:
    case 22:
    case 24:
    case 48:
        return 7;
    case 38:
    case 39:
        return 4;
    case 12:
        return 6;
    case 8:
    case 13:
    case 14:
    case 15:
    case 16:
    case 36:
    case 46:
    case 57:
    case 60:
    case 64:
        return 5;
    case 61:
    case 62:
    case 63:
        return 2;
    default:
        return 0;
    }
}

int LanguageChoice::ProductRangeFromSetting(int stored, int defaultRange)
{
    // The default is passed on as given, without a range check; the checks below apply to stored
    // values, so 11 or -1 ends as 2.
    if (stored == 0)
        return defaultRange;
    if (stored == 1)
        return 7;
    if (stored >= 2 && stored <= 10)
        return stored;
    return 2;
}

bool LanguageChoice::IsRightToLeft(int entry)
{
    // These are the entries that the FA and HE rules choose.
    return entry == 26 || entry == 35;
}
