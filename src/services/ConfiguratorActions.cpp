/*
 * Derives captions, codes, reports and file names for the configurator actions from the values
 * passed in. ReadItemsCodes takes the codes out of a check's items XML, and CheckChangeReport
 * compares two sets of shown codes, so the caller must keep the old set before it shows new ones.
 * TId1SpecialCases is loaded by FromDeployment and then applied to an ID1 without further reads of
 * the settings.
 */
#include "services/ConfiguratorActions.h"

#include "core/Deployment.h"
#include "core/IdCodeSearch.h"
#include "core/SearchText.h"
#include "core/TextHelpers.h"
#include "services/XmlNodeText.h"
#include "services/XmlText.h"

#include <pugixml.hpp>

namespace ConfiguratorActions {

std::optional<TStateLook> StateLook(int state)
{
    switch (state) {
    case 0:
        // The lowest byte is red: 0x0096FF means blue 00, green 96 and red FF, which gives orange.
        return TStateLook{0x0096FF, 9};
    case 1:
        return TStateLook{0x3C9600, 11};
    case 2:
        return TStateLook{0x1900D0, 10};
    default:
        return std::nullopt;
    }
}

QString Id2IfVisible(const QString &separator, bool id2Visible, const QString &id2)
{
    // A visible but empty ID2 still yields the separator, so a caption can end in " | ".
    return id2Visible ? separator + id2 : QString();
}

QString ConfigureCaption(const QString &textConfigure, const QString &id1, bool id2Visible,
                         const QString &id2, const QString &typeCode)
{
    // A shown ID2 is tested before the number rule. With ID1 "123" and type code "ABC", ID2 "B"
    // gives "123|B" after the text, while an empty ID2 gives "ABC".
    if (id2Visible && !id2.isEmpty())
        return textConfigure + u' ' + id1 + u'|' + id2;
    if (SearchText::IsWholeNumber(id1))
        return textConfigure + u' ' + typeCode;
    return textConfigure + u' ' + id1;
}

TItemsCodes ReadItemsCodes(const QString &itemsXml)
{
    TItemsCodes codes;
    pugi::xml_document document;
    // The caller gets three empty codes both for an empty text and for one that does not parse,
    // without an error to tell them apart.
    if (itemsXml.isEmpty() || !LoadXmlText(document, itemsXml))
        return codes;
    codes.MatNo = SelectXmlNodeText(document, "/Items/Item_Varko/MatNo");
    codes.Code1 = SelectXmlNodeText(document, "/Items/Item_Varko/SAP_Configuration/OrderCode_01");
    codes.Code2 = SelectXmlNodeText(document, "/Items/Item_Varko/SAP_Configuration/OrderCode_02");
    return codes;
}

std::optional<TReport> CheckChangeReport(const TShownCodes &before, const TShownCodes &after,
                                         const QString &typeHeader, const QString &partNoHeader)
{
    const QString crlf = QStringLiteral("\r\n");
    // The part number goes first because its report already contains both codes; a change of part
    // number and codes together gives one report. The cross marks the old article, the tick the
    // new one.
    if (before.PartNo != after.PartNo)
        return TReport{partNoHeader, QStringLiteral("\u2716 ") + before.PartNo +
                                         QStringLiteral(" - ") + before.ID1 + QStringLiteral("  ") +
                                         before.ID2 + crlf + QStringLiteral("\u2714 ") +
                                         after.PartNo + QStringLiteral(" - ") + after.ID1 +
                                         QStringLiteral("  ") + after.ID2};
    if (before.ID1 != after.ID1 || before.ID2 != after.ID2)
        return TReport{typeHeader, QStringLiteral("\u2716 ") + before.PartNo + crlf + before.ID1 +
                                       QStringLiteral("  ") + before.ID2 + crlf + crlf +
                                       QStringLiteral("\u2714 ") + after.PartNo + crlf + after.ID1 +
                                       QStringLiteral("  ") + after.ID2};
    return std::nullopt;
}

QString MaterialInfoValue(const QString &answer, const QString &tag)
{
    // The zeros are removed after the value is cut out, so "000123" is returned as "123".
    return SearchText::TrimLeadingZeros(IdCodeSearch::AnswerValue(answer, tag));
}

QString CleanOfflineCode1(const QString &code1)
{
    QString code = code1;
    // The longer pattern must go first: "AB...-C" becomes "ABC", whereas removing "..." first
    // would leave "AB-C".
    code.remove(QStringLiteral("...-"));
    code.remove(QStringLiteral("..."));
    code.remove(QStringLiteral("   "));
    return code;
}

QString TId1SpecialCases::Apply(const QString &id1) const
{
    // Clearing wins over substitution: a code that is both listed here and equal to From becomes
    // empty.
    if (Cleared.contains(id1))
        return QString();
    return Substitution.Apply(id1);
}

TId1SpecialCases TId1SpecialCases::FromDeployment()
{
    TId1SpecialCases cases;
    cases.Substitution = ConfiguratorTypeCodeSubstitution();
    for (const QString &code :
         Deployment::value(QStringLiteral("ConfiguratorId1Cleared"), QString()).split(u';')) {
        // Splitting an empty setting still gives one empty entry, which this test drops. "A; B;"
        // yields "A" and "B".
        if (!code.trimmed().isEmpty())
            cases.Cleared.append(code.trimmed());
    }
    return cases;
}

QString ConfigDocumentPath(const QString &tempFolder, const QString &partNo, const QString &id1,
                           const QString &id2IfVisible, bool datasheet,
                           const QString &textDatasheet)
{
    // id2IfVisible brings its own separator: "P", "A" and "-B" give "P-A-B".
    QString name = partNo + u'-' + id1 + id2IfVisible;
    if (datasheet)
        name += textDatasheet;
    // Only the name is made valid, since the folder contains path separators. The folder is joined
    // as it is and must end with a separator.
    return tempFolder + TextHelpers::MakeValidFileName(name) + QStringLiteral(".pdf");
}

QString BrowserLanguage(const QString &countryCode)
{
    // The language stands first in this text, while the locale segment of
    // BuildOfflineConfiguratorCallXml starts with the country.
    return countryCode.left(2).toUpper();
}

QString BrowserCountry(const QString &countryCode)
{
    return countryCode.right(2).toUpper();
}

} // namespace ConfiguratorActions
