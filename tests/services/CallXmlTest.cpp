/*
 * Checks the XML texts sent to the configurators and to the MIS service, mostly by comparing the
 * whole text, so the order of elements counts as well. The online, offline and MIS builders drop
 * the element of an empty value. The offline builder also takes its own previous output as input,
 * which makes the sequence of calls matter. The browser builder writes an empty value as an empty
 * element and puts one element on a line. The node path helpers are tested on their own.
 */
#include "services/CallXml.h"

#include "core/Deployment.h"
#include "platform/Exceptions.h"
#include "services/MisOffline.h"
#include "services/RIZudBrowserUtils.h"
#include "services/XmlNodePath.h"

#include <gtest/gtest.h>

namespace {

const QString kDecl = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)");

// Every call uses a new builder, so no element carries over from one case to the next. Arguments
// left out are empty and thereby remove their elements; typeFinding becomes Y or N.
QString online(const QString &callerId, bool typeFinding, const QString &code1,
               const QString &code2 = {}, const QString &headMatNo = {}, const QString &oid = {},
               const QString &language = {}, const QString &country = {})
{
    ConfigOnline::TCallXmlBuilder b;
    b.CallerId = callerId;
    b.TypeFinding = typeFinding;
    b.OrderCode01 = code1;
    b.OrderCode02 = code2;
    b.HeadMatNo = headMatNo;
    b.Oid = oid;
    b.LanguageGui = language;
    b.Country = country;
    return b.GetCallXml();
}

TEST(OnlineCallXml, EmptyFieldsRemoveTheirElementsAndNewOnesGoLast)
{
    struct Case
    {
        const char *why;
        QString xml;
        QString expected;
    };
    // In the second row HEADMATNO follows OID although it is set from an earlier argument, because
    // an element the template lacks is appended to its parent. In the third row only "&", "<" and
    // ">" become entities; quotes are legal in element text and stay as they are.
    const Case cases[] = {
        {"the check of an ID1 alone: no language, no country, ORDERCODE_02 and OID removed",
         online("PRX", true, "A1"),
         kDecl + "<Y25VPC_EXT_CONF_CALL><SY_INFOS><FUNCTION2CALL>NEW</FUNCTION2CALL>"
                 "<CALLERID>PRX</CALLERID><TYPEFINDING>Y</TYPEFINDING></SY_INFOS>"
                 "<SD_ITEM><ORDERCODE_01>A1</ORDERCODE_01></SD_ITEM></Y25VPC_EXT_CONF_CALL>"},
        {"a datasheet call: every field set; HEADMATNO after the template's elements",
         online("PRX", false, "A1", "B2", "8000000", "C1234", "en", "us"),
         kDecl + "<Y25VPC_EXT_CONF_CALL><SY_INFOS><FUNCTION2CALL>NEW</FUNCTION2CALL>"
                 "<CALLERID>PRX</CALLERID><LANGUAGE_GUI>en</LANGUAGE_GUI><COUNTRY>us</COUNTRY>"
                 "<TYPEFINDING>N</TYPEFINDING></SY_INFOS><SD_ITEM><ORDERCODE_01>A1</ORDERCODE_01>"
                 "<ORDERCODE_02>B2</ORDERCODE_02><OID>C1234</OID><HEADMATNO>8000000</HEADMATNO>"
                 "</SD_ITEM></Y25VPC_EXT_CONF_CALL>"},
        {"markup in a code is escaped by the document", online("PRX", true, "A&B<C>", "x\"y'z"),
         kDecl + "<Y25VPC_EXT_CONF_CALL><SY_INFOS><FUNCTION2CALL>NEW</FUNCTION2CALL>"
                 "<CALLERID>PRX</CALLERID><TYPEFINDING>Y</TYPEFINDING></SY_INFOS><SD_ITEM>"
                 "<ORDERCODE_01>A&amp;B&lt;C&gt;</ORDERCODE_01><ORDERCODE_02>x\"y'z</ORDERCODE_02>"
                 "</SD_ITEM></Y25VPC_EXT_CONF_CALL>"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.xml, c.expected) << c.why;
}

TEST(OnlineCallXml, BrokenDocumentsRaise)
{
    ConfigOnline::TCallXmlBuilder b;
    // The elements are never closed, so parsing itself fails. The document further down is well
    // formed but has the wrong root, and gets a message of its own.
    b.Xml = "<Y25VPC_EXT_CONF_CALL><SY_INFOS>";
    try {
        b.GetCallXml();
        FAIL();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), u"Invalid call XML");
    }
    b.Xml = "<Other/>";
    try {
        b.GetCallXml();
        FAIL();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), u"Invalid call XML, cannot update");
    }
}

