#pragma once

#include "services/CallXml.h"

#include <QString>
#include <QStringList>
#include <optional>

// Decisions of the main window's configurator actions (check, configure, datasheet and
// overview) that need no window: captions, the codes read from answers, the change
// report of a check and the names of the configuration documents.
namespace ConfiguratorActions {

// The look of a configuration state on the check and configure buttons: 0 not checked
// (orange), 1 valid (green), 2 not valid (red). Other states change nothing.
struct TStateLook
{
    unsigned colour; // Windows colour value $00BBGGRR
    int image;       // of the check button
};
std::optional<TStateLook> StateLook(int state);

// Separator and ID2 while the field is visible, else empty (also when it holds text).
QString Id2IfVisible(const QString &separator, bool id2Visible, const QString &id2);

// The configure button's caption: ID1|ID2 while a visible ID2 is not empty, the type code
// when ID1 is a part number, else ID1.
QString ConfigureCaption(const QString &textConfigure, const QString &id1, bool id2Visible,
                         const QString &id2, const QString &typeCode);

// MatNo, OrderCode_01 and OrderCode_02 of an items XML; empty for what is missing and for
// a text that does not parse.
struct TItemsCodes
{
    QString MatNo;
    QString Code1;
    QString Code2;
};
TItemsCodes ReadItemsCodes(const QString &itemsXml);

// The shown article before and after a check.
struct TShownCodes
{
    QString PartNo;
    QString ID1;
    QString ID2;
};
struct TReport
{
    QString Title;
    QString Text;
};
// What the check reports: a changed part number under the part-number column's header, else
// changed codes under the type column's header; nothing when nothing changed.
std::optional<TReport> CheckChangeReport(const TShownCodes &before, const TShownCodes &after,
                                         const QString &typeHeader, const QString &partNoHeader);

// The value of a material-information answer's element: the text between the first and
// the second "<tag>" with every "</" removed and the leading zeros taken off.
QString MaterialInfoValue(const QString &answer, const QString &tag);

// The offline configurator's ID1: every "...-", then every "...", then every "   " removed.
QString CleanOfflineCode1(const QString &code1);

// The ID1 special cases of the configurator start: the type code the configurators know
// under another code, and incomplete type codes that are passed on as an empty ID1.
// Deployment values "ConfiguratorId1ReplaceFrom", "ConfiguratorId1ReplaceTo" and
// "ConfiguratorId1Cleared" (codes separated by ";").
struct TId1SpecialCases
{
    TTypeCodeSubstitution Substitution;
    QStringList Cleared;

    QString Apply(const QString &id1) const;
    static TId1SpecialCases FromDeployment();
};

// The configuration PDF in the temporary folder: part number, "-", ID1 and the visible
// ID2 (with its "-"), then for the datasheet the language's datasheet text, made a valid
// file name, and ".pdf".
QString ConfigDocumentPath(const QString &tempFolder, const QString &partNo, const QString &id1,
                           const QString &id2IfVisible, bool datasheet,
                           const QString &textDatasheet);

// The web configurator's language and country: the first and the last two characters of
// the country code, upper-cased.
QString BrowserLanguage(const QString &countryCode);
QString BrowserCountry(const QString &countryCode);

} // namespace ConfiguratorActions
