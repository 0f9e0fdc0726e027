// Quick-datasheet values in the workbook export: the table of attribute names and the single
// cell (the datasheets asked of the product-data service are tested with the windows).
#include "partslist/XlsxQuickData.h"

#include "partslist/XlsxExportFixtures.h"

namespace {

TQuickDataPairs pairs(std::initializer_list<std::pair<QString, QString>> list)
{
    TQuickDataPairs out{};
    size_t i = 0;
    for (const auto &p : list)
        out[i++] = {p.first, p.second};
    return out;
}

TEST(XlsxQuickDataTable, NamesInTheOrderTheyFirstAppear)
{
    TXlsxQuickDataTable table;
    table.AddRow(1, pairs({{" Width", "10 mm"}, {" Colour", ""}, {" Weight", "1 kg"}}));
    // Shared names in other positions; a name whose value is empty is not taken.
    table.AddRow(2, pairs({{" Weight", "2 kg"}, {" Width", "20 mm"}, {" Colour", "red"}}));
    table.AddRow(3, pairs({}));
    EXPECT_EQ(table.LastColumn(), 2);
    EXPECT_EQ(table.Name(0), " Width");
    EXPECT_EQ(table.Name(1), " Weight");
    EXPECT_EQ(table.Name(2), " Colour");
    EXPECT_EQ(table.Value(1, 0), "10 mm");
    EXPECT_EQ(table.Value(1, 2), "");
    EXPECT_EQ(table.Value(2, 0), "20 mm");
    EXPECT_EQ(table.Value(2, 1), "2 kg");
    EXPECT_EQ(table.Value(2, 2), "red");
    EXPECT_EQ(table.Value(3, 1), "");

    // Room for 101 names: the 102nd and its values are dropped, known names still count.
    table.Clear();
    EXPECT_EQ(table.LastColumn(), 0);
    EXPECT_EQ(table.Name(0), "");
    for (int i = 0; i < 102; ++i)
        table.Set(i + 1, QString::number(i), QStringLiteral("v"));
    table.Set(200, QStringLiteral("0"), QStringLiteral("again"));
    EXPECT_EQ(table.LastColumn(), 100);
    EXPECT_EQ(table.Name(100), "100");
    EXPECT_EQ(table.Value(102, 101), "");
    EXPECT_EQ(table.Value(200, 0), "again");
}

TEST(XlsxQuickDataTable, SingleCellText)
{
    struct Case
    {
        TQuickDataPairs pairs;
        QString text;
    };
    const Case cases[] = {
        {pairs({{" A", "1"}, {" B", "2"}, {" C", "3"}}), " A : 1\r\n B : 2\r\n C : 3\r\n"},
        {pairs({{" A", "1"}, {" B", "2"}, {" C", "3"}, {" D", "4"}, {" E", "5"}}),
         " A : 1\r\n B : 2\r\n C : 3\r\n D : 4\r\n E : 5"},
        {pairs({{" A", ""}, {"", ""}, {" C", "3"}}), " A : \r\n C : 3\r\n"},
        {pairs({}), ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(XlsxQuickData::SingleCellText(c.pairs), c.text);
}

TEST_F(XlsxExportTest, QuickDataColumnsAfterTheLastColumn)
{
    SKIP_WITHOUT_OPENPYXL();
    input.Options.PhotoSmall = input.Options.Symbol = false;
    input.Options.Columns = {PartsListColumn::PartNo};
    input.Options.QuickData = input.Options.QuickDataSingleCell = true;
    List(1, "Data") = {ListRow("1", "8538"), ListRow("1", "9999"), ListRow("1", "8539")};
    look.Add("8538");
    look.Add("8539");
    look.Datasheets["8538"] = pairs({{" Width", "10 mm"}, {" Weight", "1 kg"}});
    look.Datasheets["8539"] = pairs({{" Colour", "red"}, {" Width", "20 mm\r\n22 mm"}});
    look.Datasheets["9999"] = pairs({{" Pressure", "6 bar"}});

    const QJsonObject sheet = Sheet(ExportAndRead(), 0);
    // Part number, the single cell, then one column per name of the whole list.
    EXPECT_EQ(Value(sheet, "B1").toString(), "data sheet values");
    EXPECT_EQ(Value(sheet, "C1").toString(), " Width");
    EXPECT_EQ(Value(sheet, "D1").toString(), " Weight");
    EXPECT_EQ(Value(sheet, "E1").toString(), " Pressure");
    EXPECT_EQ(Value(sheet, "F1").toString(), " Colour");
    EXPECT_EQ(Value(sheet, "B2").toString(), " Width : 10 mm\n Weight : 1 kg\n");
    EXPECT_TRUE(Cell(sheet, "B2")["wrap"].toBool());
    EXPECT_EQ(Value(sheet, "C2").toString(), "10 mm");
    EXPECT_EQ(Value(sheet, "C4").toString(), "20 mm\n22 mm");
    EXPECT_EQ(Value(sheet, "F4").toString(), "red");
    // The row without article record gets no values, though its datasheet was loaded.
    for (const char *at : {"B3", "C3", "E3"})
        EXPECT_FALSE(Shows(sheet, at)) << at;
    EXPECT_EQ(look.QuickLoads, 3 + 2);

    // No datasheet at all: nothing after the last column.
    look.Datasheets.clear();
    input.Options.QuickDataSingleCell = false;
    const QJsonObject empty = Sheet(ExportAndRead(), 0);
    for (const char *at : {"B1", "B2", "C1"})
        EXPECT_FALSE(Shows(empty, at)) << at;
}

} // namespace
