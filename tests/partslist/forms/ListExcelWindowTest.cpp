// The workbook export of the parts-list window as a user starts it: the export dialog set up
// for it, the workbook opened by the desktop and read back by readers that are not ours, and
// the messages of lists and workbooks that cannot be exported.
#include "core/DesktopLinks.h"
#include "core/StartValues.h"
#include "core/forms/SearchSection.h"
#include "fakes/FakeProductDataService.h"
#include "partslist/FormattedListExporter.h"
#include "partslist/XlsxExportTypes.h"
#include "partslist/forms/ListExportsFixture.h"
#include "partslist/forms/PartsListCommands.h"
#include "partslist/forms/SmartTabs.h"
#include "services/PdhDatasheet.h"
#include "support/XlsxReaders.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QJsonArray>
#include <QListWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>

using Service = fakes::FakeProductDataService;
using namespace listexports;

namespace {

// Notes the local path of each file handed to the desktop and answers with `opens`. The path is
// noted even when the answer is false, so a refused opening still counts as an attempt.
class RecordingOpener : public ILinkOpener
{
public:
    bool OpenUrl(const QUrl &url) override
    {
        opened.append(url.toLocalFile());
        return opens;
    }
    QString BrowserProgram(int) override { return {}; }
    bool StartBrowser(const QString &, const QString &) override { return false; }
    QStringList opened;
    bool opens = true;
};

// A sheet without this cell gives an empty object and not an error, so isEmpty() on the result is
// how the tests check that a cell was left blank.
QJsonObject cell(const QJsonObject &sheet, const char *at)
{
    return sheet["cells"].toObject()[QString::fromLatin1(at)].toObject();
}

class ListExcelWindow : public ListExportsWindow
{
protected:
    void SetUp() override
    {
        ListExportsWindow::SetUp();
        // The workbooks are read back through Python, so without it the tests are skipped. The
        // skip leaves only this SetUp; a derived SetUp has to ask IsSkipped() itself.
        if (XlsxReaders::Python().isEmpty())
            GTEST_SKIP() << "python3-openpyxl is not installed";
        ASSERT_TRUE(temp.isValid());
    }
    // After the start: the workbooks go to a folder of the test, the desktop is recorded.
    void useTestFolders(TMainForm &f)
    {
        f.Start().FTempFolder = temp.path() + u'/';
        f.Clipboard().FLinkOpener = opener;
    }
    // The sheets of the workbook that was opened last.
    QJsonArray openedSheets()
    {
        // With nothing opened, last() would be called on an empty list; the empty array makes the
        // caller's size check fail instead.
        if (opener->opened.isEmpty())
            return {};
        QString error;
        const QJsonObject book = XlsxReaders::Read(opener->opened.last(), &error);
        EXPECT_TRUE(error.isEmpty()) << qPrintable(error);
        return book["sheets"].toArray();
    }
    // Joins each message as "title|text", so one comparison covers the number, order and wording
    // of all messages.
    static QStringList messageTexts(const QList<MessageDialogs::Message> &messages)
    {
        QStringList out;
        for (const MessageDialogs::Message &m : messages)
            out << m.title + u'|' + m.text;
        return out;
    }

