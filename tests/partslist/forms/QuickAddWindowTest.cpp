// QuickAdd from the parts-list window: the dialog opened with the clipboard's text, the
// run over its lines with the main window's look-ups, its progress panel and cancel, and
// what the run holds and gives back.
#include "core/CatalogueTables.h"
#include "core/Deployment.h"
#include "core/ProductListColumns.h"
#include "core/StartValues.h"
#include "core/forms/ClipboardMonitor.h"
#include "core/forms/SearchSection.h"
#include "fakes/FakeClipboard.h"
#include "fakes/FakeHttpServer.h"
#include "fakes/FakeMaterialInfoClient.h"
#include "partslist/forms/PartsListCommands.h"
#include "partslist/forms/PartsListRowsFixture.h"
#include "partslist/forms/QuickAdd.h"
#include "partslist/forms/SmartTabs.h"
#include "platform/HashedStringList.h"
#include "platform/forms/EventHook.h"
#include "productinfo/CustomerData.h"

#include <QApplication>
#include <QCheckBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

const std::string kOrderIdPath = "/products/config/orderid/v2/XML4OID";
constexpr std::uint32_t kGrey = 0x00C0C0C0;

std::string orderIdAnswer(const QString &matNo)
{
    const QString xml = "<Items><Item_Varko><MatNo>" + matNo +
                        "</MatNo><SAP_Configuration><OrderCode_01/><OrderCode_02/>"
                        "</SAP_Configuration></Item_Varko></Items>";
    return QJsonDocument(QJsonObject{{"STATUS", "TRUE"}, {"ITEMSXML", xml}})
        .toJson(QJsonDocument::Compact)
        .toStdString();
}

class QuickAddWindow : public PartsListRowsFixture
{
protected:
    QuickAddWindow()
    {
        beforeCreate = [this](TMainForm &f) { f.Clipboard().FClipboardPort = clipboard; };
    }
    ~QuickAddWindow() override { Deployment::clearOverrides(); }
    // The dialogs of the start-up, so that the dialog's choices are kept between runs.
    bool startupWindows() const override { return true; }

    // Another program's copy, without the change signal (no search starts for it).
    void copied(const QString &text)
    {
        clipboard->text = text;
        clipboard->hasText = true;
    }
    // QuickAdd with the clipboard's text; `adjust` runs in the open dialog, then Add.
    void quickAdd(std::function<void(TQuickAddForm &)> adjust = {}, bool add = true)
    {
        QTimer::singleShot(0, [adjust, add] {
            auto *d = qobject_cast<TQuickAddForm *>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            if (adjust)
                adjust(*d);
            EXPECT_TRUE(!add || d->ButtonAdd->isEnabled());
            if (add && d->ButtonAdd->isEnabled())
                d->ButtonAdd->click();
            else
                d->reject();
        });
        PartListForm->QuickAddButton->click();
    }

    std::shared_ptr<fakes::FakeClipboard> clipboard = std::make_shared<fakes::FakeClipboard>();
};

// What a run looks like between two of its lines, sampled by a timer that fires while the
// run processes its events; after `cancelAt` samples it presses Cancel.
struct RunSamples
{
    explicit RunSamples(TMainForm &f, int cancelAt = -1) : form(f), cancelAt(cancelAt)
    {
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [this] { sample(); });
        timer.start();
    }
    void sample()
    {
        TPartListForm &p = *PartListForm;
        // From the run's first line to the cancel.
        if (p.PanelQuickAddInProgress->isHidden())
            return;
        ++count;
        panelShown = panelShown && !p.PanelQuickAddInProgress->isHidden();
        held = held && form.PartsLists().RowsBusy() &&
               !form.PartsListCommands().BtnAddToPartsList->isEnabled() &&
               !p.QuickAddButton->isEnabled() && form.ClipboardMonitor().FIgnoreClipboardUpdate &&
               QApplication::overrideCursor() != nullptr;
        counters << p.QuickAddinProgressNoOfItemsProcessed->text();
        if (count == cancelAt) {
            timer.stop();
            p.ButtonCancel->click();
        }
    }

    TMainForm &form;
    int cancelAt;
    QTimer timer;
    int count = 0;
    bool panelShown = true;
    bool held = true;
    QStringList counters;
};

} // namespace

