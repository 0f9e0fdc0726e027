/*
 * Turns a locale into the three-letter Windows language name by looking up keys built from
 * language, script and territory, from the most exact to the language alone. The user's language
 * comes from an override or from the environment; a name found there is cut into its parts, made
 * into a QLocale and passed to the same lookup. The table is put into a hash on first use and only
 * read afterwards. An empty result means that no language is known.
 */
#include "platform/WindowsLocale.h"

#include <QHash>

namespace {

// One row of the table. The key must be spelled as the lookup builds it: ISO codes joined by
// underscores, with the script in its four-letter form, as in "sr_Latn_RS".
struct Entry
{
    const char *locale; // language[_Script]_TERRITORY, or language alone for its default
    const char *abbrev;
};

// Windows' own abbreviations; the first entry of a language is its default.
constexpr Entry kTable[] = {
    {"ar", "ARA"},         {"ar_SA", "ARA"},      {"ar_IQ", "ARI"},      {"ar_EG", "ARE"},
    {"ar_LY", "ARL"},      {"ar_DZ", "ARG"},      {"ar_MA", "ARM"},      {"ar_TN", "ART"},
    {"ar_OM", "ARO"},      {"ar_YE", "ARY"},      {"ar_SY", "ARS"},      {"ar_JO", "ARJ"},
    {"ar_LB", "ARB"},      {"ar_KW", "ARK"},      {"ar_AE", "ARU"},      {"ar_BH", "ARH"},
    {"ar_QA", "ARQ"},      {"bg", "BGR"},         {"ca", "CAT"},         {"cs", "CSY"},
    {"da", "DAN"},         {"de", "DEU"},         {"de_DE", "DEU"},      {"de_AT", "DEA"},
    {"de_CH", "DES"},      {"de_LU", "DEL"},      {"de_LI", "DEC"},      {"el", "ELL"},
    {"en", "ENU"},         {"en_US", "ENU"},      {"en_GB", "ENG"},      {"en_AU", "ENA"},
    {"en_CA", "ENC"},      {"en_NZ", "ENZ"},      {"en_IE", "ENI"},      {"en_ZA", "ENS"},
    {"en_JM", "ENJ"},      {"en_BZ", "ENL"},      {"en_TT", "ENT"},      {"en_ZW", "ENW"},
    {"en_PH", "ENP"},      {"en_IN", "ENN"},      {"en_MY", "ENM"},      {"en_SG", "ENE"},
    {"es", "ESN"},         {"es_ES", "ESN"},      {"es_MX", "ESM"},      {"es_GT", "ESG"},
    {"es_CR", "ESC"},      {"es_PA", "ESA"},      {"es_DO", "ESD"},      {"es_VE", "ESV"},
    {"es_CO", "ESO"},      {"es_PE", "ESR"},      {"es_AR", "ESS"},      {"es_EC", "ESF"},
    {"es_CL", "ESL"},      {"es_UY", "ESY"},      {"es_PY", "ESZ"},      {"es_BO", "ESB"},
    {"es_SV", "ESE"},      {"es_HN", "ESH"},      {"es_NI", "ESI"},      {"es_PR", "ESU"},
    {"es_US", "EST"},      {"et", "ETI"},         {"fa", "FAR"},         {"fi", "FIN"},
    {"fil", "FPO"},        {"fr", "FRA"},         {"fr_FR", "FRA"},      {"fr_BE", "FRB"},
    {"fr_CA", "FRC"},      {"fr_CH", "FRS"},      {"fr_LU", "FRL"},      {"fr_MC", "FRM"},
    {"he", "HEB"},         {"hi", "HIN"},         {"hr", "HRV"},         {"hr_BA", "HRB"},
    {"hu", "HUN"},         {"id", "IND"},         {"is", "ISL"},         {"it", "ITA"},
    {"it_CH", "ITS"},      {"ja", "JPN"},         {"ko", "KOR"},         {"lt", "LTH"},
    {"lv", "LVI"},         {"mk", "MKI"},         {"ms", "MSL"},         {"ms_MY", "MSL"},
    {"ms_BN", "MSB"},      {"nb", "NOR"},         {"nn", "NON"},         {"nl", "NLD"},
    {"nl_NL", "NLD"},      {"nl_BE", "NLB"},      {"pl", "PLK"},         {"pt", "PTB"},
    {"pt_BR", "PTB"},      {"pt_PT", "PTG"},      {"ro", "ROM"},         {"ru", "RUS"},
    {"sk", "SKY"},         {"sl", "SLV"},         {"sq", "SQI"},         {"sr", "SRM"},
    {"sr_Latn_RS", "SRM"}, {"sr_Cyrl_RS", "SRO"}, {"sr_Latn_ME", "SRP"}, {"sr_Cyrl_ME", "SRQ"},
    {"sr_Latn_BA", "SRS"}, {"sr_Cyrl_BA", "SRN"}, {"sr_Latn_XK", "SRM"}, {"sr_Cyrl_XK", "SRO"},
    {"sr_RS", "SRO"},      {"sr_ME", "SRQ"},      {"sr_BA", "SRN"},      {"sv", "SVE"},
    {"sv_FI", "SVF"},      {"th", "THA"},         {"tr", "TRK"},         {"uk", "UKR"},
    {"ur", "URD"},         {"vi", "VIT"},         {"zh", "CHS"},         {"zh_Hans_CN", "CHS"},
    {"zh_Hant_TW", "CHT"}, {"zh_Hant_HK", "ZHH"}, {"zh_Hans_SG", "ZHI"}, {"zh_Hant_MO", "ZHM"},
    {"zh_CN", "CHS"},      {"zh_TW", "CHT"},      {"zh_HK", "ZHH"},      {"zh_SG", "ZHI"},
    {"zh_MO", "ZHM"},
};

// Built once, on the first call, and safe to build from several threads because it is a function's
// static. If a key were listed twice, the earlier row would win.
const QHash<QString, QString> &table()
{
    static const QHash<QString, QString> t = [] {
        QHash<QString, QString> h;
        for (const Entry &e : kTable) {
            const QString key = QString::fromLatin1(e.locale);
            if (!h.contains(key))
                h.insert(key, QString::fromLatin1(e.abbrev));
        }
        return h;
    }();
    return t;
}

} // namespace