    QTemporaryDir temp;
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
};

// Follows one list from the result list to the finished file: three articles are added through the
// commands of the main window, exported through the dialog, and the workbook is compared with the
// list's model.
TEST_F(ListExcelWindow, AListOfThreeValvesOpensAsAWorkbook)
{
    TMainForm &f = create();
    useLocalPictures(f);
    Settings->ProductRangeButton(2)->setChecked(true);
    f.FormActivate();
    useTestFolders(f);
    // Three articles of the catalogue with a photo and a symbol, added as the user adds them.
    QStringList articles;
    const TProductRowStore &rows = f.FProductListModel->Rows();
    // Takes the first three different part numbers that have both pictures, since the picture
    // check below expects two in each row. Group rows and rows with a button code are passed over.
    for (int i = 0; i < rows.RootCount() && articles.size() < 3; ++i) {
        const TProductData &d = rows.RootAt(i)->Data;
        if (!d.PictureName.isEmpty() && !d.SymbolName.isEmpty() && d.ButtonCode.isEmpty() &&
            !d.IsGroupRow && !articles.contains(d.PartNo))
            articles << d.PartNo;
    }
    ASSERT_EQ(articles.size(), 3);
    for (const QString &partNo : articles) {
        // The order matters: the search moves to the article, the click handler takes it over, and
        // the add command then works on it.
        ASSERT_TRUE(f.Search().SearchProduct(partNo, false));
        f.ProductListClick();
        f.PartsListCommands().Add2PartsListNew(1, -1, false, false);
    }
    PartListForm->SetListName(1, "Valves");
    f.PartsListCommands().UpdatePartsListCaptions();
    ASSERT_EQ(list(1).Count(), 3);

    // Has to be queued before the click on ExcelRun. The dialog is modal and holds up that click
    // until it is closed, so the answer runs from a zero timer inside the dialog's own event loop.
    answer("ButtonExportOK", [&](TExportForm &x) {
        EXPECT_EQ(x.windowTitle(), PartListForm->ExcelRun->toolTip());
        EXPECT_EQ(x.ButtonExportOK->text(), QString::fromUtf8("Excel  ✔"));
        EXPECT_EQ(x.CBPartslist[1]->text(), "Valves[3]");
        EXPECT_EQ(x.CBPartslist[2]->text(), "Parts list 2[0]");
        // The check boxes are indexed by list number from 1. Only list 1 is ticked beforehand.
        for (int n = 1; n <= 10; ++n)
            EXPECT_EQ(x.CBPartslist[static_cast<size_t>(n)]->isChecked(), n == 1) << n;
        EXPECT_FALSE(x.CheckBoxAllInOneTab->isEnabled());
        EXPECT_TRUE(x.In_Row->isHidden());
        for (QWidget *w : std::initializer_list<QWidget *>{
                 x.GroupBoxSelAll4Export, x.CBMultiLine, x.CBTypeLink, x.ImageQRCode,
                 x.CB_QuickData_SingleCell, x.CBQRCodeLinksWanted, x.CBQRCodeTypeWanted,
                 x.CBQRCodePartNoWanted, x.Image1})
            EXPECT_FALSE(w->isHidden()) << qPrintable(w->objectName());
        for (QWidget *w :
             std::initializer_list<QWidget *>{x.ButtonWord, x.ButtonOutlook, x.CBWithTableHeader,
                                              x.CBBasketLink, x.CBSelItemsOnly})
            EXPECT_TRUE(w->isHidden()) << qPrintable(w->objectName());
    });
    PartListForm->ExcelRun->click();
    // Set by the queued answer, so this also proves that the dialog really appeared and was
    // answered.
    EXPECT_TRUE(shownModal);
    ASSERT_EQ(opener->opened.size(), 1);
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messageTexts(messages).join("\n"));
    EXPECT_EQ(QFileInfo(opener->opened[0]).fileName(), "Valves.xlsx");

    const QJsonArray sheets = openedSheets();
    ASSERT_EQ(sheets.size(), 1);
    const QJsonObject sheet = sheets[0].toObject();
    // The sheet name is the list name with its row count: "Valves" with 3 rows gives "Valves (3)".
    EXPECT_EQ(sheet["name"].toString(), "Valves (3)");
    // Small photo, symbol, then the five list columns of a first start.
    const TPartsListModel &model = list(1);
    const QStringList header = {"Photo",
                                "Symbol",
                                model.headerData(0, Qt::Horizontal).toString(),
                                model.headerData(1, Qt::Horizontal).toString(),
                                model.headerData(2, Qt::Horizontal).toString(),
                                model.headerData(3, Qt::Horizontal).toString(),
                                "ID1"};
    const char *const headerCells[] = {"A1", "B1", "C1", "D1", "E1", "F1", "G1"};
    for (int c = 0; c < header.size(); ++c)
        EXPECT_EQ(cell(sheet, headerCells[c])["v"].toString(), header[c]) << headerCells[c];
    for (int r = 0; r < 3; ++r) {
        const TPartsListRow &row = model.Row(r);
        // Sheet rows count from 1 and the first holds the headers, so model row 0 is checked in D2
        // to G2 and row 2 in D4 to G4.
        const QByteArray n = QByteArray::number(r + 2);
        // Goes through a variant because the part number may be stored as a number: a JSON 8076
        // becomes "8076" this way, while toString() on the JSON value itself would give an empty
        // string.
        EXPECT_EQ(cell(sheet, "D" + n)["v"].toVariant().toString(), row.SubItems[SubItem::PartNo]);
        EXPECT_EQ(cell(sheet, "E" + n)["v"].toString(), row.SubItems[SubItem::Type]);
        EXPECT_EQ(cell(sheet, "F" + n)["v"].toString(), row.SubItems[SubItem::Designation]);
        const QJsonObject id1 = cell(sheet, "G" + n);
        EXPECT_EQ(id1["v"].toString(), row.SubItems[SubItem::ID1]);
        EXPECT_EQ(id1["link"].toString(),
                  PartListForm->PrepareTypeSearch(
                      row.SubItems[SubItem::PartNo], row.SubItems[SubItem::ID1],
                      row.SubItems[SubItem::ID2], row.SubItems[SubItem::Stroke], false));
        // The comparison above would also hold for two empty links; this one makes sure that there
        // is a link and that it names the article.
        EXPECT_TRUE(id1["link"].toString().contains("/a/" + row.SubItems[SubItem::PartNo]));
    }
    // A small photo and a symbol in each row.
    QStringList anchors;
    for (const QJsonValue &p : sheet["pictures"].toArray())
        anchors << QString("%1:%2").arg(p["row"].toInt()).arg(p["col"].toInt());
    // Sorted so that the order in which the reader lists the pictures doesn't matter. Positions
    // count from 0, so "1:0" is the photo in A2 and "1:1" the symbol in B2.
    anchors.sort();
    EXPECT_EQ(anchors, QStringList({"1:0", "1:1", "2:0", "2:1", "3:0", "3:1"}));

