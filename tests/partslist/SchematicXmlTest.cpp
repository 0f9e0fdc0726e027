// The circuit-drawing program's XML parts list of a whole list: its exact bytes, the X
// length, the escaping, and the file as an XML parser that is not ours reads it.
#include "partslist/SchematicXml.h"

#include "partslist/RowFixtures.h"
#include "support/OtherReader.h"

#include <gtest/gtest.h>

namespace {

using namespace PartsListColumn;

// Captions alone export nothing: the second information column has its name here, but its loaded
// flag stays off until a test sets it.
SchematicXml::TListColumns columns()
{
    SchematicXml::TListColumns c;
    c.Remarks = "Remarks";
    c.InfoCaptions[2] = "Info two";
    return c;
}

TEST(SchematicXml, GoldenBytesOfATwoRowList)
{
    // With the flag set, each item must carry a second attrib. The first row fills every optional
    // attribute and the second none, so both shapes of an item line are covered.
    SchematicXml::TListColumns c = columns();
    c.InfoLoaded[2] = true;
    const std::vector<TPartsListRow> rows{
        MakeRow({{Quantity, "2"},
                 {PartNo, "1001"},
                 {Type, "DSBC-32-100"},
                 {Designation, "not exported"},
                 {ID1, "AB-32-0100-CD"},
                 {ID2, "Z"},
                 {CustPartNo, "C7"},
                 {Remarks, "a & b"},
                 {AddInfo2, "i2"}}),
        MakeRow({{Quantity, "1"}, {PartNo, "1002"}, {Type, "T\"Q"}})};
    // The type is followed by one space and each optional attribute brings its own in front. This
    // gives two spaces before x-stroke and a single one before the bracket of the second item. The
    // attribs are written even when their value is empty, unlike id1, id2 and cust-part-no. The
    // designation appears nowhere.
    const QByteArray expected = "\xEF\xBB\xBF"
                                "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                                "<parts-list creator=\"Pardex\" name=\"Line &lt;1>\">\r\n"
                                "<item quantity=\"2\" part-no=\"1001\" type=\"DSBC-32-100\"  "
                                "x-stroke=\"100\" id1=\"AB-32-0100-CD\" id2=\"Z\" "
                                "cust-part-no=\"C7\">\r\n"
                                "<attrib name=\"Remarks\" value=\"a &amp; b\"/>\r\n"
                                "<attrib name=\"Info two\" value=\"i2\"/>\r\n"
                                "</item>\r\n"
                                "<item quantity=\"1\" part-no=\"1002\" type=\"T&quot;Q\" >\r\n"
                                "<attrib name=\"Remarks\" value=\"\"/>\r\n"
                                "<attrib name=\"Info two\" value=\"\"/>\r\n"
                                "</item>\r\n"
                                "</parts-list>\r\n";
    // ListDocument builds the items, and File turns them into bytes with the byte order mark and
    // CR LF line ends.
    const QByteArray file = SchematicXml::File(SchematicXml::ListDocument("Line <1>", rows, c));
    EXPECT_EQ(file, expected);
}

TEST(SchematicXml, XStrokeOfTheThirdField)
{
    // The ID1 is split at its hyphens and the third part read as a whole number: AB-32-0100-CD
    // gives AB, 32, 0100 and CD, hence 100. The result is the number written anew, which is why
    // zeros and a plus sign disappear.
    const struct
    {
        QString id1;
        // No value means that the item gets no x-stroke attribute at all, as in the second item of
        // the golden list.
        std::optional<QString> stroke;
    } cases[] = {
        {"AB-32-0100-CD", "100"},     // leading zeros dropped
        {"AB-32", std::nullopt},      // two fields
        {"AB-32-X100", std::nullopt}, // not a number
        {"-5", std::nullopt},         // "", "5": no third field
        {"AB-32-+5", "5"},            // the sign normalised
        {"AB-32-2147483647", "2147483647"},
        {"AB-32-2147483648", std::nullopt}, // beyond 32 bits
        {"", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SchematicXml::XStroke(c.id1), c.stroke) << c.id1.toStdString();
}

TEST(SchematicXml, EscapesForADoubleQuotedAttribute)
{
    // Tab, line feed and carriage return become character references because an XML parser turns
    // the raw characters in an attribute into spaces. The other control characters, U+FFFE, U+FFFF
    // and lone surrogates are not allowed in XML 1.0 and are dropped. D83D followed by DE00 is a
    // valid pair and stays.
    const struct
    {
        QString text;
        QString list;    // the parts list's form
        QString article; // the main window's form, which writes ">" as an entity
    } cases[] = {
        {"a\"b&c<d>e'", "a&quot;b&amp;c&lt;d>e'", "a&quot;b&amp;c&lt;d&gt;e'"},
        {"tab\tlf\ncr\r", "tab&#9;lf&#10;cr&#13;", "tab&#9;lf&#10;cr&#13;"},
        {QString("a") + QChar(0) + QChar(1) + QChar(0x1F) + "b", "ab", "ab"},
        {QString("x") + QChar(0xFFFE) + QChar(0xFFFF) + QChar(0xD800) + "y", "xy", "xy"},
        {QString("ü€") + QChar(0xD83D) + QChar(0xDE00),
         QString("ü€") + QChar(0xD83D) + QChar(0xDE00),
         QString("ü€") + QChar(0xD83D) + QChar(0xDE00)},
        {QString(QChar(0xDE00)) + "z", "z", "z"}, // a lone low surrogate
    };
    for (const auto &c : cases) {
        // The flag changes only the treatment of the closing angle bracket; the cases without one
        // expect the same text twice.
        EXPECT_EQ(SchematicXml::EscapeValue(c.text, false), c.list);
        EXPECT_EQ(SchematicXml::EscapeValue(c.text, true), c.article);
    }
}

TEST(SchematicXml, OneAttribWithoutInformationColumns)
{
    const SchematicXml::TDocument doc = SchematicXml::ListDocument(
        "L", {MakeRow({{Quantity, "1"}, {PartNo, "1"}, {Remarks, "r"}})}, columns());
    // The sizes are asserted, not just expected, because the next lines index into both vectors.
    ASSERT_EQ(doc.Items.size(), 1u);
    ASSERT_EQ(doc.Items[0].Attribs.size(), 1u);
    EXPECT_EQ(doc.Items[0].Attribs[0].Name, "Remarks");
    EXPECT_EQ(doc.Items[0].Attribs[0].Value, "r");
    EXPECT_TRUE(doc.Items[0].Optional.empty());
}

TEST(SchematicXml, AnotherParserReadsTheValuesBack)
{
    if (!OtherReader::HavePython())
        GTEST_SKIP() << "python3 is not installed";
    std::vector<TPartsListRow> rows;
    // Five types serve ten rows, so each occurs twice. They hold what an attribute value can lose
    // on the way: quotes, markup characters, a tab, a line break and non-ASCII letters.
    const QStringList types{"A\"B", "C&D<E>", "tab\there", "line\r\nbreak", "ü€日"};
    for (int i = 0; i < 10; ++i)
        rows.push_back(MakeRow({{Quantity, QString::number(i + 1)},
                                {PartNo, QString::number(1000 + i)},
                                {Type, types[i % types.size()]},
                                {Remarks, QString("r") + QChar(7) + "&\"" + QString::number(i)}}));
    const QByteArray file =
        SchematicXml::File(SchematicXml::ListDocument("My list", rows, columns()));
    // The script takes the raw bytes from standard input, so the parser itself has to cope with
    // the byte order mark and the encoding declaration.
    const QString script = QStringLiteral(R"(
import sys, json, xml.etree.ElementTree as ET
root = ET.fromstring(sys.stdin.buffer.read())
out = {'creator': root.get('creator'), 'name': root.get('name'), 'items': []}
for item in root:
    out['items'].append([item.tag, item.get('quantity'), item.get('part-no'), item.get('type'),
                         [(a.get('name'), a.get('value')) for a in item]])
sys.stdout.write(json.dumps(out))
)");
    QString error;
    const auto out = OtherReader::RunPython(script, {}, file, error);
    ASSERT_TRUE(out) << error.toStdString();
    const QString json = QString::fromUtf8(*out);
    // The expected text follows the spacing and key order of json.dumps, since the two are
    // compared as strings and not as parsed JSON.
    QString expected = R"({"creator": "Pardex", "name": "My list", "items": [)";
    for (int i = 0; i < 10; ++i) {
        QString type = types[i % types.size()];
        // Backslashes are doubled first; done later, this would also double those added for quotes
        // and tabs.
        type.replace("\\", "\\\\").replace("\"", "\\\"").replace("\t", "\\t");
        type.replace("\r", "\\r").replace("\n", "\\n");
        if (i)
            expected += ", ";
        // The remark was written with a BEL character after the r, which the export drops, so row
        // 0 reads back as r&"0. The arg calls run one after the other, so a type containing a
        // percent sign and a digit would be altered by the later ones.
        expected += QString(R"(["item", "%1", "%2", "%3", [["Remarks", "r&\"%4"]]])")
                        .arg(i + 1)
                        .arg(1000 + i)
                        .arg(type)
                        .arg(i);
    }
    expected += "]}";
    // json.dumps writes non-ASCII as \u escapes.
    expected.replace("ü€日", "\\u00fc\\u20ac\\u65e5");
    EXPECT_EQ(json, expected);
}

} // namespace