QString WindowsLocale::AbbreviatedLanguageName(const QLocale &locale)
{
    // Left to the lookup, the C locale would reach the fallback at the end and yield a code
    // instead of an empty text.
    if (locale.language() == QLocale::C)
        return QString();
    const QString lang = QLocale::languageToCode(locale.language());
    const QString territory = QLocale::territoryToCode(locale.territory());
    const QString script = QLocale::scriptToCode(locale.script());
    const auto &t = table();
    // The script goes first because it can change the answer: Serbian in Latin script for Serbia
    // finds "sr_Latn_RS" and gives SRM, whereas "sr_RS" would give SRO. Austrian German misses
    // "de_Latn_AT" and finds "de_AT", DEA. Belgian German misses all but "de" and gives DEU.
    for (const QString &key : {lang + u'_' + script + u'_' + territory, lang + u'_' + territory,
                               lang + u'_' + script, lang}) {
        const auto it = t.constFind(key);
        if (it != t.cend())
            return it.value();
    }
    // A language we do not list: its ISO three-letter code is the closest Windows form.
    return QLocale::languageToCode(locale.language(), QLocale::ISO639Part2).toUpper();
}

QString WindowsLocale::AbbreviatedLanguageNameOfLocaleName(QStringView name)
{
    // language[_territory][.codeset][@modifier]
    QStringView base = name;
    QStringView modifier;
    // The modifier is last in the name, so it is cut off before the codeset: "sr_RS.UTF-8@latin"
    // leaves "sr_RS.UTF-8" and "latin", then the dot leaves "sr_RS".
    if (const qsizetype at = base.indexOf(u'@'); at >= 0) {
        modifier = base.sliced(at + 1);
        base = base.first(at);
    }
    if (const qsizetype dot = base.indexOf(u'.'); dot >= 0)
        base = base.first(dot);
    // Tested after the cuts, so that "C.UTF-8" counts as "C".
    if (base.isEmpty() || base == u"C" || base == u"POSIX")
        return QString();
    const QLocale locale(base.toString());
    // QLocale falls back to the C locale for a name it cannot interpret.
    if (locale.language() == QLocale::C)
        return QString();
    // Qt drops the modifier; the script modifiers choose between a language's scripts.
    QLocale::Script script = locale.script();
    // For "sr_RS@latin" this replaces Qt's Cyrillic default, so the lookup gives SRM instead of
    // SRO. Other modifiers, such as "euro", leave the script as it is. The comparison is
    // case-sensitive.
    if (modifier == u"latin")
        script = QLocale::LatinScript;
    else if (modifier == u"cyrillic")
        script = QLocale::CyrillicScript;
    return AbbreviatedLanguageName(QLocale(locale.language(), script, locale.territory()));
}

QString WindowsLocale::UserAbbreviatedLanguageName()
{
    const QString overridden = qEnvironmentVariable("PARDEX_WINDOWS_LANGUAGE").trimmed();
    // Only the length is tested: "deu" becomes "DEU", while a value of another length is ignored
    // and the locale variables decide.
    if (overridden.size() == 3)
        return overridden.toUpper();
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        // The first variable with a value decides, even if it yields an empty text: with LC_ALL=C
        // and LANG=de_DE.UTF-8 the result is empty. A variable set to nothing counts as unset.
        if (!value.isEmpty())
            return AbbreviatedLanguageNameOfLocaleName(value);
    }
    return QString();
}
