// The projects link of a list: the JSON of the rows, and the link as the portal decodes it
// (read back with Python's zlib and base64, as gzip headers are not byte-compared).
#include "partslist/ProjectsLink.h"

#include "partslist/RowFixtures.h"
#include "support/OtherReader.h"

#include <gtest/gtest.h>

namespace {

using namespace PartsListColumn;

const QString kBase = "https://shop.example.test/";

// The payload the link carries, decoded by another program.
QString decodedPayload(const QString &link, QString &error)
{
    const QString script = QStringLiteral(R"(
import base64, sys, zlib
text = sys.argv[1]
data = base64.urlsafe_b64decode(text + '=' * (-len(text) % 4))
sys.stdout.buffer.write(zlib.decompress(data, 31))
)");
    const QString encoded = link.mid(kBase.size() + QString("my-account/pardex-import/").size());
    const auto out = OtherReader::RunPython(script, {encoded}, {}, error);
    return out ? QString::fromUtf8(*out) : QString("<not decoded>");
}

TEST(ProjectsLink, JsonMembersInOrder)
{
    const std::vector<TPartsListRow> rows{
        MakeRow({{Quantity, "5"}, {PartNo, "1001"}}),
        MakeRow({{Quantity, "1"}, {PartNo, ""}, {ID1, "skipped"}}),
        MakeRow({{Quantity, "2"}, {PartNo, "1002"}, {ID1, "A[1]\"\\"}, {ID2, "B\tü日"}})};
    EXPECT_EQ(
        ProjectsLink::BuildProjectsJson(rows),
        R"([{"quantity":"5","partNumber":"1001","orderCode1":""},)"
        R"({"quantity":"2","partNumber":"1002","orderCode1":"A[1]\"\\","orderCode2":"B\tü日"}])");
}

TEST(ProjectsLink, JsonEscapesControls)
{
    EXPECT_EQ(ProjectsLink::EscapeJson(QString("a\b\f\n\r") + QChar(1) + QChar(0x1F) + "/é"),
              "a\\b\\f\\n\\r\\u0001\\u001f/é");
}

TEST(ProjectsLink, LinkDecodesToTheRowsWithoutBrackets)
{
    if (!OtherReader::HavePython())
        GTEST_SKIP() << "python3 is not installed";
    const struct
    {
        std::vector<TPartsListRow> rows;
        QString payload;
    } cases[] = {
        {{MakeRow({{Quantity, "5"}, {PartNo, "1001"}}),
          MakeRow({{Quantity, "2"}, {PartNo, "1002"}, {ID1, "X[1]-ü"}, {ID2, "日"}})},
         R"({"quantity":"5","partNumber":"1001","orderCode1":""},)"
         R"({"quantity":"2","partNumber":"1002","orderCode1":"X1-ü","orderCode2":"日"})"},
        {{}, ""},
        {{MakeRow({{Quantity, "1"}})}, ""},
    };
    for (const auto &c : cases) {
        const QString link = ProjectsLink::Link(kBase, c.rows);
        ASSERT_TRUE(link.startsWith(kBase + "my-account/pardex-import/"));
        const QString encoded = link.mid(link.lastIndexOf('/') + 1);
        EXPECT_FALSE(encoded.isEmpty());
        for (const QChar ch : QStringLiteral("+/=\r\n"))
            EXPECT_FALSE(encoded.contains(ch)) << encoded.toStdString();
        QString error;
        EXPECT_EQ(decodedPayload(link, error), c.payload) << error.toStdString();
    }
}

TEST(ProjectsLink, Base64UrlOfBytesThatNeedEveryReplacement)
{
    // 0xFB 0xFF 0xBF encodes as "+/+/" in the standard alphabet; one byte more needs "=".
    EXPECT_EQ(ProjectsLink::Base64UrlEncode(QByteArray("\xFB\xFF\xBF\xFB", 4)), "-_-_-w");
}

} // namespace