TEST_F(QuickAddWindow, PastedLinesBecomeRowsThatAreThereAfterARestart)
{
    start();
    copied("2;100\r\n1;000105\r\n\r\n3;999999\r\n");
    quickAdd([](TQuickAddForm &d) {
        EXPECT_EQ(d.QuickAddMemo->toPlainText(), "2;100\n1;000105\n\n3;999999\n");
        EXPECT_TRUE(d.RBSemicolon->isChecked());
        EXPECT_EQ(d.QA_No->text(), list(1).headerData(0, Qt::Horizontal).toString());
        EXPECT_EQ(d.QA_Type2->text(), list(1).headerData(2, Qt::Horizontal).toString() + " / ID");
        EXPECT_EQ(d.pos(), PartListForm->pos() + QPoint(d.width() / 2, 80));
    });
    ASSERT_EQ(list(1).Count(), 3); // the empty line makes none
    EXPECT_EQ(column(1, 0), QStringList({"2", "1", "3"}));
    EXPECT_EQ(column(1, PartsListColumn::PartNo), QStringList({"100", "105", "999999"}));
    EXPECT_EQ(column(1, PartsListColumn::Designation),
              QStringList({"Description 100", "Description 105", ""}));
    EXPECT_EQ(list(1).Row(2).Links.RowColor, kGrey);
    EXPECT_EQ(list(1).Row(2).Links.NonCatalogue, 1);
    EXPECT_TRUE(PartListForm->PanelQuickAddInProgress->isHidden());
    EXPECT_EQ(PartListForm->SmartTabs->tabText(0), "Parts list 1[3]");

    restart();
    EXPECT_EQ(column(1, PartsListColumn::PartNo), QStringList({"100", "105", "999999"}));
    EXPECT_EQ(list(1).Row(2).Links.RowColor, kGrey);
    EXPECT_TRUE(QuickAddForm->RBSemicolon->isChecked()) << "the separator is kept";

    // Closed without Add: nothing is added.
    copied("1;101");
    quickAdd({}, false);
    EXPECT_EQ(list(1).Count(), 3);
}

TEST_F(QuickAddWindow, TheDialogFollowsWhatIsPasted)
{
    start();
    TQuickAddForm &d = *QuickAddForm;
    const struct
    {
        const char *pasted;
        bool semicolon;
        bool quantity, partNo, type; // the first layout's boxes after the paste
    } cases[] = {
        {"2;123456", true, true, true, true},
        // ";" wins over a TAB, and the first line lacks it: one column of type codes.
        {"1\t100\tA-1\n2;101", true, false, false, true},
        {"1\t100", false, true, true, true},
        {"123456\n2", false, false, true, false}, // one column of part numbers
        {"ABC-12", false, false, false, true},    // one column of type codes
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pasted);
        d.SetLayout(TQuickAddLayout());
        d.QuickAddMemo->setPlainText(QString::fromUtf8(c.pasted));
        EXPECT_EQ(d.RBSemicolon->isChecked(), c.semicolon);
        EXPECT_EQ(d.FieldSeparator(), c.semicolon ? ";" : "\t");
        EXPECT_EQ(d.QA_No->isChecked(), c.quantity);
        EXPECT_EQ(d.QA_PartNo->isChecked(), c.partNo);
        EXPECT_EQ(d.QA_Type->isChecked(), c.type);
    }

    // The example follows the layout and fills the memo with its lines.
    d.SetLayout(TQuickAddLayout());
    d.RBSemicolon->setChecked(true);
    d.RB2->setChecked(true);
    EXPECT_FALSE(d.QA_No->isEnabled());
    EXPECT_TRUE(d.QA_No2->isEnabled());
    EXPECT_TRUE(d.LabelNo1->text().startsWith("10000\n"));  // part numbers first
    EXPECT_TRUE(d.LabelPartNo1->text().startsWith("1\n5")); // then the quantities
    EXPECT_EQ(d.LabelType2->text(), "\n\n\n<;>");
    d.ButtonExampleClick();
    const QStringList lines = d.Lines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith("10000;1;"));
    EXPECT_EQ(lines[3].count(u';'), 3); // type code and order code
    d.QA_No2->setChecked(false);
    d.QA_Type2->setChecked(false);
    EXPECT_TRUE(d.LabelPartNo1->isHidden());
    EXPECT_TRUE(d.LabelType1->isHidden());
    EXPECT_TRUE(d.ButtonAdd->isEnabled());
    d.QA_PartNo2->setChecked(false);
    EXPECT_FALSE(d.ButtonAdd->isEnabled());
    EXPECT_TRUE(d.ButtonExample->isHidden());
    EXPECT_FALSE(d.LabelHint->isEnabled());
    // A click on the example picture fills the memo as the button does.
    d.SetLayout(TQuickAddLayout());
    QTest::mouseClick(d.LabelType1, Qt::LeftButton);
    EXPECT_EQ(d.Lines(), QuickAdd::ExampleLines(d.Layout()));

    // The layout is kept between runs of the program.
    d.RB2->setChecked(true);
    restart();
    EXPECT_TRUE(QuickAddForm->RB2->isChecked());
}

