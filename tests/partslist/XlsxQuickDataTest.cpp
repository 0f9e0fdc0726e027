// Quick-datasheet values in the workbook export: the table of attribute names, the single
// cell, and the datasheets asked of the product-data service.
#include "partslist/XlsxQuickData.h"

#include "fakes/FakeProductDataService.h"
#include "partslist/XlsxExportFixtures.h"
#include "services/PdhDatasheet.h"

namespace {

using Service = fakes::FakeProductDataService;

TQuickDataPairs pairs(std::initializer_list<std::pair<QString, QString>> list)
{
    TQuickDataPairs out{};
    size_t i = 0;
    for (const auto &p : list)
        out[i++] = p;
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

// The datasheets of the rows asked of the product-data service as the main window asks.
class XlsxQuickDataService : public XlsxExportTest
{
protected:
    static constexpr const char *kKey = "Key0123456789abcdefABCDEF0123456";

    XlsxQuickDataService() : service(kKey)
    {
        for (int article : {8538, 8539, 8540}) {
            service.addAttribute(article, Service::StringAttribute(
                                              "W", 1, {{"EN", "Width"}},
                                              {{"EN", QString::number(article - 8528) + " mm"}}));
            service.addAttribute(
                article, Service::StringAttribute("C", 2, {{"EN", "Colour"}}, {{"EN", "blue"}}));
            service.setTopFeatures(article, {{"W", 1}, {"C", 2}});
            List(1, "Service").push_back(ListRow("1", QString::number(article)));
            look.Add(QString::number(article));
        }
        input.Options.PhotoSmall = input.Options.Symbol = false;
        input.Options.Columns = {PartsListColumn::PartNo};
        look.QuickData = [this](const QString &partNo) { return loader.Load(partNo); };
    }

    TQuickDatasheetLoader::Fetch fetch(const QString &url)
    {
        return [url](const QString &articleId) {
            return GetPdhDatasheet(url, QString::fromLatin1(kKey), QStringLiteral("Pardex"),
                                   articleId, QStringLiteral("EN"),
                                   TFormatSettings::FromLocale(QLocale(QLocale::English)), units());
        };
    }
    static TPdhUnitCache &units()
    {
        static TPdhUnitCache cache;
        return cache;
    }

    Service service;
    bool failed = false;
    TQuickDatasheetLoader loader{fetch(service.url()), failed};
};

TEST_F(XlsxQuickDataService, OneRequestPerRowAndAFailureLeavesTheRestEmpty)
{
    SKIP_WITHOUT_OPENPYXL();
    input.Options.QuickData = true;
    QJsonObject sheet = Sheet(ExportAndRead(), 0);
    EXPECT_EQ(Value(sheet, "B1").toString(), " Width");
    EXPECT_EQ(Value(sheet, "C1").toString(), " Colour");
    EXPECT_EQ(Value(sheet, "B4").toString(), "12 mm");
    EXPECT_EQ(service.count(Service::Operation::Attributes), 3);
    EXPECT_TRUE(service.noMismatches());

    // The service fails from the second datasheet on: that row and the next stay empty,
    // nothing more is asked in this run, the export goes on.
    service.failWith(Service::Operation::Attributes, 500, "", 3 + 1);
    sheet = Sheet(ExportAndRead(), 0);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(result.Refused);
    EXPECT_EQ(Value(sheet, "B2").toString(), "10 mm");
    EXPECT_FALSE(Shows(sheet, "B3"));
    EXPECT_FALSE(Shows(sheet, "B4"));
    EXPECT_EQ(Value(sheet, "A4").toInt(), 8540);
    EXPECT_EQ(service.count(Service::Operation::Attributes), 3 + 2);
}

TEST_F(XlsxQuickDataService, ASingleCellThatCannotBeLoadedStopsTheRun)
{
    SKIP_WITHOUT_OPENPYXL();
    input.Options.QuickDataSingleCell = true;
    // The first row's datasheet comes; then the service is gone.
    int asked = 0;
    look.QuickData = [&](const QString &partNo) {
        if (++asked == 2)
            service.stop();
        return loader.Load(partNo);
    };
    const QJsonObject sheet = Sheet(ExportAndRead(), 0);
    EXPECT_TRUE(result.Refused);
    EXPECT_FALSE(failed); // no answer is not the service's failure
    EXPECT_EQ(Value(sheet, "B2").toString(), " Width : 10 mm\n Colour : blue\n");
    EXPECT_EQ(Value(sheet, "A3").toInt(), 8539); // written before the datasheet was asked
    EXPECT_FALSE(Shows(sheet, "B3"));
    EXPECT_FALSE(Shows(sheet, "A4"));
    EXPECT_TRUE(sheet["autofilter"].toString().isEmpty());
}

TEST(QuickDatasheetLoader, AsksNothingWhileUnavailableOrFailedOrForNoArticleNumber)
{
    int fetched = 0;
    bool failed = false;
    bool online = true;
    TQuickDatasheetLoader loader(
        [&](const QString &) {
            ++fetched;
            return std::unique_ptr<TPdhDatasheet>();
        },
        failed, [&] { return online; });
    EXPECT_EQ(loader.Load("8538"), TQuickDataPairs{});
    EXPECT_EQ(loader.Load("XY-12"), TQuickDataPairs{});
    online = false;
    loader.Load("8538");
    online = true;
    failed = true;
    loader.Load("8538");
    EXPECT_EQ(fetched, 1);
}

} // namespace
