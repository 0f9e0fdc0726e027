// The workbook export read back by openpyxl and LibreOffice: sheets and their names, the
// columns, values and their types, fills, links, heights and widths.
#include "partslist/XlsxExportFixtures.h"
#include "partslist/XlsxSheet.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr int kEmuPerPoint = 12700;
constexpr int kEmuPerPixel = 9525;

TEST_F(XlsxExportTest, AListOfThreeRowsWithTheDefaults)
{
    SKIP_WITHOUT_OPENPYXL();
    auto &rows = List(1, "Valves");
    for (const auto &[qty, partNo, id1] :
         {std::tuple{"1", "8538", "VUVG-L10"}, {"2", "8539", ""}, {"5", "8540", "VUVG-B14"}}) {
        rows.push_back(ListRow(qty, partNo, id1));
        look.Add(partNo);
    }

    const QJsonObject book = ExportAndRead();
    EXPECT_EQ(QFileInfo(result.File).fileName(), "Valves.xlsx");
    EXPECT_EQ(QFileInfo(result.File).absolutePath(), QFileInfo(input.TempFolder).absolutePath());
    EXPECT_FALSE(result.Refused);
    ASSERT_EQ(SheetNames(book), QStringList{"Valves (3)"});
    const QJsonObject sheet = Sheet(book, 0);

    // Header: small photo, symbol, then the list columns as the list view names them.
    const QStringList header{"Drawing", "Symbol", "No.", "PartNo", "Type", "Designation", "ID1"};
    for (int c = 0; c < header.size(); ++c)
        EXPECT_EQ(Value(sheet, QChar('A' + c) + QString("1")).toString(), header[c]);
    // Quantities and part numbers are numbers, texts are texts.
    EXPECT_EQ(Cell(sheet, "C4")["v"].toInt(), 5);
    EXPECT_EQ(Cell(sheet, "C4")["t"].toString(), "n");
    EXPECT_EQ(Cell(sheet, "D2")["v"].toInt(), 8538);
    EXPECT_EQ(Value(sheet, "E3").toString(), "T-8539");
    EXPECT_EQ(Value(sheet, "F2").toString(), "Valve 8538");
    // ID1 keeps its text and links to the article's shop page; an empty ID1 shows the link.
    EXPECT_EQ(Value(sheet, "G2").toString(), "VUVG-L10");
    EXPECT_EQ(Cell(sheet, "G2")["link"].toString(), "https://shop.example.com/gb/en/a/8538");
    EXPECT_EQ(Cell(sheet, "G2")["underline"].toString(), "single");
    EXPECT_EQ(Value(sheet, "G3").toString(), "https://shop.example.com/gb/en/a/8539");
    EXPECT_EQ(Cell(sheet, "G4")["link"].toString(), "https://shop.example.com/gb/en/a/8540");

    // A small photo 40 points high and a symbol at its own size in each row, 1 px in.
    const QList<QJsonObject> photos = PicturesIn(sheet, 0);
    const QList<QJsonObject> symbols = PicturesIn(sheet, 1);
    ASSERT_EQ(photos.size(), 3);
    ASSERT_EQ(symbols.size(), 3);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(photos[r]["row"].toInt(), r + 1);
        EXPECT_NEAR(photos[r]["cy"].toInt(), 40 * kEmuPerPoint, kEmuPerPixel);
        EXPECT_NEAR(photos[r]["cx"].toInt(), 40 * kEmuPerPoint * 168 / 126, 2 * kEmuPerPixel);
        EXPECT_EQ(photos[r]["colOff"].toInt(), kEmuPerPixel);
        EXPECT_EQ(photos[r]["rowOff"].toInt(), kEmuPerPixel);
        EXPECT_EQ(symbols[r]["cx"].toInt(), 90 * kEmuPerPixel);
        EXPECT_EQ(symbols[r]["cy"].toInt(), 67 * kEmuPerPixel);
    }
    // Rows as high as the pictures need, picture columns as wide as set, the list columns
    // fitted to their texts, an autofilter over the table, everything top-aligned.
    for (const char *r : {"2", "3", "4"})
        EXPECT_EQ(sheet["rows"].toObject()[r].toDouble(), 44);
    EXPECT_EQ(Width(sheet, 1), StoredWidth(10));
    EXPECT_EQ(Width(sheet, 2), StoredWidth(18));
    EXPECT_GT(Width(sheet, 6), Width(sheet, 3));
    EXPECT_EQ(sheet["autofilter"].toString(), "A1:G4");
    EXPECT_EQ(Cell(sheet, "D3")["valign"].toString(), "top");

    // LibreOffice shows the same texts.
    if (!XlsxReaders::HaveLibreOffice())
        GTEST_SKIP() << "LibreOffice Calc is not installed";
    QString error;
    const auto csv = XlsxReaders::CsvSheets(result.File, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const QList<QStringList> text = csv.value("Valves (3)");
    ASSERT_EQ(text.size(), 4);
    EXPECT_EQ(text[0], header);
    EXPECT_EQ(text[1], (QStringList{"", "", "1", "8538", "T-8538", "Valve 8538", "VUVG-L10"}));
    EXPECT_EQ(text[2][6], "https://shop.example.com/gb/en/a/8539");
}

