#pragma once

#include <QString>

// The call XML that tells a configurator which product to configure. The online services
// and the offline configuration starter get it from a builder: the builder loads its
// document, sets each field's element (an empty field removes its element; an element that
// exists keeps its place, a created one goes last in its parent) and serialises it, so
// every value is escaped by the document. The browser form is BuildBrowserCallXml
// (RIZudBrowserUtils.h).
//
// GetCallXml raises Exception "Invalid call XML" for a document that does not parse and
// "Invalid call XML, cannot update" for one without the root element Y25VPC_EXT_CONF_CALL.

namespace ConfigOnline {

// One line: FUNCTION2CALL "NEW", empty ORDERCODE_01, ORDERCODE_02 and OID.
extern const char kCallXmlTemplate[];

// The call of the configuration check, datasheet and overview services.
class TCallXmlBuilder
{
public:
    TCallXmlBuilder(); // Xml := the online template

    // SY_INFOS/CALLERID, LANGUAGE_GUI, COUNTRY, TYPEFINDING ("Y" or "N"), then SD_ITEM/
    // HEADMATNO, ORDERCODE_01, ORDERCODE_02 and OID, in this order.
    QString GetCallXml() const;

    QString Xml;
    QString CallerId;
    QString HeadMatNo;
    QString OrderCode01;
    QString OrderCode02;
    QString Oid;
    bool TypeFinding = false;
    QString LanguageGui;
    QString Country;
};

} // namespace ConfigOnline

namespace CppOffline {

// The call of the offline configuration starter. CALLERID and TYPEFINDING are not touched:
// they keep the values of the document the builder started from.
class TCallXmlBuilder
{
public:
    TCallXmlBuilder(); // Xml := the embedded template
    explicit TCallXmlBuilder(QString xml);

    void LoadCallXmlTemplate();
    // SD_ITEM/HEADMATNO, ORDERCODE_01, ORDERCODE_02, CONFIG_CONTROL/KNOWLEDGEBASE,
    // CONFIG_CONTROL/VIEW, then SY_INFOS/COUNTRY and LANGUAGE_GUI, in this order.
    QString GetCallXml() const;

    QString Xml;
    QString Country;
    QString LanguageGui;
    QString HeadMatNo;
    QString OrderCode01;
    QString OrderCode02;
    QString KnowledgeBase;
    QString View;
};

} // namespace CppOffline

// The type code that the configurators know under another code: an ID1 equal to From is
// passed on as To. A deployment setting ("ConfiguratorId1ReplaceFrom" and
// "ConfiguratorId1ReplaceTo"); empty, nothing is replaced.
struct TTypeCodeSubstitution
{
    QString From;
    QString To;

    QString Apply(const QString &id1) const { return !From.isEmpty() && id1 == From ? To : id1; }
};
TTypeCodeSubstitution ConfiguratorTypeCodeSubstitution();

// The next offline call XML, indented: built on the previous one (the template when that
// is empty), so elements the offline builder does not set carry over from call to call.
// COUNTRY and LANGUAGE_GUI come from the locale segment ("us/en": its first and its last
// two characters); KNOWLEDGEBASE and VIEW are always removed.
QString BuildOfflineConfiguratorCallXml(const QString &prevCallXml, const QString &headMatNo,
                                        const QString &orderCode01, const QString &orderCode02,
                                        const QString &localeSegment,
                                        const TTypeCodeSubstitution &substitution);