    // As a user opening it on this desktop reads it.
    if (XlsxReaders::HaveLibreOffice()) {
        QString error;
        const auto csv = XlsxReaders::CsvSheets(opener->opened[0], &error);
        ASSERT_TRUE(error.isEmpty()) << qPrintable(error);
        const QList<QStringList> texts = csv.value("Valves (3)");
        ASSERT_EQ(texts.size(), 4);
        EXPECT_EQ(texts[1].value(3), model.Row(0).SubItems[SubItem::PartNo]);
        EXPECT_EQ(texts[1].value(4), model.Row(0).SubItems[SubItem::Type]);
    }
}

// Goes through the ways an export can fail in one window: a list that is too long, two lists with
// one name, a cancelled dialog, a file that cannot be written and a desktop that refuses it.
TEST_F(ListExcelWindow, ListsThatCannotBeExportedAreTold)
{
    TMainForm &f = startWith({"8076"});
    useTestFolders(f);
    for (int i = 0; i < 1001; ++i)
        list(1).AppendRow(listRow("1", "8076", "TYPE-8076", "Valve"));
    // Same name and same row count give both lists the sheet name "Same (1)", and a workbook
    // cannot hold two sheets of one name.
    for (int n : {2, 3}) {
        list(n).AppendRow(listRow("1", "8076", "TYPE-8076", "Valve"));
        PartListForm->SetListName(n, "Same");
    }
    answer("ButtonExportOK", [](TExportForm &x) {
        // List 1 is ticked when the dialog opens, so these two clicks make it three lists.
        x.CBPartslist[2]->click();
        x.CBPartslist[3]->click();
    });
    PartListForm->ExcelRun->click();
    // The long list is told of and left out, the second list with the same name is refused;
    // what was made is opened.
    EXPECT_EQ(messageTexts(messages),
              QStringList({XlsxMessages::SlowCaption() + u'|' + XlsxMessages::SlowText(),
                           XlsxMessages::RefusedCaption() + u'|' + XlsxMessages::RefusedText()}));
    ASSERT_EQ(opener->opened.size(), 1);
    const QJsonArray sheets = openedSheets();
    // Each of the three lists leaves a sheet, even the two that failed: the first keeps the name
    // "Sheet1", and the third has nothing in A1.
    ASSERT_EQ(sheets.size(), 3);
    EXPECT_EQ(sheets[0]["name"].toString(), "Sheet1");
    EXPECT_EQ(sheets[1]["name"].toString(), "Same (1)");
    EXPECT_TRUE(cell(sheets[2].toObject(), "A1").isEmpty());

    // Closed without its OK button: nothing.
    messages.clear();
    // The empty name makes answer() reject the dialog, so the number of opened files stays at 1.
    answer("");
    PartListForm->ExcelRun->click();
    EXPECT_EQ(opener->opened.size(), 1);

    // A workbook that cannot be written (its folder is a file), or that the desktop cannot
    // open.
    QFile blocked(temp.path() + "/blocked");
    // An ordinary file stands where the folder should be, so no path below it can be created,
    // whatever rights the test runs with.
    ASSERT_TRUE(blocked.open(QIODevice::WriteOnly));
    blocked.close();
    // `opened` is the running total, which begins at 1 from the export above. The write failure
    // never reaches the opener and leaves it at 1; the refused opening is noted and makes it 2.
    const struct
    {
        bool writable;
        bool opens;
        int opened;
    } cases[] = {{false, true, 1}, {true, false, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.writable);
        messages.clear();
        f.Start().FTempFolder = c.writable ? temp.path() + u'/' : blocked.fileName() + u'/';
        opener->opens = c.opens;
        answer("ButtonExportOK", [](TExportForm &x) {
            // The first click takes the tick off list 1, whose 1001 rows would add a message of
            // their own; the second chooses list 2 with its single row.
            x.CBPartslist[1]->click();
            x.CBPartslist[2]->click();
        });
        PartListForm->ExcelRun->click();
        EXPECT_EQ(messageTexts(messages), QStringList({QGuiApplication::applicationDisplayName() +
                                                       u'|' + XlsxMessages::CannotStart()}));
        EXPECT_EQ(opener->opened.size(), c.opened);
    }
}