TEST_F(XlsxExportTest, ALaterExportGoesBesideTheEarlierWorkbook)
{
    List(1, "Valves/Fittings").push_back(ListRow("1", "8538"));
    const TXlsxExportResult first = XlsxExport::Run(input, look);
    const TXlsxExportResult second = XlsxExport::Run(input, look);
    EXPECT_EQ(QFileInfo(first.File).fileName(), "ValvesFittings.xlsx");
    EXPECT_EQ(QFileInfo(second.File).fileName(), "ValvesFittings (2).xlsx");
    EXPECT_TRUE(QFileInfo(first.File).isFile());
    // Nothing else is left in the folder: no scratch file of the writer.
    const QStringList files = QDir(input.TempFolder).entryList({"*.xlsx*", "*.part"}, QDir::Files);
    EXPECT_EQ(files, (QStringList{"ValvesFittings (2).xlsx", "ValvesFittings.xlsx"}));
    EXPECT_EQ(QFileInfo(first.File).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
}

// Lists by length: a full list is exported, a longer one is left out with a warning and
// leaves its sheet empty under the default name; the next list goes to the next sheet.
TEST_F(XlsxExportTest, ListsLongerThanTheLimitLeaveAnEmptySheet)
{
    SKIP_WITHOUT_OPENPYXL();
    input.Options.PhotoSmall = input.Options.Symbol = false;
    auto &full = List(1, "Full");
    auto &tooLong = List(2, "Long");
    for (int i = 0; i < 1001; ++i) {
        if (i < 1000)
            full.push_back(ListRow("1", QString::number(10000 + i)));
        tooLong.push_back(ListRow("1", QString::number(20000 + i)));
    }
    List(3, "Next").push_back(ListRow("3", "30000"));
    List(4, "Empty");

    const QJsonObject book = ExportAndRead();
    EXPECT_EQ(SheetNames(book), (QStringList{"Full (1000)", "Sheet2", "Next (1)", "Sheet4"}));
    EXPECT_EQ(look.TooLong, QList<int>{2});
    EXPECT_EQ(result.SkippedLists, QList<int>{2});
    EXPECT_FALSE(result.Refused);
    EXPECT_EQ(Value(Sheet(book, 0), "B1001").toInt(), 10999);
    EXPECT_TRUE(Sheet(book, 1)["cells"].toObject().isEmpty());
    EXPECT_EQ(Value(Sheet(book, 2), "B2").toInt(), 30000);
}

// Sheet names the spreadsheet refuses stop the run at that sheet; what was made is saved.
TEST_F(XlsxExportTest, ARefusedSheetNameStopsTheRunAndKeepsTheSheetsBefore)
{
    SKIP_WITHOUT_OPENPYXL();
    struct Case
    {
        const char *why;
        QString first, second;
        QStringList sheets;
    };
    const QString long23 = QStringLiteral("Pneumatic valve termina");
    const Case cases[] = {
        {"the same name", "Valves", "Valves", {"Valves (2)", "Sheet2", "Sheet3"}},
        {"letter case does not count", "Valves", "VALVES", {"Valves (2)", "Sheet2", "Sheet3"}},
        {"names that differ beyond 23 characters",
         long23 + "l A",
         long23 + "l B",
         {long23 + " (2)", "Sheet2", "Sheet3"}},
        {"a leading apostrophe", "Valves", "'Fittings", {"Valves (2)", "Sheet2", "Sheet3"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        for (auto &l : lists)
            l.clear();
        List(1, c.first) = {ListRow("1", "8538"), ListRow("2", "8539")};
        List(2, c.second) = {ListRow("1", "8540"), ListRow("1", "8541")};
        List(3, "Other") = {ListRow("1", "8542")};
        const QJsonObject book = ExportAndRead();
        EXPECT_TRUE(result.Refused);
        EXPECT_EQ(SheetNames(book), c.sheets);
        // The first sheet is complete.
        EXPECT_EQ(Value(Sheet(book, 0), "D3").toInt(), 8539);
        EXPECT_EQ(Sheet(book, 0)["autofilter"].toString(), "A1:G3");
        EXPECT_TRUE(Sheet(book, 1)["cells"].toObject().isEmpty());
    }
}

TEST_F(XlsxExportTest, NoListTickedMakesNoWorkbook)
{
    input.Options.Lists = {};
    const TXlsxExportResult r = XlsxExport::Run(input, look);
    EXPECT_TRUE(r.Refused);
    EXPECT_TRUE(r.File.isEmpty());
    EXPECT_FALSE(QDir(input.TempFolder).exists() &&
                 !QDir(input.TempFolder).entryList({"*.xlsx"}).isEmpty());
}

TEST_F(XlsxExportTest, AFolderThatCannotBeWrittenGivesTheWriteMessage)
{
    List(1, "Valves").push_back(ListRow("1", "8538"));
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    input.TempFolder = dir.filePath("file/temp/");
    const TXlsxExportResult r = XlsxExport::Run(input, look);
    EXPECT_TRUE(r.File.isEmpty());
    EXPECT_FALSE(r.WriteError.isEmpty());
}

// No cell is a formula; whole numbers the spreadsheet keeps exactly are numbers, everything
// else stays the text it was, in the list cells and in the multi-line cell alike.
TEST_F(XlsxExportTest, ValuesKeepTheirTexts)
{
    SKIP_WITHOUT_OPENPYXL();
    struct Case
    {
        QString value;
        bool number;
    };
    const Case cases[] = {
        {"=1+2", false},
        {"+1", false},
        {"1-2", false},
        {"007", false},
        {"0", true},
        {"123456789012345", true},
        {"1234567890123456", false},
        {"123456789012345X", false},
        {"1.5", false},
        {"TRUE", false},
    };
    input.Options.PhotoSmall = input.Options.Symbol = false;
    input.Options.Columns = {PartsListColumn::CustPartNo, PartsListColumn::DelTime};
    auto &rows = List(1, "Values");
    for (const Case &c : cases) {
        TPartsListRow row = ListRow("1", "8538");
        row.Column(PartsListColumn::CustPartNo) = c.value;
        row.Column(PartsListColumn::DelTime) = c.value;
        rows.push_back(row);
    }
    TPartsListRow emptyTime = ListRow("1", "8538");
    emptyTime.Column(PartsListColumn::CustPartNo) = QStringLiteral("12");
    rows.push_back(emptyTime);

    const QJsonObject sheet = Sheet(ExportAndRead(), 0);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.value.toStdString());
        const QString row = QString::number(i + 2);
        const QJsonObject customer = Cell(sheet, "A" + row);
        EXPECT_EQ(customer["t"].toString(), c.number ? "n" : "s");
        EXPECT_EQ(c.number ? QString::number(customer["v"].toDouble(), 'f', 0)
                           : customer["v"].toString(),
                  c.value);
        // The delivery time is always a text.
        EXPECT_EQ(Cell(sheet, "B" + row)["t"].toString(), "s");
        EXPECT_EQ(Value(sheet, "B" + row).toString(), c.value);
    }
    const QString last = QString::number(std::size(cases) + 2);
    EXPECT_FALSE(Shows(sheet, "B" + last));

    if (!XlsxReaders::HaveLibreOffice())
        GTEST_SKIP() << "LibreOffice Calc is not installed";
    QString error;
    const QList<QStringList> text =
        XlsxReaders::CsvSheets(result.File, &error).value("Values (11)");
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_GT(text.size(), 3);
    EXPECT_EQ(text[1][1], "=1+2"); // not 3
    EXPECT_EQ(text[3][0], "1-2");  // not a date
    EXPECT_EQ(text[7][0], "1234567890123456");
}

TEST_F(XlsxExportTest, MultiLineCellsJoinTheColumnsInTheirOrder)
{
    SKIP_WITHOUT_OPENPYXL();
    input.Options.MultiLine = true;
    input.Options.Columns = {PartsListColumn::Type, PartsListColumn::Quantity,
                             PartsListColumn::CustPartNo};
    input.Options.PhotoSmall = input.Options.Symbol = false;
    TPartsListRow row = ListRow("4", "8538");
    row.Column(PartsListColumn::CustPartNo) = QStringLiteral("1234567890123456");
    TPartsListRow firstEmpty = ListRow("2", "8539");
    firstEmpty.Column(PartsListColumn::Type).clear();
    List(1, "Multi") = {row, firstEmpty};
    look.Add("8538");

    const QJsonObject sheet = Sheet(ExportAndRead(), 0);
    EXPECT_EQ(Value(sheet, "A1").toString(), "Type\nNo.\nCust. no");
    EXPECT_TRUE(Cell(sheet, "A1")["wrap"].toBool());
    EXPECT_EQ(Value(sheet, "A2").toString(), "T-8538\n4\n1234567890123456");
    EXPECT_TRUE(Cell(sheet, "A2")["wrap"].toBool());
    // An empty first value is replaced by the next one; later empty values keep their line.
    EXPECT_EQ(Value(sheet, "A3").toString(), "2\n");
    // 15 + 19 for each of the three columns; the column ends 20 wide.
    EXPECT_EQ(sheet["rows"].toObject()["2"].toDouble(), 15 + 3 * 19);
    EXPECT_EQ(sheet["rows"].toObject()["3"].toDouble(), 15 + 3 * 19);
    EXPECT_EQ(Width(sheet, 1), StoredWidth(20));
}

TEST_F(XlsxExportTest, ColourCodesFillTheLegendAndTheRowColour)
{
    SKIP_WITHOUT_OPENPYXL();
    input.Options.ColourCodes = true;
    input.Options.LineNumbers = true;
    input.Options.PhotoSmall = input.Options.Symbol = false;
    input.Options.Columns = {PartsListColumn::PartNo};
    QPalette palette;
    palette.setColor(QPalette::Base, QColor(0x12, 0x34, 0x56));
    input.Palette = palette;
    List(1, "Colours") = {ListRow("1", "1", {}, 0xF0F7FF), ListRow("1", "2", {}, 0xFFFFFF),
                          ListRow("1", "3", {}, 0xFCF8F2), ListRow("1", "4", {}, 0x123456),
                          ListRow("1", "5", {}, 0xFF000005)}; // the window colour

    const QJsonObject sheet = Sheet(ExportAndRead(), 0);
    struct Case
    {
        const char *row, *legend, *cell;
    };
    for (const Case &c : {Case{"2", "FFFF9600", "FFFFF7F0"}, Case{"3", "FFFFFFFF", "FFFFFFFF"},
                          Case{"4", "FF0091DC", "FFF2F8FC"}, Case{"5", "FF563412", "FF563412"},
                          Case{"6", "FF123456", "FF123456"}}) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(Cell(sheet, QString("A") + c.row)["fill"].toString(), c.legend);
        EXPECT_EQ(Cell(sheet, QString("C") + c.row)["fill"].toString(), c.cell);
        EXPECT_EQ(Cell(sheet, QString("C") + c.row)["border"].toString(), "hair");
    }
    EXPECT_EQ(Value(sheet, "B4").toInt(), 3); // line numbers
    EXPECT_EQ(Cell(sheet, "B4")["border"].toString(), "hair");
    EXPECT_EQ(Cell(sheet, "C1")["border"].toString(), "hair");
    EXPECT_EQ(Width(sheet, 1), StoredWidth(1));
}