TEST(NodePath, InvalidPathsRaise)
{
    pugi::xml_document doc;
    // A path must begin with a slash and name at least one element, and no step may be empty, not
    // even behind a slash at the end.
    for (const char *path : {"", "/", "a", "a/b", "/a//b", "/a/"})
        EXPECT_THROW(SetNodeText(doc, path, "x"), Exception) << path;
    // Removing something that is not there is reported by the return value and raises nothing.
    EXPECT_FALSE(RemoveNodeAtPath(doc, "/a/b"));
    EnsureNodePath(doc, "/a/b");
    EXPECT_TRUE(RemoveNodeAtPath(doc, "/a/b"));
    // Only the last element of the path is removed; its parent stays, even though it is now empty.
    EXPECT_TRUE(doc.child("a") && !doc.child("a").child("b"));
}

class OfflineCallXml : public ::testing::Test
{
protected:
    // The overrides are set through static functions and outlive the fixture; left in place, the
    // replacement pair would reach later tests.
    void TearDown() override { Deployment::clearOverrides(); }

    // The result is stored back into m_xml, so each call edits the document of the call before.
    // The fixed locale "us/en" supplies the country "us" and the language "en".
    QString next(const QString &headMatNo, const QString &code1, const QString &code2,
                 const TTypeCodeSubstitution &substitution = {})
    {
        m_xml =
            BuildOfflineConfiguratorCallXml(m_xml, headMatNo, code1, code2, "us/en", substitution);
        return m_xml;
    }

    // Empty at the start of each test, since the framework makes a new fixture object for each
    // one. A test may preset it to stand for the output of an earlier call.
    QString m_xml;
};

