// The online shop's CSV list: header, positions, the ID1 comma rule, and the file as another
// program's CSV reader takes it.
#include "partslist/ShopCsv.h"

#include "partslist/RowFixtures.h"
#include "support/OtherReader.h"

#include <gtest/gtest.h>

namespace {

using namespace PartsListColumn;

const ShopCsv::THeader kHeader{"PartNo", "no.", "CustPartNo", "Stroke"};

// The first row fills every exported column; the others leave gaps, which must still give empty
// fields.
std::vector<TPartsListRow> threeRows()
{
    return {MakeRow({{Quantity, "2"},
                     {PartNo, "1001"},
                     {ID1, "a,b"},
                     {ID2, "X1"},
                     {Stroke, "50"},
                     {CustPartNo, "C-7"}}),
            // A comma outside ID1 stays and adds a field.
            MakeRow({{Quantity, "1"}, {PartNo, "10,02"}}),
            // Quantities are written as they stand.
            MakeRow({{Quantity, "viele"}, {PartNo, "1003"}, {ID1, "Ä€"}})};
}

TEST(ShopCsv, HeaderAndOneLinePerRow)
{
    // Positions run in tens: 10, 20, 30. In ID1 the comma becomes a point, so a,b is written a.b.
    // The part number 10,02 keeps its comma, so that line has eight fields against the header's
    // seven.
    EXPECT_EQ(ShopCsv::Lines(threeRows(), kHeader),
              (QStringList{"Position Number,PartNo,no.,CustPartNo,ID1,ID2,Stroke",
                           "10,1001,2,C-7,a.b,X1,50", "20,10,02,1,,,,", "30,1003,viele,,Ä€,,"}));
}

TEST(ShopCsv, HeaderFollowsTheCaptionsButNotItsFixedTexts)
{
    // An empty list still gives the header line. The four captions are replaced, while Position
    // Number, ID1 and ID2 stay in every language.
    const QStringList lines = ShopCsv::Lines({}, {"Teilenr.", "Anz.", "Kundennr.", "Hub"});
    EXPECT_EQ(lines, QStringList{"Position Number,Teilenr.,Anz.,Kundennr.,ID1,ID2,Hub"});
}

TEST(ShopCsv, FileIsUtf8WithMarkAndCrLfAndReadsBackAsCsv)
{
    const QByteArray file = ShopCsv::File(threeRows(), kHeader);
    ASSERT_TRUE(file.startsWith("\xEF\xBB\xBF"));
    ASSERT_TRUE(file.endsWith("\r\n"));
    // Four line ends are the header and three rows. Equal counts of CR LF and of line feeds show
    // that each line feed has its carriage return.
    EXPECT_EQ(file.count("\r\n"), 4);
    EXPECT_EQ(file.count('\n'), 4); // no bare line feed

    if (!OtherReader::HavePython())
        GTEST_SKIP() << "python3 is not installed";
    // The codec utf-8-sig removes the byte order mark, which would otherwise stick to the first
    // caption. The fields are joined with a bar so that a comma inside a field could be told from
    // a separator.
    const QString script = QStringLiteral(R"(
import csv, io, sys
text = sys.stdin.buffer.read().decode('utf-8-sig')
for row in csv.reader(io.StringIO(text, newline='')):
    sys.stdout.buffer.write(('|'.join(row) + '\n').encode('utf-8'))
)");
    QString error;
    const auto out = OtherReader::RunPython(script, {}, file, error);
    ASSERT_TRUE(out) << error.toStdString();
    EXPECT_EQ(QString::fromUtf8(*out).split('\n', Qt::SkipEmptyParts),
              (QStringList{"Position Number|PartNo|no.|CustPartNo|ID1|ID2|Stroke",
                           "10|1001|2|C-7|a.b|X1|50", "20|10|02|1||||", "30|1003|viele||Ä€||"}));
}

} // namespace