// All lists on one sheet, their names in a row above their rows or in a column of their own.
TEST_F(XlsxExportTest, AllListsOnOneSheet)
{
    SKIP_WITHOUT_OPENPYXL();
    input.Options.AllInOne = true;
    input.Options.PhotoSmall = input.Options.Symbol = false;
    input.Options.Columns = {PartsListColumn::PartNo};
    auto &first = List(2, "First");
    auto &second = List(5, "Second");
    for (int i = 0; i < 4; ++i) {
        if (i < 3)
            first.push_back(ListRow("1", QString::number(100 + i)));
        second.push_back(ListRow("1", QString::number(200 + i)));
        look.Add(QString::number(100 + i));
        look.Add(QString::number(200 + i));
    }

    input.Options.InRow = true;
    QJsonObject book = ExportAndRead();
    ASSERT_EQ(SheetNames(book), QStringList{"Pardex"});
    QJsonObject sheet = Sheet(book, 0);
    EXPECT_EQ(Value(sheet, "A1").toString(), "PartNo");
    EXPECT_EQ(Value(sheet, "A2").toString(), "First");
    EXPECT_EQ(Cell(sheet, "A2")["fill"].toString(), "FF808080");
    EXPECT_EQ(Cell(sheet, "A2")["font"].toString(), "FFFFFFFF");
    EXPECT_EQ(Cell(sheet, "A2")["size"].toDouble(), 20);
    EXPECT_EQ(sheet["rows"].toObject()["2"].toDouble(), 30);
    EXPECT_EQ(Value(sheet, "A3").toInt(), 100);
    EXPECT_EQ(Value(sheet, "A5").toInt(), 102);
    EXPECT_EQ(Value(sheet, "A6").toString(), "Second");
    EXPECT_EQ(sheet["rows"].toObject()["6"].toDouble(), 30);
    EXPECT_EQ(Value(sheet, "A7").toInt(), 200);
    EXPECT_EQ(Value(sheet, "A10").toInt(), 203);
    EXPECT_EQ(sheet["autofilter"].toString(), "A1:A10");

    input.Options.InRow = false;
    input.Options.InColumn = true;
    sheet = Sheet(ExportAndRead(), 0);
    EXPECT_EQ(Value(sheet, "B1").toString(), "Name");
    EXPECT_EQ(Value(sheet, "A2").toInt(), 100);
    EXPECT_EQ(Value(sheet, "B4").toString(), "First");
    EXPECT_EQ(Value(sheet, "A5").toInt(), 200);
    EXPECT_EQ(Value(sheet, "B8").toString(), "Second");
}

