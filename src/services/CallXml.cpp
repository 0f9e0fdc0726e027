/*
 * Writes field values into a configurator call document and returns the document as text. The two
 * builders differ in their starting document and in their list of paths; both pass these to
 * updatedCallXml, which parses, checks, fills and serialises. The parsed document is local, so a
 * builder's Xml stays unchanged and GetCallXml can be called again after fields change.
 * BuildOfflineConfiguratorCallXml wraps the offline builder and lets one call start from the text
 * of the one before.
 */
#include "services/CallXml.h"

#include "core/Deployment.h"
#include "platform/Exceptions.h"
#include "services/XmlNodePath.h"
#include "services/XmlTemplates.h"
#include "services/XmlText.h"

#include <initializer_list>
#include <utility>

namespace {

const QString kRoot = QStringLiteral("/Y25VPC_EXT_CONF_CALL");

using Field = std::pair<const char *, QString>; // path below the root, value

// Fields are set in list order, which decides the place of created elements. With the online
// template, HEADMATNO "M", ORDERCODE_01 "A" and the other item fields empty, HEADMATNO is appended
// after OID, then ORDERCODE_02 and OID are removed, leaving ORDERCODE_01 and HEADMATNO.
QString updatedCallXml(const QString &xml, std::initializer_list<Field> fields)
{
    pugi::xml_document document;
    // pugixml skips the XML declaration by default; this option keeps it as a node, so it can be
    // written out again.
    if (!LoadXmlText(document, xml, pugi::parse_declaration))
        throw Exception(QStringLiteral("Invalid call XML"));
    // Well-formed XML with another root passes the parse, so it needs its own test before a field
    // is set.
    if (!document.child("Y25VPC_EXT_CONF_CALL"))
        throw Exception(QStringLiteral("Invalid call XML, cannot update"));
    for (const auto &[path, value] : fields)
        SetNodeText(document, kRoot + QLatin1String(path), value);
    return XmlDocumentText(document);
}

} // namespace

// --- online -----------------------------------------------------------------------------

const char ConfigOnline::kCallXmlTemplate[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "<Y25VPC_EXT_CONF_CALL><SY_INFOS><FUNCTION2CALL>NEW</FUNCTION2CALL></SY_INFOS>"
    "<SD_ITEM><ORDERCODE_01/><ORDERCODE_02/><OID/></SD_ITEM></Y25VPC_EXT_CONF_CALL>";

ConfigOnline::TCallXmlBuilder::TCallXmlBuilder() : Xml(QString::fromUtf8(kCallXmlTemplate)) {}

QString ConfigOnline::TCallXmlBuilder::GetCallXml() const
{
    // FUNCTION2CALL is not in the list and keeps the template's "NEW". TYPEFINDING gets a letter
    // in both cases, so it is not removed as an empty field would be.
    return updatedCallXml(Xml, {
                                   {"/SY_INFOS/CALLERID", CallerId},
                                   {"/SY_INFOS/LANGUAGE_GUI", LanguageGui},
                                   {"/SY_INFOS/COUNTRY", Country},
                                   {"/SY_INFOS/TYPEFINDING", TypeFinding ? "Y" : "N"},
                                   {"/SD_ITEM/HEADMATNO", HeadMatNo},
                                   {"/SD_ITEM/ORDERCODE_01", OrderCode01},
                                   {"/SD_ITEM/ORDERCODE_02", OrderCode02},
                                   {"/SD_ITEM/OID", Oid},
                               });
}

// --- offline ----------------------------------------------------------------------------

CppOffline::TCallXmlBuilder::TCallXmlBuilder()
{
    LoadCallXmlTemplate();
}

// The text is only stored; a bad document shows up as an exception in GetCallXml.
CppOffline::TCallXmlBuilder::TCallXmlBuilder(QString xml) : Xml(std::move(xml)) {}

void CppOffline::TCallXmlBuilder::LoadCallXmlTemplate()
{
    Xml = LoadXmlTemplate(QStringLiteral("CppOfflineCallXmlTemplate"));
}

QString CppOffline::TCallXmlBuilder::GetCallXml() const
{
    // Where both are created, COUNTRY precedes LANGUAGE_GUI, the reverse of the online call.
    return updatedCallXml(Xml, {
                                   {"/SD_ITEM/HEADMATNO", HeadMatNo},
                                   {"/SD_ITEM/ORDERCODE_01", OrderCode01},
                                   {"/SD_ITEM/ORDERCODE_02", OrderCode02},
                                   {"/SD_ITEM/CONFIG_CONTROL/KNOWLEDGEBASE", KnowledgeBase},
                                   {"/SD_ITEM/CONFIG_CONTROL/VIEW", View},
                                   {"/SY_INFOS/COUNTRY", Country},
                                   {"/SY_INFOS/LANGUAGE_GUI", LanguageGui},
                               });
}

// --- the main window's offline call -------------------------------------------------------

TTypeCodeSubstitution ConfiguratorTypeCodeSubstitution()
{
    // An unset value reads as empty, and an empty From makes Apply return its input.
    return {Deployment::value(QStringLiteral("ConfiguratorId1ReplaceFrom"), QString()),
            Deployment::value(QStringLiteral("ConfiguratorId1ReplaceTo"), QString())};
}

QString BuildOfflineConfiguratorCallXml(const QString &prevCallXml, const QString &headMatNo,
                                        const QString &orderCode01, const QString &orderCode02,
                                        const QString &localeSegment,
                                        const TTypeCodeSubstitution &substitution)
{
    CppOffline::TCallXmlBuilder builder = prevCallXml.isEmpty()
                                              ? CppOffline::TCallXmlBuilder()
                                              : CppOffline::TCallXmlBuilder(prevCallXml);
    builder.HeadMatNo = headMatNo;
    // Only the first code is substituted, and only as a whole: with From "A" and To "B", "A"
    // becomes "B" but "AB" stays.
    builder.OrderCode01 = substitution.Apply(orderCode01);
    builder.OrderCode02 = orderCode02;
    // The two cuts overlap on a short segment: "de" would set both fields to "de".
    builder.Country = localeSegment.left(2);
    builder.LanguageGui = localeSegment.right(2);
    return IndentXml(builder.GetCallXml());
}
