// The formatted copy of the parts-list window as a user starts it, to the clipboard, Word
// and Outlook, with the export dialog answered by its buttons; the dialog's options kept
// between runs.
#include "core/StartValues.h"
#include "core/TextHelpers.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/ResultFilters.h"
#include "fakes/FakeProductDataService.h"
#include "partslist/forms/ListExportsFixture.h"
#include "partslist/forms/SmartTabs.h"
#include "partslist/forms/UnitEditableListView.h"
#include "productinfo/QuickDatasheetModel.h"
#include "productinfo/forms/QuickDatasheetPanel.h"
#include "services/PdhDatasheet.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

using Service = fakes::FakeProductDataService;
using namespace listexports;

namespace {

// --- the formatted copy -------------------------------------------------------------------

TEST_F(ListExportsWindow, CopyAllItemsPutsTheListOnTheClipboard)
{
    // The catalogue side of the test knows three part numbers, while the list also gets 9999. The
    // row outside the catalogue must still be copied and must still count in the basket address.
    TMainForm &f = startWith({"8076", "8077", "8078"});
    list(1).AppendRow(listRow("2", "8076", "TYPE-8076", "Valve <b>&"));
    list(1).AppendRow(listRow("1", "8077", "TYPE-8077", "Cylinder"));
    list(1).AppendRow(listRow("5", "9999", "OTHER", "Not in the catalogue"));
    // One selected row of three gives the selected-only box its " [1]". The box stays unticked, so
    // the selection must not shorten the copy.
    PartListForm->ListView(1)->SelectRow(1);

    // The answer is registered before the trigger, because the trigger runs the modal dialog and
    // comes back only once a button has closed it. The checks inside run while the dialog is open.
    answer("ButtonExportOK", [&](TExportForm &x) {
        EXPECT_EQ(x.windowTitle(), f.Language().GetProgramString(28));
        EXPECT_EQ(x.ButtonExportOK->text(), f.Language().GetProgramString(28));
        // isHidden() tells whether the widget itself was hidden, whatever its parents do, so
        // options that are offered and options that are held back can be told apart on any page of
        // the dialog.
        for (QWidget *w : std::initializer_list<QWidget *>{x.ButtonWord, x.ButtonOutlook,
                                                           x.CBBasketLink, x.CBSelItemsOnly,
                                                           x.CBWithTableHeader, x.CB_QuickData})
            EXPECT_FALSE(w->isHidden()) << qPrintable(w->objectName());
        for (QWidget *w : std::initializer_list<QWidget *>{
                 x.CBTypeLink, x.CB_QuickData_SingleCell, x.CBQRCodeTypeWanted,
                 x.CBQRCodePartNoWanted, x.CBQRCodeLinksWanted, x.CBMultiLine, x.ImageQRCode,
                 x.Image1, x.GroupBoxSelAll4Export})
            EXPECT_TRUE(w->isHidden()) << qPrintable(w->objectName());
        EXPECT_EQ(x.CBSelItemsOnly->text(), f.Filters().NoOfItemsInProductList->toolTip() + " [1]");
        EXPECT_EQ(x.CB_Photo_SMALL->text(), QString::fromUtf8("Photo ▪"));
        EXPECT_EQ(x.CB_AsLinks->toolTip(), QString::fromUtf8("Photo + Photo ▪ + Symbol as Link"));
        // The options of a first start.
        EXPECT_TRUE(x.CBWithTableHeader->isChecked());
        EXPECT_TRUE(x.CBBasketLink->isChecked());
        EXPECT_FALSE(x.CBSelItemsOnly->isChecked());
    });
    PartListForm->PartsListCopyAll->trigger();
    EXPECT_TRUE(shownModal);
    // A dialog that never opened would skip every check in the callback without a failure, so the
    // count of outstanding answers has to be zero before the clipboard is looked at.
    ASSERT_EQ(answersDue, 0);

    // One line per row after the header, each ending with a tab before CR LF; the basket's
    // address and caption after them.
    const QStringList lines = clipboardText().split("\r\n");
    // Header, three rows and the basket line make 5 pieces. A line break after the basket line
    // would add a sixth, empty one, so the text has to end with the tab.
    ASSERT_EQ(lines.size(), 5) << qPrintable(clipboardText());
    EXPECT_TRUE(lines[0].startsWith("Quantity\t")) << qPrintable(lines[0]);
    // The plain text carries the designation raw, with its angle brackets and ampersand; the HTML
    // further down must carry the same text escaped.
    EXPECT_TRUE(lines[1].startsWith("2\t8076\tTYPE-8076\tValve <b>&\t")) << qPrintable(lines[1]);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(lines[i].endsWith(u'\t')) << i;
    EXPECT_TRUE(lines[4].endsWith("\tAdd to Online Basket\t")) << qPrintable(lines[4]);
    // Rows are numbered from 1 in list order, each with part number and quantity: 2 of 8076 become
    // m_1=8076&q_1=2. The unknown 9999 takes its place as m_3.
    EXPECT_TRUE(lines[4].contains("/addtobasket/wrap?&m_1=8076&q_1=2&m_2=8077&q_2=1&m_3=9999"));

    const QByteArray html = clipboardHtml();
    EXPECT_TRUE(html.contains("<td bgcolor=\"#FFFFFF\" style=\"white-space:nowrap;padding-left:3px;"
                              "padding-right:3px;border:1px solid\">Valve &lt;b&gt;&amp;</td>"))
        << html.constData();
    // One table row for the header and three for the list. The basket link is no table row; it
    // follows after the closing html tag.
    EXPECT_EQ(html.count("<tr>"), 4);
    EXPECT_TRUE(html.contains("</tbody></table></body></html><br><a href=\""));
    // What went to the clipboard stays in the window's buffers.
    EXPECT_EQ(f.Clipboard().FClipboardText, clipboardText());
    EXPECT_TRUE(office->calls.empty());
}

TEST_F(ListExportsWindow, WordAndOutlookGetTheCopysHtml)
{
    startWith({"8076", "8077"});
    // Four rows let the subject tell the two countings apart: the whole list gives the list name
    // with [4], a selection gives the bare number of its rows.
    for (int i = 0; i < 4; ++i)
        list(2).AppendRow(listRow("1", "8076", "TYPE-8076", QString("Row %1").arg(i)));
    PartListForm->SetListName(2, "Machine B");
    PartListForm->SetCurrentList(2);
    const struct
    {
        const char *button;
        bool selectedOnly;
        std::vector<int> selected;
        bool word;
        const char *subject;
    } cases[] = {
        {"ButtonWord", false, {}, true, ""},
        {"ButtonOutlook", false, {}, false, "Machine B[4]"},
        {"ButtonOutlook", true, {}, false, "0"}, // nothing selected: no rows, subject "0"
        {"ButtonOutlook", true, {1, 3}, false, "2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " " << c.subject);
        // The recorder is emptied for each case, so that a size of 1 and index 0 below speak of
        // this case's button alone.
        office->calls.clear();
        TEditableListView *view = PartListForm->ListView(2);
        // The selection of the case before would otherwise still stand; the third case needs none
        // at all.
        view->clearSelection();
        for (int r : c.selected)
            view->selectionModel()->select(view->model()->index(r, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        answer(c.button, [&](TExportForm &x) {
            // A click toggles the box. It is made only when the state differs from the wanted one,
            // so a case works whatever state the previous run left behind.
            if (x.CBSelItemsOnly->isChecked() != c.selectedOnly)
                x.CBSelItemsOnly->click();
        });
        PartListForm->PartsListCopyAll->trigger();
        ASSERT_EQ(office->calls.size(), 1u);
        EXPECT_EQ(office->calls[0].Word, c.word);
        EXPECT_EQ(office->calls[0].Subject, QString::fromLatin1(c.subject));
        EXPECT_EQ(office->calls[0].Html, form->Clipboard().FClipboardHtml);
        // Office gets the bare fragment from the window's buffer, while the clipboard gets the
        // same fragment wrapped twice, first by BuildCFHtml and then by HtmlDocument.
        EXPECT_EQ(clipboardHtml(), TSystemClipboard::HtmlDocument(
                                       TextHelpers::BuildCFHtml(form->Clipboard().FClipboardHtml)));
        // The header row is there even with nothing selected: no selected rows give a count of 1,
        // rows 1 and 3 give 3.
        if (c.selectedOnly) {
            EXPECT_EQ(QString::fromUtf8(office->calls[0].Html).count("<tr>"),
                      1 + static_cast<int>(c.selected.size()));
        }
    }

    // A mail program that cannot be started: its error reaches the user, the clipboard
    // holds the copy already.
    office->failWith = QStringLiteral("no mail program");
    // Counting from here shows that the failing run writes the clipboard exactly once more, so the
    // copy is neither lost nor repeated when the hand-over fails.
    const int writes = static_cast<int>(clipboard->writes.size());
    answer("ButtonOutlook");
    PartListForm->PartsListCopyAll->trigger();
    EXPECT_EQ(clipboard->writes.size(), writes + 1);
    ASSERT_EQ(shownErrors().size(), 1);
    EXPECT_EQ(shownErrors()[0], "Could not start Outlook or Word Task\r\nno mail program");
}

TEST_F(ListExportsWindow, NothingIsCopiedWithoutRowsOrWithoutAButton)
{
    startWith({"8076"});
    PartListForm->PartsListCopyAll->trigger(); // an empty list: no dialog
    EXPECT_TRUE(ExportForm->isHidden());
    list(1).AppendRow(listRow("1", "8076", "TYPE-8076", "Valve"));
    answer("");
    PartListForm->Copy_Image->click();
    // With the answer used up, the dialog did open; the empty clipboard then comes from the way it
    // was left and not from a dialog that never appeared.
    EXPECT_EQ(answersDue, 0);
    EXPECT_TRUE(clipboard->writes.isEmpty());
    EXPECT_TRUE(office->calls.empty());
}

TEST_F(ListExportsWindow, DataSheetValuesAreOfferedForListsOfFewerThan100Rows)
{
    startWith({"8076"});
    // The tick is set beforehand, so that an unticked box at 100 rows shows that the dialog took
    // it away and not that it was never there.
    ExportForm->CB_QuickData->setChecked(true);
    // The two sides of the limit, in this order: the pass with 99 rows needs the tick set above,
    // and the pass with 100 removes it.
    for (int rows : {99, 100}) {
        SCOPED_TRACE(rows);
        list(1).Clear();
        for (int i = 0; i < rows; ++i)
            list(1).AppendRow(listRow("1", "8076", "TYPE-8076", "Valve"));
        // Both start as false and are filled while the dialog is open, so a dialog that does not
        // appear fails the pass with 99 rows.
        bool offered = false;
        bool ticked = false;
        answer("", [&](TExportForm &x) {
            offered = !x.CB_QuickData->isHidden();
            ticked = x.CB_QuickData->isChecked();
        });
        PartListForm->PartsListCopyAll->trigger();
        EXPECT_EQ(offered, rows < 100);
        EXPECT_EQ(ticked, rows < 100);
    }
}

// --- the options between runs ---------------------------------------------------------------

TEST_F(ListExportsWindow, TheOptionsAreKeptAndComeBackWithTheirRules)
{
    // A data-sheet single cell comes back after the data-sheet columns and clears them; a
    // stored tick of an information column whose file is not loaded is not taken.
    storeInteger("QuickData", 1);
    // The options are stored before startWith(), which reads them. This tick contradicts the one
    // for QuickData, and the pair shows which of the two wins on loading.
    storeInteger("QuickDataSingleCell", 1);
    storeInteger("Exp9", 1);
    storeInteger("AddLinkLanguage3", 1);
    storeInteger("AddLinkLanguageItemIndex3", 22);
    startWith({"8076"});
    TExportForm &x = *ExportForm;
    EXPECT_FALSE(x.CB_QuickData->isChecked());
    EXPECT_TRUE(x.CB_QuickData_SingleCell->isChecked());
    // The number in a key is the item's index in its list: Exp9 belongs to item 9. The stored 1
    // must neither tick the item nor make it selectable.
    EXPECT_EQ(x.CBExport->item(9)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(x.CBExport->item(9)->flags().testFlag(Qt::ItemIsEnabled));
    EXPECT_TRUE(x.AddLinkLanguage[3]->isEnabled());
    EXPECT_EQ(x.AddLinkLanguage[3]->currentIndex(), 22);

    // What the user leaves in the dialog is stored under the dialog's keys at the close.
    x.CB_ColourCodes->click();
    x.CBExport->item(0)->setSelected(true);
    // click() does nothing on a disabled button, so the test enables it by hand and does not
    // depend on the selection having done so.
    x.ButtonDown->setEnabled(true);
    x.ButtonDown->click();
    x.CBExportLinks->item(11)->setCheckState(Qt::Checked);
    x.AddLinkLanguage[1]->setCurrentIndex(2);
    close();
    // The file is read only after close(), which stores the options. Moving item 0 down one place
    // swaps the first two, hence SortExp0 = 1 and SortExp1 = 0. QuickData, stored as 1 at the
    // start, comes back as 0 because loading cleared it.
    const QByteArray stored = fileContents();
    for (const char *value :
         {"ColourCodes=sz:1", "SortExp0=dword:1", "SortExp1=dword:0", "Exp1=sz:1", "ExpL11=sz:1",
          "AddLinkLanguageItemIndex1=dword:2", "QuickDataSingleCell=sz:1", "QuickData=sz:0"})
        EXPECT_TRUE(stored.contains(value)) << value << "\n" << stored.constData();
}

// --- quick data from the product-data service -----------------------------------------------

class ListExportsWithService : public ListExportsWindow
{
protected:
    // The base fixture is set up first, then the addresses are pointed at the fake service. The
    // units are emptied here and again after each test, so values loaded by one test cannot answer
    // the requests of the next.
    void SetUp() override
    {
        ListExportsWindow::SetUp();
        Deployment::setOverride("ApiBaseUrl", service.baseUrl());
        Deployment::setOverride("ApiKey", QString::fromStdString(kServiceKey));
        PdhUnits().Clear();
        for (int article : {8076, 8077, 8078}) {
            // Each article gets a value of its own, such as "red 8077", so a test can tell which
            // row a loaded value belongs to.
            const QString tag = QString::number(article);
            service.addAttribute(article, Service::StringAttribute("COLOUR", 1, {{"EN", "Colour"}},
                                                                   {{"EN", "red " + tag}}));
            service.setTopFeatures(article, {{"COLOUR", 1}});
        }
    }
    void TearDown() override
    {
        ListExportsWindow::TearDown();
        PdhUnits().Clear();
    }
    TMainForm &start()
    {
        TMainForm &f = startWith({"8076", "8077", "8078"});
        f.FConnectionState = std::make_shared<FixedConnection>();
        for (const char *partNo : {"8076", "8077", "8078"})
            list(1).AppendRow(listRow("1", partNo, QString("TYPE-") + partNo, "Valve"));
        return f;
    }

    // As a member it is built before SetUp() asks for its address and destroyed after TearDown(),
    // so it outlives the window that calls it.
    Service service{kServiceKey};
};

TEST_F(ListExportsWithService, OneDatasheetPerRowAndAFailureLeavesTheRestEmpty)
{
    TMainForm &f = start();
    answer("ButtonExportOK", [](TExportForm &x) {
        if (!x.CB_QuickData->isChecked())
            x.CB_QuickData->click();
    });
    PartListForm->PartsListCopyAll->trigger();
    // One request for each of the three rows; the failure further down is placed by this count.
    EXPECT_EQ(service.count(Service::Operation::Attributes), 3);
    QStringList lines = clipboardText().split("\r\n");
    ASSERT_GE(lines.size(), 4);
    EXPECT_TRUE(lines[0].endsWith("\t Colour\t")) << qPrintable(lines[0]);
    EXPECT_TRUE(lines[3].endsWith("\tred 8078\t")) << qPrintable(lines[3]);
    // The main window shows the datasheet loaded last.
    ASSERT_FALSE(f.QuickDatasheetPanel().FQuickDatasheetModel->Rows().isEmpty());
    EXPECT_EQ(f.QuickDatasheetPanel().FQuickDatasheetModel->Rows().first().Value, "red 8078");
    EXPECT_TRUE(service.noMismatches());

    // The service fails from the second row on: that row and the next get no value, the
    // copy goes on.
    service.failWith(Service::Operation::Attributes, 500, "", 3 + 1);
    // The box is not ticked again: the dialog still has the option from the first copy. Of the
    // requests, the first copy used 3, the first row now gets the fourth answer and the second row
    // meets the failure.
    answer("ButtonExportOK");
    PartListForm->PartsListCopyAll->trigger();
    lines = clipboardText().split("\r\n");
    ASSERT_GE(lines.size(), 4);
    EXPECT_TRUE(lines[1].endsWith("\tred 8076\t")) << qPrintable(lines[1]);
    EXPECT_FALSE(lines[2].contains("red")) << qPrintable(lines[2]);
    EXPECT_FALSE(lines[3].contains("red")) << qPrintable(lines[3]);
    // The failure is kept as a flag of the main window's start values and raises no message, so a
    // copy is not interrupted row by row.
    EXPECT_TRUE(f.Start().FWebServicesFailed);
    EXPECT_TRUE(shownErrors().isEmpty());
}

} // namespace