// A row whose part number has no result row gets its list columns, colour and line number,
// but nothing that needs the article.
TEST_F(XlsxExportTest, ARowWithoutArticleRecord)
{
    SKIP_WITHOUT_OPENPYXL();
    input.Options.ColourCodes = input.Options.LineNumbers = true;
    input.Options.PhotoBig = true;
    input.Options.Columns = {PartsListColumn::PartNo};
    input.Options.QRCodePartNo = true;
    input.Options.LinkKinds[0] = true;
    input.Options.AllInOne = input.Options.InColumn = true;
    List(1, "Mixed") = {ListRow("1", "8538", {}, 0xF7FFF0), ListRow("1", "9999", {}, 0xF7FFF0)};
    look.Add("8538");

    const QJsonObject sheet = Sheet(ExportAndRead(), 0);
    // A colour, B line, C photo, D small photo, E symbol, F part number, G QR, H link, I name
    EXPECT_EQ(Value(sheet, "H1").toString(), "Documentation* [EN – English GB]");
    EXPECT_EQ(Value(sheet, "I1").toString(), "Name");
    EXPECT_EQ(Value(sheet, "H2").toString(), "Documentation");
    EXPECT_EQ(Value(sheet, "I2").toString(), "Mixed");
    EXPECT_EQ(Cell(sheet, "A3")["fill"].toString(), "FF00963C");
    EXPECT_EQ(Value(sheet, "B3").toInt(), 2);
    EXPECT_EQ(Value(sheet, "F3").toInt(), 9999);
    for (const char *at : {"G3", "H3", "I3"})
        EXPECT_FALSE(Shows(sheet, at)) << at;
    for (int column = 2; column <= 6; ++column) {
        for (const QJsonObject &p : PicturesIn(sheet, column))
            EXPECT_EQ(p["row"].toInt(), 1) << "column " << column;
    }
    EXPECT_EQ(PicturesIn(sheet, 6).size(), 1); // the QR code of the first row only
}

TEST_F(XlsxExportTest, ListsWithoutANameAndTheirFile)
{
    SKIP_WITHOUT_OPENPYXL();
    input.Options.PhotoSmall = input.Options.Symbol = false;
    List(3, "").push_back(ListRow("1", "8538"));
    const QJsonObject book = ExportAndRead();
    EXPECT_EQ(SheetNames(book), QStringList{"Parts list 2"});
    EXPECT_EQ(QFileInfo(result.File).fileName(), "Parts list 2.xlsx");
}

} // namespace