// Quick datasheets of the rows from the product-data service.
class ListExcelWithService : public ListExcelWindow
{
protected:
    void SetUp() override
    {
        ListExcelWindow::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // setup would carry on here.
        if (IsSkipped())
            return;
        // Replaces the refusing address that the base SetUp put in, and has to happen before
        // start() creates the windows. The base TearDown clears it again.
        Deployment::setOverride("ApiBaseUrl", service.baseUrl());
        Deployment::setOverride("ApiKey", QString::fromStdString(kServiceKey));
        // The units are shared by the whole process. They are emptied before and after each test
        // so that none loaded from one service is found by the next test.
        PdhUnits().Clear();
        for (int article : {8076, 8077, 8078}) {
            // Each article gets a width of its own, so a value in the wrong row shows: 8076 - 8066
            // gives "10 mm", 8077 gives "11 mm" and 8078 "12 mm".
            service.addAttribute(article, Service::StringAttribute(
                                              "W", 1, {{"EN", "Width"}},
                                              {{"EN", QString::number(article - 8066) + " mm"}}));
            service.setTopFeatures(article, {{"W", 1}});
        }
    }
    void TearDown() override
    {
        ListExcelWindow::TearDown();
        PdhUnits().Clear();
    }
    TMainForm &start()
    {
        TMainForm &f = startWith({"8076", "8077", "8078"});
        useTestFolders(f);
        // Always reports a connection, so the result doesn't depend on the network of the machine
        // running the test.
        f.FConnectionState = std::make_shared<FixedConnection>();
        for (const char *partNo : {"8076", "8077", "8078"})
            list(1).AppendRow(listRow("1", partNo, QString("TYPE-") + partNo, "Valve"));
        // Without the two picture columns the list's five columns fill A to E, and datasheet
        // values begin in column F.
        ExportForm->CB_Photo_SMALL->setChecked(false);
        ExportForm->CB_Symbol->setChecked(false);
        return f;
    }

    Service service{kServiceKey};
};

TEST_F(ListExcelWithService, OneDatasheetPerRowAndAFailureLeavesTheRestEmpty)
{
    TMainForm &f = start();
    // The 2 lets two requests succeed before the error begins, so the rows of 8076 and 8077 are
    // filled and the one of 8078 fails.
    service.failWith(Service::Operation::Attributes, 500, "", 2);
    answer("ButtonExportOK", [](TExportForm &x) {
        // A click toggles the box, so it is made only when the box is not ticked yet.
        if (!x.CB_QuickData->isChecked())
            x.CB_QuickData->click();
    });
    PartListForm->ExcelRun->click();
    // A failed datasheet is not told to the user in this mode; the flag checked at the end is what
    // records it.
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messageTexts(messages).join("\n"));
    const QJsonArray sheets = openedSheets();
    ASSERT_EQ(sheets.size(), 1);
    const QJsonObject sheet = sheets[0].toObject();
    // Five list columns, then the attribute's column.
    EXPECT_EQ(cell(sheet, "F1")["v"].toString(), " Width");
    EXPECT_EQ(cell(sheet, "F2")["v"].toString(), "10 mm");
    EXPECT_EQ(cell(sheet, "F3")["v"].toString(), "11 mm");
    EXPECT_TRUE(cell(sheet, "F4").isEmpty());
    EXPECT_EQ(cell(sheet, "B4")["v"].toInt(), 8078); // the row is there
    // One request for each row: the failed one is not sent again.
    EXPECT_EQ(service.count(Service::Operation::Attributes), 3);
    EXPECT_TRUE(f.Start().FWebServicesFailed);
}

TEST_F(ListExcelWithService, ASingleCellThatCannotBeLoadedStopsTheRun)
{
    start();
    // The service is gone: no answer at all.
    service.stop();
    answer("ButtonExportOK", [](TExportForm &x) {
        if (!x.CB_QuickData_SingleCell->isChecked())
            x.CB_QuickData_SingleCell->click();
    });
    PartListForm->ExcelRun->click();
    EXPECT_EQ(messageTexts(messages),
              QStringList({XlsxMessages::RefusedCaption() + u'|' + XlsxMessages::RefusedText()}));
    // The workbook is still opened with what was made before the stop. The first article's list
    // columns are there, its datasheet cell F2 is blank, and the second article's row was never
    // begun.
    const QJsonArray sheets = openedSheets();
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(cell(sheets[0].toObject(), "B2")["v"].toInt(), 8076);
    EXPECT_TRUE(cell(sheets[0].toObject(), "F2").isEmpty());
    EXPECT_TRUE(cell(sheets[0].toObject(), "A3").isEmpty());
}

} // namespace