TEST_F(OfflineCallXml, EachCallBuildsOnThePreviousOne)
{
    // First call from the template: no HEADMATNO, VIEW or KNOWLEDGEBASE, CONFIG_CONTROL kept
    // empty, the template's caller id and type finding, the locale's codes.
    EXPECT_EQ(next("", "DSBC-32", "+ØL"), QString::fromUtf8(R"(<Y25VPC_EXT_CONF_CALL>
  <SY_INFOS>
    <CALLERID>PRX_OFF</CALLERID>
    <COUNTRY>us</COUNTRY>
    <LANGUAGE_GUI>en</LANGUAGE_GUI>
    <TYPEFINDING>Y</TYPEFINDING>
  </SY_INFOS>
  <SD_ITEM>
    <ORDERCODE_01>DSBC-32</ORDERCODE_01>
    <ORDERCODE_02>+ØL</ORDERCODE_02>
    <CONFIG_CONTROL />
  </SD_ITEM>
</Y25VPC_EXT_CONF_CALL>)"));

    // Second call with a part number: HEADMATNO goes last, after CONFIG_CONTROL; an empty
    // code 2 removes its element.
    EXPECT_EQ(next("8000000", "A&B<C", ""), QString::fromUtf8(R"(<Y25VPC_EXT_CONF_CALL>
  <SY_INFOS>
    <CALLERID>PRX_OFF</CALLERID>
    <COUNTRY>us</COUNTRY>
    <LANGUAGE_GUI>en</LANGUAGE_GUI>
    <TYPEFINDING>Y</TYPEFINDING>
  </SY_INFOS>
  <SD_ITEM>
    <ORDERCODE_01>A&amp;B&lt;C</ORDERCODE_01>
    <CONFIG_CONTROL />
    <HEADMATNO>8000000</HEADMATNO>
  </SD_ITEM>
</Y25VPC_EXT_CONF_CALL>)"));

    // Third call without one removes it again; ORDERCODE_01 keeps its place, the removed
    // ORDERCODE_02 comes back last.
    EXPECT_EQ(next("", "A1", "B2"), QString::fromUtf8(R"(<Y25VPC_EXT_CONF_CALL>
  <SY_INFOS>
    <CALLERID>PRX_OFF</CALLERID>
    <COUNTRY>us</COUNTRY>
    <LANGUAGE_GUI>en</LANGUAGE_GUI>
    <TYPEFINDING>Y</TYPEFINDING>
  </SY_INFOS>
  <SD_ITEM>
    <ORDERCODE_01>A1</ORDERCODE_01>
    <CONFIG_CONTROL />
    <ORDERCODE_02>B2</ORDERCODE_02>
  </SD_ITEM>
</Y25VPC_EXT_CONF_CALL>)"));
}

TEST_F(OfflineCallXml, WhatTheBuilderDoesNotSetCarriesOver)
{
    // The caller id and type finding differ from the template's PRX_OFF and Y, so the checks can
    // tell a value carried over from one written anew.
    m_xml = "<Y25VPC_EXT_CONF_CALL><SY_INFOS><CALLERID>OTHER</CALLERID><TYPEFINDING>N"
            "</TYPEFINDING><EXTRA>kept</EXTRA></SY_INFOS><SD_ITEM><CONFIG_CONTROL><VIEW>v</VIEW>"
            "</CONFIG_CONTROL></SD_ITEM></Y25VPC_EXT_CONF_CALL>";
    const QString xml = next("", "A1", "");
    EXPECT_TRUE(xml.contains("<CALLERID>OTHER</CALLERID>"));
    EXPECT_TRUE(xml.contains("<TYPEFINDING>N</TYPEFINDING>"));
    EXPECT_TRUE(xml.contains("<EXTRA>kept</EXTRA>"));
    // VIEW is the exception to carrying over: it is removed from CONFIG_CONTROL, while the EXTRA
    // element survives.
    EXPECT_FALSE(xml.contains("VIEW"));
}

TEST_F(OfflineCallXml, TheConfiguratorsOwnTypeCodeReplacesItsAlias)
{
    // The alias is compared with the whole code: ALIAS-10 merely begins with ALIAS-1 and must
    // stay. The "<" at the end of each expected text closes the value, so that ALIAS-1 cannot be
    // found inside a leftover ALIAS-10.
    const TTypeCodeSubstitution substitution{"ALIAS-1", "REAL-1"};
    EXPECT_TRUE(next("", "ALIAS-1", "", substitution).contains("<ORDERCODE_01>REAL-1<"));
    EXPECT_TRUE(next("", "ALIAS-10", "", substitution).contains("<ORDERCODE_01>ALIAS-10<"));
    EXPECT_TRUE(next("", "ALIAS-1", "", {}).contains("<ORDERCODE_01>ALIAS-1<"));

    // Here the pair comes from the deployment settings, so both overrides must be in place before
    // the substitution is asked for.
    Deployment::setOverride("ConfiguratorId1ReplaceFrom", "ALIAS-1");
    Deployment::setOverride("ConfiguratorId1ReplaceTo", "REAL-1");
    EXPECT_EQ(ConfiguratorTypeCodeSubstitution().Apply("ALIAS-1"), u"REAL-1");
}

TEST(BrowserCallXml, OneElementPerLineWithEveryValueEscaped)
{
    // The second code looks like a placeholder. If the values were filled in one after another
    // across the whole text, a later pass could replace it with the first code; it has to arrive
    // as written.
    const QString xml =
        BuildBrowserCallXml("8000000", "A&B<C", "@IDCODE1@", "", "EN", "US", "0100", "PRX");
    EXPECT_EQ(xml, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                   "<Y25VPC_EXT_CONF_CALL>\r\n"
                   "<SY_INFOS>\r\n"
                   "<CALLERID>PRX</CALLERID>\r\n"
                   "<POST_URL>http://localhost</POST_URL>\r\n"
                   "<POST_TARGET>_self</POST_TARGET>\r\n"
                   "<COUNTRY>US</COUNTRY>\r\n"
                   "<LANGUAGE_GUI>EN</LANGUAGE_GUI>\r\n"
                   "<TYPEFINDING>Y</TYPEFINDING>\r\n"
                   "</SY_INFOS>\r\n"
                   "<SD_HEAD>\r\n"
                   "<VBAK>\r\n"
                   "<SALES_ORG>0100</SALES_ORG>\r\n"
                   "</VBAK>\r\n"
                   "</SD_HEAD>\r\n"
                   "<SD_ITEM>\r\n"
                   "<HEADMATNO>8000000</HEADMATNO>\r\n"
                   "<OID></OID>\r\n"
                   "<ORDERCODE_01>A&amp;B&lt;C</ORDERCODE_01>\r\n"
                   "<ORDERCODE_02>@IDCODE1@</ORDERCODE_02>\r\n"
                   "</SD_ITEM>\r\n"
                   "</Y25VPC_EXT_CONF_CALL>\r\n");
    // Both quotes are entities too: the text goes into the configurator page's form field.
    const QString quoted = BuildBrowserCallXml("1", "DSBC-32-\"A\"", "it's", "", "", "", "", "");
    EXPECT_TRUE(quoted.contains("<ORDERCODE_01>DSBC-32-&quot;A&quot;</ORDERCODE_01>"))
        << quoted.toStdString();
    EXPECT_TRUE(quoted.contains("<ORDERCODE_02>it&apos;s</ORDERCODE_02>")) << quoted.toStdString();
    // The search starts at the root element because the XML declaration in front of it has double
    // quotes of its own.
    EXPECT_FALSE(quoted.mid(quoted.indexOf("<Y25")).contains(u'"'));
    // A value that looks like markup or a placeholder comes back as the text it was.
    const QString tricky = QStringLiteral("</ORDERCODE_01><x a=\"1\">'&amp;");
    // Unescaped, the closing tag in this value would end the element early. The "&amp;" must be
    // escaped once more, to "&amp;amp;", so that parsing gives back the five characters and not a
    // bare "&".
    const QString back = BuildBrowserCallXml("1", tricky, "", "", "", "", "", "");
    EXPECT_EQ(SelectXmlNodeText("/Y25VPC_EXT_CONF_CALL/SD_ITEM/ORDERCODE_01", back), tricky);
}

TEST(MisRequestXml, EmptyValuesLeaveTheirElementsOut)
{
    struct Case
    {
        const char *why;
        QString material, part1, part2;
        const char *data;
    };
    // Only the elements for the values disappear; their parents Ordercode and Materials stay as
    // empty elements. The table holds just the Data part, because the list of requested values is
    // the same in every row.
    const Case cases[] = {
        {"empty Part2", "", "DSBC-32", "",
         "<Data><Ordercode><Part1>DSBC-32</Part1></Ordercode><Materials/></Data>"},
        {"all empty", "", "", "", "<Data><Ordercode/><Materials/></Data>"},
        {"all set, escaped", "8000000", "A&B", "<2>",
         "<Data><Ordercode><Part1>A&amp;B</Part1><Part2>&lt;2&gt;</Part2></Ordercode>"
         "<Materials><Requested>8000000</Requested></Materials></Data>"},
    };
    for (const Case &c : cases) {
        TMisRequestXmlBuilder b;
        b.RequestedMaterial = c.material;
        b.OrderCodePart1 = c.part1;
        b.OrderCodePart2 = c.part2;
        EXPECT_EQ(b.GetRequestXml(),
                  QStringLiteral("<?xml version=\"1.0\"?><Envelope><Request><Value>Ordercode"
                                 "</Value><Value>Materials</Value><Value>Characteristics</Value>"
                                 "<Value>OrderProcess</Value></Request>") +
                      c.data + "</Envelope>")
            << c.why;
    }
    // A document that cannot be parsed raises an exception and yields no request text.
    TMisRequestXmlBuilder broken;
    broken.Xml = "<Envelope>";
    EXPECT_THROW(broken.GetRequestXml(), Exception);
}

} // namespace
