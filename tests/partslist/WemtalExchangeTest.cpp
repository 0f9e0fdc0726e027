// The clipboard exchange with the data-exchange application's basket: export lines, the
// import reader's line limits, and the rows it makes.
#include "partslist/WemtalExchange.h"

#include "partslist/RowFixtures.h"
#include "partslist/TextLines.h"

#include <gtest/gtest.h>

namespace {

using namespace PartsListColumn;
using WemtalExchange::ReadImport;

// A header and `n` - 1 lines of part numbers 1, 2, ...
QString importText(int n, const QString &lineEnd = "\r\n")
{
    // The header counts towards n, so n = 199 gives 198 part numbers. Every line is closed by the
    // line end, the last one too, and has six fields, of which the last four are empty.
    QString text = "PartNo\tQty\t\tInfo\tID1\tID2" + lineEnd;
    for (int i = 1; i < n; ++i)
        text += QString::number(i) + "\t1\t\t\t\t" + lineEnd;
    return text;
}

TEST(WemtalExchange, ExportLinesHoldSixFields)
{
    const std::vector<TPartsListRow> rows{MakeRow({{Quantity, "2"},
                                                   {PartNo, "1001"},
                                                   {AddInfo1, "a1"},
                                                   {AddInfo2, "info 2"},
                                                   {ID1, "ID-A"},
                                                   {ID2, "ID-B"}})};
    // The fields are part number, quantity, an empty one, the second information text, ID1 and
    // ID2. The first information text is set in the row to show that it is not exported.
    EXPECT_EQ(WemtalExchange::ExportLines(rows), QStringList{"1001\t2\t\tinfo 2\tID-A\tID-B"});
}

TEST(WemtalExchange, ImportTakesTwoTo199Lines)
{
    // The limit applies to lines including the header, and a text beyond it is refused as a whole,
    // not cut off. A line break at the very end opens no further line. The case with the final
    // empty line swaps that break for two, which makes 200 lines.
    const struct
    {
        QString text;
        size_t rows;
        const char *why;
    } cases[] = {
        {importText(1), 0, "a header alone"},
        {importText(2), 1, "the smallest import"},
        {importText(199), 198, "the largest import"},
        {importText(200), 0, "one line too many"},
        {importText(199).chopped(2) + "\r\n\r\n", 0, "a final empty line counts"},
        {importText(199, "\n"), 198, "line feeds alone"},
        {importText(199, "\r"), 198, "carriage returns alone"},
        {QString(), 0, "no text"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReadImport(c.text).size(), c.rows) << c.why;
}

TEST(WemtalExchange, ImportReadsFieldsOneTwoFiveAndSix)
{
    // Fields three, four and seven are ignored. Lines without a part number are skipped, while
    // missing fields at the end of a line read as empty, so five lines after the header give three
    // results.
    const QString text = "header\r\n"
                         "1001\t3\tx\tinfo\tID-A\tID-B\textra\r\n"
                         "\r\n"              // empty line
                         "\t4\t\t\tID\r\n"   // no part number
                         "1002\r\n"          // missing fields are empty
                         "1003\t\t\t\tID-C"; // the last line without its break
    const std::vector<WemtalExchange::TImportLine> lines = ReadImport(text);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].PartNo, "1001");
    EXPECT_EQ(lines[0].Quantity, "3");
    EXPECT_EQ(lines[0].ID1, "ID-A");
    EXPECT_EQ(lines[0].ID2, "ID-B");
    EXPECT_EQ(lines[1].PartNo, "1002");
    EXPECT_TRUE(lines[1].Quantity.isEmpty() && lines[1].ID1.isEmpty() && lines[1].ID2.isEmpty());
    EXPECT_EQ(lines[2].ID1, "ID-C");
    EXPECT_TRUE(lines[2].ID2.isEmpty());
}

TEST(WemtalExchange, ExportThenImportSkipsTheFirstRow)
{
    const std::vector<TPartsListRow> rows{MakeRow({{Quantity, "1"}, {PartNo, "1001"}}),
                                          MakeRow({{Quantity, "2"}, {PartNo, "1002"}})};
    // The export writes no header, yet the import drops the first line as one. Of the two rows,
    // 1001 is therefore lost and 1002 arrives. A single exported row would give nothing.
    const auto lines = ReadImport(TextLines::JoinCrLf(WemtalExchange::ExportLines(rows)));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].PartNo, "1002");
    EXPECT_EQ(lines[0].Quantity, "2");
}