TEST_F(QuickAddWindow, LookUpsOfTheMainWindowAndItsServices)
{
    fakes::FakeHttpServer server;
    server.expect("POST", kOrderIdPath)
        .body(R"({"orderid":"C1000001"})")
        .reply(200, orderIdAnswer("101"));
    server.expect("POST", kOrderIdPath).body(R"({"orderid":"C1000002"})").reply(500, "down");
    Deployment::setOverride("ApiBaseUrl", server.url());
    articles[0].accLinkIds = "0,1";
    TMainForm &f = start();
    auto materialInfo = std::make_shared<fakes::FakeMaterialInfoClient>();
    materialInfo->know("R8-1234", "+L", {"0000102", "", "R8-1234", "+L"});
    f.Search().FMaterialInfoClient = materialInfo;
    f.FTables->FIdCodeStartTable = THashedStringList(QStringList{"R8"});
    f.FTables->FAccGroupArticlesTable = THashedStringList(
        QStringList{"linkGroupId,articleIdAccListSorted", "RECOMMENDED,105", "109,101,103"});

    copied("1\tR8-1234\t+L\n"
           "2\tABC|XYZ\n"
           "3\tC1000001\n"
           "4\tC1000002\n"
           "5\tC1000003\n");
    quickAdd([](TQuickAddForm &d) { d.QA_PartNo->setChecked(false); });
    ASSERT_EQ(list(1).Count(), 5);
    // Ident codes through the material information.
    EXPECT_EQ(list(1).Row(0).SubItems[SubItem::PartNo], "102");
    // Two codes in one column, nothing found: a grey row with both.
    EXPECT_EQ(list(1).Row(1).SubItems[SubItem::ID1], "ABC");
    EXPECT_EQ(list(1).Row(1).SubItems[SubItem::ID2], "XYZ");
    EXPECT_EQ(list(1).Row(1).Links.RowColor, kGrey);
    // An order id answered with a part number only: ID1 is the order id.
    EXPECT_EQ(list(1).Row(2).SubItems[SubItem::PartNo], "101");
    EXPECT_EQ(list(1).Row(2).SubItems[SubItem::ID1], "C1000001");
    EXPECT_EQ(list(1).Row(2).SubItems[SubItem::Remarks], "C1000001");
    // A failing call: a grey row with its quantity, and no order id is asked for again.
    EXPECT_EQ(list(1).Row(3).Caption, "4");
    EXPECT_EQ(list(1).Row(3).SubItems[SubItem::PartNo], "");
    EXPECT_EQ(list(1).Row(3).Links.RowColor, kGrey);
    EXPECT_TRUE(f.Start().FWebServicesFailed);
    EXPECT_EQ(server.received().size(), 2u);
    EXPECT_TRUE(server.allExpectationsMet());

    // Customer part numbers, once a search-key file of keys not typed directly was read.
    TAddSearchKey key;
    key.Fields[SearchKeyField::CustomerPartNo] = "CUST-7";
    key.Fields[SearchKeyField::PartNo] = "104";
    f.FCustomerData->SetSearchKeyList({key});
    f.FCustomerData->FSearchKeyFileName = "AdditionalSearchkey.txt";
    fill(1, {});
    copied("6;CUST-7");
    quickAdd([](TQuickAddForm &d) {
        EXPECT_FALSE(d.PanelQC->isHidden());
        d.RB_CustPartNo->setChecked(true);
        d.QC_No->setChecked(true);
    });
    EXPECT_EQ(column(1, PartsListColumn::PartNo), QStringList({"104"}));
    EXPECT_EQ(column(1, 0), QStringList({"6"}));
    QuickAddForm->RB1->setChecked(true);

    // Accessories: the recommended group, every other group, or all.
    const struct
    {
        bool recommended, all;
        QStringList partNos;
    } cases[] = {
        {true, false, {"100", "105"}},
        {false, true, {"100", "101", "103"}},
        {true, true, {"100", "105", "101", "103"}},
    };
    for (const auto &c : cases) {
        fill(1, {});
        copied("100");
        quickAdd([&c](TQuickAddForm &d) {
            d.QA_PartNo->setChecked(true);
            d.AddRecomAcc->setChecked(c.recommended);
            d.AddAllAcc->setChecked(c.all);
        });
        EXPECT_EQ(column(1, PartsListColumn::PartNo), c.partNos);
        EXPECT_TRUE(list(1).Row(1).SubItems[SubItem::Remarks].startsWith("DSBC-32-50 ["));
    }
}

