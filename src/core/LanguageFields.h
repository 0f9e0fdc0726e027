#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// What a language entry sets besides its captions: the addresses, codes and numbers read
// from the head lines of its program-text block, and the texts kept for composed captions.

// The text of a number in the block of the selected language.
using ProgramTextSource = std::function<QString(int number)>;

struct TLanguageFields
{
    QString FWebBase;          // ends with "/"
    QString FSalesOrg;         // four digits, "0" padded
    QString FCountryCode;      // "en-gb_gb"
    QString FLocaleSegment;    // "gb/en"
    QString FLanguageCode;     // "EN", "EN_US", "PT_BR", ...
    QString FCustomerNo;       // ten digits, or empty
    QString FCountrySite;      // "https://www." + the host of text 8
    int FProductTextBlock = 0; // 1-based block of the product texts (text 2, field 1)
    int FNodeNameColumn = 0;   // 1-based column of the node names (text 2, field 2)
};

// The two web base addresses: the second serves entry 61 only. Deployment settings.
QString MainWebBase();
QString SecondWebBase();
constexpr int kSecondWebBaseEntry = 61;

// The fields of a language entry. A user who is not internal gets no default customer
// number in the countries that take none.
TLanguageFields LanguageFieldsFor(const ProgramTextSource &text, int entry, bool internalUser);

// Whether the default customer number is withheld from users who are not internal (by the
// country at the end of the country code).
bool CountryWithoutCustomerNo(const QString &countryCode);
// Whether the quick-delivery range is offered (United States, Mexico, Canada).
bool QuickDeliveryCountry(const QString &countryCode);
// The entries whose feedback hint names the Spanish-speaking support.
bool SpanishSupportEntry(int entry);

// Texts of the selected language that other windows compose captions and menus from.
struct TLanguageTexts
{
    QString FTextDocumentation;
    QString FTextDatasheet;
    QString FTextAccessories;
    QString FTextCAD;
    QString FTextSpareParts;
    QString FTextAddToBasket;
    QString FTextCopy;
    QString FTextOperatingInstructions;
    QString FTextCompare;
    QString FTextRelDatasheet;
    QString FTextStrokeLength;
    QString FTextPhasedOut;
    QString FTextConfigure;
    QString FTextProductsSelected;
    QString FTextShowPartsList;
    QString FTextHidePartsList;
    QString FHintSuffix; // CR LF + "Right-click for more.."
};

TLanguageTexts LanguageTextsFor(const ProgramTextSource &text);

// What the selected language sets for the rest of the program: its fields and texts, the
// sales organisations of the countries, the region, the layout direction, and the Windows
// language with the product range the start chose from it.
struct TLanguageState : TLanguageFields
{
    TLanguageTexts FTexts;
    QStringList FSalesOrgByCountry; // "GB=0130": country of each language block = its sales org
    int FRegionIndex = 0;
    bool FLeftToRightLayout = true;
    QString FWindowsLanguage;  // the three-letter Windows language name
    QString FWindowsLanguage2; // its first two letters
    int FDefaultProductRange = 4;
};

// The pack size of a description, carried into another language: " (" + the pack-size
// word + the part from the first ":" after the first "(" up to the ")" after it + ")".
// Empty when the description has no "(", ":" and ")" in that order.
QString PackSizeSuffix(const QString &description, const QString &packSizeWord);
