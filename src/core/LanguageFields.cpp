/*
 * Derives what a language entry sets from numbered texts that the caller's source function
 * returns, padding, cutting and joining them into codes, addresses and caption parts.
 * LanguageFieldsFor also depends on the entry number and on whether the user is internal, and
 * takes the web bases from Deployment. The results are plain copies, so they have to be built
 * again when another language is selected.
 */
#include "core/LanguageFields.h"

#include "core/Deployment.h"
#include "core/KV_Str.h"

#include <QStringList>

namespace {

QString withTrailingSlash(QString address)
{
    if (!address.endsWith(u'/'))
        address += u'/';
    return address;
}

QString countryOf(const QString &countryCode)
{
    // "en-gb_gb" gives "gb"; the lists this is compared with are lower-case and the comparison is
    // case-sensitive.
    return countryCode.right(2);
}

} // namespace

QString MainWebBase()
{
    return withTrailingSlash(Deployment::value(QStringLiteral("WebBase"),
                                               QStringLiteral("https://www.example.invalid/")));
}

QString SecondWebBase()
{
    return withTrailingSlash(Deployment::value(QStringLiteral("WebBaseSecond"),
                                               QStringLiteral("https://www.example-cn.invalid/")));
}

bool CountryWithoutCustomerNo(const QString &countryCode)
{
    static const QStringList countries = {"bg", "in", "mx", "pe", "il", "kr", "th"};
    return countries.contains(countryOf(countryCode));
}

bool QuickDeliveryCountry(const QString &countryCode)
{
    static const QStringList countries = {"us", "mx", "ca"};
    return countries.contains(countryOf(countryCode));
}

bool SpanishSupportEntry(int entry)
{
    // Entry 23 lies between these but does not belong to them, so this cannot become a range test.
    return entry == 20 || entry == 21 || entry == 22 || entry == 24;
}

TLanguageFields LanguageFieldsFor(const ProgramTextSource &text, int entry, bool internalUser)
{
    TLanguageFields f;
    f.FWebBase = entry == kSecondWebBaseEntry ? SecondWebBase() : MainWebBase();
    // Padding in front and keeping the right end fills short numbers up: "130" becomes "000130",
    // then "0130".
    f.FSalesOrg = (QStringLiteral("000") + text(3)).right(4);
    f.FCountryCode = text(4);
    f.FLocaleSegment = f.FCountryCode.right(2) + u'/' + f.FCountryCode.left(2);
    f.FLanguageCode = text(5);
    // Seven zeros fill a number of three or more digits up to ten: "12345" becomes "0000012345".
    f.FCustomerNo = (QStringLiteral("0000000") + text(6)).right(10);
    // Needs the country code set above, and comes after the padding, which would otherwise turn
    // the empty number into zeros.
    if (!internalUser && CountryWithoutCustomerNo(f.FCountryCode))
        f.FCustomerNo.clear();
    f.FCountrySite = QStringLiteral("https://www.") + text(8);
    const QString blocks = text(2);
    // A missing or non-numeric field gives 0, which is no valid 1-based number; blanks around the
    // comma do no harm.
    f.FProductTextBlock = KV_Str::GetField(blocks, u',', 1).trimmed().toInt();
    f.FNodeNameColumn = KV_Str::GetField(blocks, u',', 2).trimmed().toInt();
    return f;
}

TLanguageTexts LanguageTextsFor(const ProgramTextSource &text)
{
    TLanguageTexts t;
    t.FTextDocumentation = text(17);
    t.FTextDatasheet = text(18);
    t.FTextAccessories = text(19);
    t.FTextCAD = text(20);
    t.FTextSpareParts = text(24);
    t.FTextAddToBasket = text(25);
    t.FTextCopy = text(28);
    t.FTextOperatingInstructions = text(29);
    t.FTextCompare = text(47);
    t.FTextRelDatasheet = text(216);
    // The blank belongs to the stored text, so a value can be appended directly; FTextConfigure
    // carries its blank in front instead.
    t.FTextStrokeLength = text(11) + u' ';
    t.FTextPhasedOut = text(176);
    t.FTextConfigure = u' ' + text(149);
    t.FTextProductsSelected = text(150);
    t.FTextShowPartsList = text(133);
    t.FTextHidePartsList = text(134);
    t.FHintSuffix = QStringLiteral("\r\n") + text(9);
    return t;
}

QString PackSizeSuffix(const QString &description, const QString &packSizeWord)
{
    const qsizetype open = description.indexOf(u'(');
    if (open < 0)
        return QString();
    const qsizetype close = description.indexOf(u')', open);
    const qsizetype colon = description.indexOf(u':', open);
    // A colon outside the brackets does not count: "Bolt (M8): steel" gives an empty suffix.
    if (close < 0 || colon < 0 || colon > close)
        return QString();
    // The slice starts at the colon and stops before the bracket: "Screw (Pack: 10)" with the word
    // "VPE" gives " (VPE: 10)".
    return QStringLiteral(" (") + packSizeWord + description.mid(colon, close - colon) + u')';
}