TEST_F(QuickAddWindow, ARunHoldsTheRowsShowsItsProgressAndCancels)
{
    TMainForm &f = start();
    Settings->PL_NONE->setChecked(true);
    f.ApplyPartsListPlacement();
    PartListForm->show();
    fill(1, {row("7", "KEPT-1"), row("8", "KEPT-2")});
    // Part numbers between lines of control characters, a NUL, a replacement character.
    const QString binary = QString::fromUtf16(u"\u0001\u00FF;\uFFFD\u0000x\t;;\n", 10);
    QString pasted;
    for (int i = 0; i < 50000; ++i)
        pasted += i % 3 == 0 ? QStringLiteral("1;100\n") : binary;
    copied(pasted);
    int repaints = 0;
    new TEventHook(PartListForm->QuickAddinProgressNoOfItemsProcessed, [&repaints](QEvent *e) {
        repaints += e->type() == QEvent::Paint;
        return false;
    });
    RunSamples samples(f, 40);
    quickAdd();

    EXPECT_EQ(samples.count, 40);
    EXPECT_TRUE(samples.panelShown);
    EXPECT_TRUE(samples.held);
    EXPECT_GT(repaints, 0);
    // The counter moves line by line: "n/50000".
    EXPECT_TRUE(samples.counters.contains("1/50000"));
    EXPECT_TRUE(samples.counters.contains("30/50000"));
    // The note about large lists came once, before the lines.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].text.startsWith("You are about to add 50000 items"))
        << messages[0].text.toStdString();
    // Cancelled: the rows so far stay, the rows before the run too.
    const int added = list(1).Count() - 2;
    EXPECT_GT(added, 30);
    EXPECT_LT(added, 100);
    EXPECT_EQ(list(1).Row(0).SubItems[SubItem::PartNo], "KEPT-1");
    EXPECT_EQ(list(1).Row(1).Caption, "8");
    // Everything the run held is given back.
    EXPECT_TRUE(PartListForm->PanelQuickAddInProgress->isHidden());
    EXPECT_FALSE(f.PartsLists().RowsBusy());
    EXPECT_TRUE(f.PartsListCommands().BtnAddToPartsList->isEnabled());
    EXPECT_TRUE(PartListForm->QuickAddButton->isEnabled());
    EXPECT_FALSE(f.ClipboardMonitor().FIgnoreClipboardUpdate);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // 1,000 lines need no note, 1,001 do.
    for (const int lines : {1000, 1001}) {
        messages.clear();
        copied(QStringList(lines, QStringLiteral("1;100")).join(u'\n'));
        RunSamples first(f, 1);
        quickAdd();
        EXPECT_EQ(messages.size(), lines > 1000 ? 1 : 0) << lines;
    }
}