TEST(WemtalExchange, HugeOrBinaryClipboardInsertsNothing)
{
    // One line is below the minimum of two, and the text of line feeds is far above the maximum.
    // Both must give an empty result whatever the size of the text.
    EXPECT_TRUE(ReadImport(QString(10 * 1024 * 1024, u'x')).empty()); // one line
    EXPECT_TRUE(ReadImport(QString(5 * 1024 * 1024, u'\n')).empty()); // millions of lines
    // A megabyte of binary data, as the clipboard gives it as text: hundreds of "lines".
    QByteArray binary(1024 * 1024, Qt::Uninitialized);
    // 251 is prime and does not divide 7919, so every 251 bytes in a row hold each value from 0 to
    // 250 once. Line feed and carriage return thus occur more than 4000 times each. The product
    // reaches about 8.3 billion and needs a 64-bit index.
    for (qsizetype i = 0; i < binary.size(); ++i)
        binary[i] = static_cast<char>((i * 7919) % 251);
    EXPECT_TRUE(ReadImport(QString::fromLatin1(binary)).empty());
}

TEST(WemtalExchange, CatalogueRowByKind)
{
    TProductData record;
    record.PartNo = "1001";
    record.TypeCode = "DSBC-32-100";
    record.Description = "Cylinder";
    record.PackingUnit = "1";
    record.AddInfo.SetText(1, "info 1");
    record.AddInfo.SetText(2, "info 2");
    // The members are part number, quantity, ID1 and ID2. ID1 differs from the record's type code
    // on purpose, to show which of them ends up in which column.
    const WemtalExchange::TImportLine line{"1001", "4", "DSBC-32-100-PPV", "ID2"};
    // The row also takes values from what the window shows for the article: the stroke box, the
    // ID2 box, the delivery date and the information labels.
    WemtalExchange::TShownArticle shown;
    shown.StrokeText = "100";
    shown.ID2Visible = true;
    shown.ID2Text = "ID2";
    shown.DeliveryDate = "3 days";
    shown.AddInfo1Shown = true;
    // Only the third label has a text. The row takes that text itself, whereas the record's second
    // information text is left out because its label is empty.
    shown.AddInfoCaptions[3] = "caption 3";

    // Kind X takes the stroke from the box and drops the ID2; the other kinds do the opposite. The
    // kind also decides the row colour.
    const struct
    {
        QString kind, strokeBox, stroke, id2;
        std::uint32_t color;
    } cases[] = {
        {"X", "100", "100", "", 0x00F0F7FF},
        {"X", "abc", "", "", 0x00F0F7FF}, // a stroke only when it is a number
        {"F", "100", "", "ID2", 0x00F7FFF0},
        {"", "100", "", "ID2", 0x00FFFFFF},
    };
    for (const auto &c : cases) {
        record.ButtonCode = c.kind;
        shown.StrokeText = c.strokeBox;
        // Quantity and ID1 come from the imported line, the type from the catalogue record, and
        // the last argument becomes the row number.
        const TPartsListRow row = WemtalExchange::CatalogueRow(line, record, shown, 7);
        // The trace names the kind and the stroke box in each failure, since all cases share the
        // same checks.
        SCOPED_TRACE(c.kind.toStdString() + "/" + c.strokeBox.toStdString());
        EXPECT_EQ(row.Caption, "4");
        EXPECT_EQ(row.Column(Type), "DSBC-32-100");
        EXPECT_EQ(row.Column(ID1), "DSBC-32-100-PPV");
        EXPECT_EQ(row.Column(ID2), c.id2);
        EXPECT_EQ(row.Column(Stroke), c.stroke);
        EXPECT_EQ(row.Links, (TOnlineLinks{"", 0, c.color}));
        EXPECT_EQ(row.Column(AddInfo1), "info 1");
        EXPECT_EQ(row.Column(AddInfo2), ""); // its label shows no text
        EXPECT_EQ(row.Column(AddInfo3), "caption 3");
        EXPECT_EQ(row.Column(DelTime), "3 days");
        EXPECT_EQ(row.Column(RowNo), "7");
    }

    // A hidden ID2 box keeps the ID2 out.
    record.ButtonCode.clear();
    // The kind is empty again, which would otherwise take the ID2, so only the visibility can keep
    // it out.
    shown.ID2Visible = false;
    EXPECT_EQ(WemtalExchange::CatalogueRow(line, record, shown, 1).Column(ID2), "");
}

TEST(WemtalExchange, UnknownPartNumberGivesAGreyRow)
{
    // Without a catalogue record the ID1 also serves as the type. MakeRow puts the quantity into
    // the caption, which is column 0.
    TPartsListRow expected = MakeRow({{Quantity, "2"},
                                      {PartNo, "999"},
                                      {Type, "ID-A"},
                                      {ID1, "ID-A"},
                                      {ID2, "ID-B"},
                                      {RowNo, "3"}});
    // The flag is 1 here, while rows found in the catalogue carry 0.
    expected.Links = {"", 1, 0x00C0C0C0};
    EXPECT_EQ(WemtalExchange::PlainRow({"999", "2", "ID-A", "ID-B"}, 3), expected);
}

} // namespace
