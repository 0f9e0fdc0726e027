// The search of the main window, driven through its fields as a user drives it, with the
// web services as fake servers and the material-information service as a stand-in.
#include "MainFormFixture.h"
#include "core/CatalogueTables.h"
#include "core/Deployment.h"
#include "core/ProductListModel.h"
#include "core/SearchText.h"
#include "core/StartValues.h"
#include "core/forms/ClipboardMonitor.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/ProductListView.h"
#include "core/forms/ProductTreePane.h"
#include "core/forms/ResultListHandlers.h"
#include "core/forms/SearchHistoryMenu.h"
#include "core/forms/SearchSection.h"
#include "core/forms/SettingsDLG.h"
#include "fakes/FakeHttpServer.h"
#include "fakes/FakeMaterialInfoClient.h"
#include "platform/Registry.h"
#include "platform/forms/ServiceCall.h"
#include "productinfo/CustomerData.h"
#include "productinfo/forms/ArticleDetailPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

using namespace std::chrono_literals;

namespace {

const std::string kOrderIdPath = "/products/config/orderid/v2/XML4OID";
const std::string kSparePartsPath = "/spc/de_de/spare-parts-catalogue-backend/v1/partsLegacyXml";
const QString kProductKey = QStringLiteral("0000000001J");

struct Row
{
    QString partNo;
    QString typeCode;
    QString buttonCode = {};
};

std::string orderIdAnswer(const QString &matNo, const QString &code1, const QString &code2,
                          const QString &hub)
{
    QString items = "<Items><Item_Varko><MatNo>" + matNo + "</MatNo><SAP_Configuration>" +
                    "<OrderCode_01>" + code1 + "</OrderCode_01><OrderCode_02>" + code2 +
                    "</OrderCode_02></SAP_Configuration>";
    if (!hub.isEmpty())
        items += "<External_Configuration><ConfigAttributes><ConfigAttribute><Name>HUB</Name>"
                 "<Values><Value><ID>" +
                 hub +
                 "</ID></Value></Values></ConfigAttribute></ConfigAttributes>"
                 "</External_Configuration>";
    items += "</Item_Varko></Items>";
    return QJsonDocument(QJsonObject{{"STATUS", "TRUE"}, {"ITEMSXML", items}})
        .toJson(QJsonDocument::Compact)
        .toStdString();
}

std::string productKeyAnswer(const std::string &partNo, const std::string &id1,
                             const std::string &id2)
{
    return "<Wemtal:Document><Wemtal:ApplicationParameter><WemtalDocument>"
           "<Main_InputProductKey Value=\"" +
           id1 + "\"/><Main_Input2ProductKey Value=\"" + id2 +
           "\"/><WemtalDataset Name=\"Parts\"><DATAPACKET><ROWDATA><ROW PARTNO_=\"" + partNo +
           "\"/></ROWDATA></DATAPACKET></WemtalDataset></WemtalDocument>"
           "</Wemtal:ApplicationParameter></Wemtal:Document>";
}

class Search : public MainFormFixture
{
protected:
    QByteArray windowsLanguage() const override { return "ENG"; }
    void TearDown() override
    {
        MainFormFixture::TearDown();
        Deployment::clearOverrides();
    }

    // The main window over the worldwide sample catalogue.
    TMainForm &start()
    {
        create();
        Settings->ProductRangeButton(2)->setChecked(true);
        form->resize(1200, 800);
        form->show();
        form->FormActivate();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // The first activation shows the last article; these tests type into empty fields.
        form->EditID1->clear();
        form->EditID2->clear();
        form->Edit_X->clear();
        return *form;
    }

    // The window with only these rows in its result list.
    TMainForm &startWith(const std::vector<Row> &rows)
    {
        TMainForm &f = start();
        // No start-up filter pass a second later over the rows put in place here.
        f.Tree().ListFilterTimer->stop();
        TProductListModel &model = *f.FProductListModel;
        model.BeginRebuild();
        model.Rows().Clear();
        for (const Row &r : rows) {
            TProductData d;
            d.PartNo = r.partNo;
            d.TypeCode = r.typeCode;
            d.ButtonCode = r.buttonCode;
            nodes.push_back(model.Rows().AddRoot(std::move(d)));
        }
        model.EndRebuild();
        return f;
    }

    // The part number of the focused row, empty without one.
    QString focused() const
    {
        const TProductNode *n = form->Search().FocusedProductNode();
        return n ? n->Data.PartNo : QString();
    }

    void type(QLineEdit *field, const QString &text)
    {
        field->setFocus();
        QTest::keyClicks(field, text);
    }

    std::vector<TProductNode *> nodes;
};

// --- keys -----------------------------------------------------------------------------------

TEST_F(Search, OrderIdLikeEntryWaitsForReturn)
{
    TMainForm &f = startWith({{"100", "C-10"}, {"101", "CA-1"}, {"102", "C1X"}});
    type(f.EditID1, "c");
    EXPECT_EQ(f.EditID1->text(), "C");
    EXPECT_EQ(focused(), "100");
    type(f.EditID1, "a");
    EXPECT_EQ(focused(), "101");
    EXPECT_FALSE(f.Search().FOrderIdPending);

    f.EditID1->clear();
    type(f.EditID1, "c1");
    EXPECT_EQ(f.EditID1->text(), "C1");
    EXPECT_TRUE(f.Search().FOrderIdPending);
    EXPECT_EQ(focused(), "100"); // no search for "C1" yet

    QTest::keyClick(f.EditID1, Qt::Key_Return);
    EXPECT_EQ(focused(), "102");
    EXPECT_FALSE(f.Search().FOrderIdPending);
    EXPECT_EQ(f.LabelPartNo->text(), "102");
}

TEST_F(Search, KeyInSecondFieldSearchesWithTheFirst)
{
    TMainForm &f = startWith({{"100", "AB-1"}, {"101", "CD-1"}});
    f.EditID1->setText("CD");
    f.EditID2->show();
    type(f.EditID2, "x");
    EXPECT_EQ(f.EditID2->text(), "X");
    EXPECT_EQ(focused(), "101");

    // Ctrl only marks the next clipboard change as the program's own.
    f.EditID1->setText("AB");
    QTest::keyClick(f.EditID1, Qt::Key_Control);
    EXPECT_TRUE(f.ClipboardMonitor().FIgnoreClipboardUpdate);
    EXPECT_EQ(focused(), "101");
    // Return without a waiting order id does nothing.
    QTest::keyClick(f.EditID1, Qt::Key_Return);
    EXPECT_EQ(focused(), "101");
}

TEST_F(Search, NavigationKeys)
{
    TMainForm &f = startWith({{"100", "AB-1"}});
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.EditID1->setText("AB-1");
    f.EditID1->setFocus();
    QTest::keyClick(f.EditID1, Qt::Key_Escape);
    EXPECT_EQ(f.EditID1->selectedText(), "AB-1");
    QTest::keyClick(f.EditID1, Qt::Key_Down);
    EXPECT_TRUE(f.ProductList->hasFocus());
    // Tab is the window's dialog key: from the search field it goes to the list, also while
    // the article's tool bar with the quantity is shown.
    f.ToolBarMain->show(); // as while an article is shown
    f.EditID1->setFocus();
    QTest::keyClick(f.EditID1, Qt::Key_Tab);
    EXPECT_TRUE(f.ProductList->hasFocus());
    f.EditID1->deselect();
    QTest::mouseDClick(f.EditID1, Qt::LeftButton);
    EXPECT_EQ(f.EditID1->selectedText(), "AB-1");
}

// --- the catalogue search -------------------------------------------------------------------

TEST_F(Search, TypedSearchShowsEveryRowAndRestartsTheHistoryTimer)
{
    TMainForm &f = startWith({{"100", "AB-1"}, {"101", "CD-1"}, {"102", "CD-2"}});
    f.BtnFilterCoreRange->setChecked(true);
    f.BtnFilterProductList[3]->setChecked(true);
    f.FProductListModel->SetRowHidden(nodes[1], true);
    f.FTreeFilterApplied = true;
    f.History().FHistoryTimerRearm = true;

    EXPECT_TRUE(f.Search().SearchProduct("CD", false));
    EXPECT_EQ(focused(), "101");
    EXPECT_FALSE(f.BtnFilterCoreRange->isChecked());
    EXPECT_FALSE(f.BtnFilterProductList[3]->isChecked());
    EXPECT_FALSE(nodes[1]->Hidden);
    EXPECT_FALSE(f.FTreeFilterApplied);
    EXPECT_EQ(f.Search().FShownRowCount, 3);
    EXPECT_TRUE(f.History().TimerHistory->isActive());
    EXPECT_EQ(f.History().TimerHistory->interval(), 3000);
    EXPECT_FALSE(f.History().FHistoryTimerRearm);

    EXPECT_FALSE(f.Search().SearchProduct("", false));
    EXPECT_EQ(f.Search().FShownRowCount, 0);
    EXPECT_EQ(focused(), "101"); // an empty text changes nothing else
    EXPECT_FALSE(f.Search().SearchProduct("XY", false));
    EXPECT_EQ(focused(), "");
}

TEST_F(Search, HandOverFindsExactRowsAndTemplates)
{
    TMainForm &f = startWith({{"1", "ABC-12-X"}, {"2", "ABC-12"}, {"3", "ABC-    -D"}});
    f.FProductListModel->SetRowHidden(nodes[1], true);
    EXPECT_TRUE(f.Search().SearchProduct("ABC-12", true));
    EXPECT_EQ(focused(), "2");
    EXPECT_EQ(f.EditID1->text(), "ABC-12");
    EXPECT_FALSE(nodes[1]->Hidden);
    EXPECT_EQ(f.ProductList->selectionModel()->selectedRows().size(), 1);

    EXPECT_TRUE(f.Search().SearchProduct("ABC-100-D", true, true));
    EXPECT_EQ(focused(), "3");
    EXPECT_EQ(f.Edit_X->text(), "100");
    EXPECT_EQ(f.EditID1->text(), "ABC-100-D");

    f.EditID1->setText("KEPT");
    EXPECT_FALSE(f.Search().SearchProduct("ABC-0100-D", true, true));
    EXPECT_EQ(f.EditID1->text(), "KEPT");
    EXPECT_FALSE(f.ProductList->currentIndex().isValid());
    EXPECT_TRUE(f.ProductList->selectionModel()->selectedRows().isEmpty());
}

TEST_F(Search, SampleCatalogue)
{
    TMainForm &f = start();
    const TProductRowStore &rows = f.FProductListModel->Rows();
    ASSERT_GT(rows.RootCount(), 30000);

    // Part numbers typed key by key select the first row of that part number.
    for (int i : {7, 4321, rows.RootCount() - 1}) {
        const QString partNo = rows.RootAt(i)->Data.PartNo;
        f.EditID1->clear();
        type(f.EditID1, partNo);
        EXPECT_EQ(form->Search().FocusedProductNode(), rows.FindByPartNo(partNo))
            << partNo.toStdString();
        EXPECT_EQ(f.LabelPartNo->text(), partNo);
    }

    // A template of the catalogue handed over with a length filled in (one whose filled-in
    // code is no article of its own).
    QString filled;
    const TProductNode *templateRow = rows.FindFirst([&](const TProductNode &n) {
        if (!n.Data.TypeCode.contains(QStringLiteral("-    -")))
            return false;
        filled = SearchText::InsertXLength(n.Data.TypeCode, "250");
        const QString compact = SearchText::RemoveTypeCodeSeparators(filled);
        return !rows.FindFirst([&](const TProductNode &other) {
            return SearchText::RemoveTypeCodeSeparators(other.Data.TypeCode) == compact;
        });
    });
    ASSERT_NE(templateRow, nullptr);
    EXPECT_TRUE(f.Search().SearchProduct(filled, true));
    EXPECT_EQ(f.EditID1->text(), filled);
    EXPECT_EQ(f.Edit_X->text(), "250");
    EXPECT_EQ(f.Search().FocusedProductNode()->Data.TypeCode, templateRow->Data.TypeCode);

    // One catalogue family excluded from the separator-free pass.
    const TProductNode *family = rows.FindFirst([](const TProductNode &n) {
        return n.Data.TypeCode.startsWith(QStringLiteral("VTM-")) &&
               n.Data.TypeCode.count(u'-') >= 2 && !n.Data.TypeCode.contains(u' ');
    });
    ASSERT_NE(family, nullptr);
    QString blanks = family->Data.TypeCode;
    blanks.replace(blanks.indexOf(u'-', 4), 1, u' '); // "VTM-32-100" as "VTM-32 100"
    EXPECT_TRUE(f.Search().SearchProduct(blanks, false));
    EXPECT_EQ(SearchText::RemoveTypeCodeSeparators(f.Search().FocusedProductNode()->Data.TypeCode),
              SearchText::RemoveTypeCodeSeparators(family->Data.TypeCode));
    Deployment::setOverride("SearchExcludedPrefixes", "VTM-");
    EXPECT_FALSE(f.Search().SearchProduct(blanks, false));
}

// --- product keys -----------------------------------------------------------------------------

TEST_F(Search, ProductKeyResolvedByTheSparePartsService)
{
    fakes::FakeHttpServer server;
    server.expect("GET", kSparePartsPath).reply(200, productKeyAnswer("8012345", "8012345", ""));
    TMainForm &f = startWith({{"100", "AB-1"}, {"8012345", "DSBC-32-100"}});
    f.Language().FWebBase = server.url("/");
    f.EditID1->setText(kProductKey.left(10));
    type(f.EditID1, kProductKey.right(1));
    EXPECT_TRUE(server.allExpectationsMet());
    EXPECT_EQ(server.received().at(0).target, kSparePartsPath + "?item1=0000000001J");
    EXPECT_EQ(f.EditID1->text(), "8012345");
    EXPECT_EQ(focused(), "8012345");
    EXPECT_EQ(f.LabelPartNo->text(), "8012345");
}

TEST_F(Search, ProductKeyWithIdentCodes)
{
    fakes::FakeHttpServer server;
    server.expect("GET", kSparePartsPath)
        .reply(200, productKeyAnswer("8012345", "DSBC-32-100-PPV", "3F"));
    auto service = std::make_shared<fakes::FakeMaterialInfoClient>();
    service->know("DSBC-32-100-PPV", "3F", {"008012345", "", "DSBC-32-100-PPV-A", "3F"});
    TMainForm &f = startWith({{"100", "AB-1"}, {"8012345", "DSBC-32-100"}});
    f.Search().FMaterialInfoClient = service;
    f.FTables->FIdCodeStartTable.Add("DS");
    f.Language().FWebBase = server.url("/");
    f.EditID1->setText(kProductKey);
    f.Search().SearchFromInput(true);
    EXPECT_EQ(focused(), "8012345");
    EXPECT_EQ(f.EditID1->text(), "DSBC-32-100-PPV-A");
    EXPECT_EQ(f.EditID2->text(), "3F");
    EXPECT_EQ(f.Edit_X->text(), "100");
    ASSERT_EQ(service->requests.size(), 1);
    EXPECT_FALSE(service->offline.at(0));
}

TEST_F(Search, ProductKeyNotFound)
{
    for (int status : {404, 200}) {
        fakes::FakeHttpServer server;
        server.expect("GET", kSparePartsPath).reply(status, productKeyAnswer("", "X", ""));
        TMainForm &f = startWith({{"100", "AB-1"}});
        f.Language().FWebBase = server.url("/");
        f.Search().SearchProduct("AB-1", false);
        f.Detail().ShowArticleDetails(false);
        f.EditID2->show();
        f.EditID1->setText(kProductKey);
        f.Search().SearchFromInput(true);
        EXPECT_TRUE(server.allExpectationsMet());
        EXPECT_TRUE(f.EditID2->isHidden());
        EXPECT_TRUE(f.ToolBarMain->isHidden());
        EXPECT_TRUE(f.LabelPartNo->text().isEmpty());
        EXPECT_EQ(f.EditID1->palette().color(QPalette::Base), QColor(0xF2, 0xF8, 0xFC));
        EXPECT_EQ(f.EditID1->text(), kProductKey);
        form.reset();
    }
}

// --- order ids ----------------------------------------------------------------------------------

TEST_F(Search, OrderIdResolvedAtReturn)
{
    fakes::FakeHttpServer server;
    server.expect("POST", kOrderIdPath)
        .body(R"({"orderid":"C1234"})")
        .reply(200, orderIdAnswer("8012345", "DSBC-32-100-PPVA-N3", "+0L", ""));
    Deployment::setOverride("ApiBaseUrl", server.url());
    TMainForm &f = startWith({{"100", "C-1"}, {"8012345", "DSBC-32-100-PPVA-N3"}});
    // An article whose ident code has two lines keeps the second field open.
    f.FTables->FTwoLineIdCodeTable.Add("8012345");
    type(f.EditID1, "C1234");
    EXPECT_TRUE(server.received().empty());
    QTest::keyClick(f.EditID1, Qt::Key_Return);
    EXPECT_TRUE(server.allExpectationsMet());
    EXPECT_EQ(f.EditID1->text(), "DSBC-32-100-PPVA-N3");
    EXPECT_EQ(f.EditID2->text(), "+0L");
    EXPECT_FALSE(f.EditID2->isHidden());
    EXPECT_EQ(focused(), "8012345");
    EXPECT_FALSE(f.Start().FWebServicesFailed);
}

TEST_F(Search, OrderIdOfAMaterialOnly)
{
    fakes::FakeHttpServer server;
    server.expect("POST", kOrderIdPath)
        .body(R"({"orderid":"C1234"})")
        .reply(200, orderIdAnswer("8012345", "", "", ""));
    server.expect("POST", kOrderIdPath)
        .body(R"({"orderid":"C5678"})")
        .reply(200, orderIdAnswer("8012346", "", "", "120"));
    Deployment::setOverride("ApiBaseUrl", server.url());
    TMainForm &f = startWith({{"8012345", "DSBC-32"}, {"8012346", "DSBC-40-    -PPV", "X"}});
    f.EditID1->setText("C1234");
    f.Search().SearchFromInput(true);
    EXPECT_EQ(f.BtnQuenlot->text(), "C1234");
    EXPECT_EQ(TMainForm::ImageIndex(f.BtnQuenlot), 1);
    EXPECT_FALSE(f.BtnQuenlot->isHidden());
    EXPECT_EQ(f.EditID1->text(), "8012345");
    EXPECT_EQ(focused(), "8012345");

    // With a stroke the length goes into the article's template.
    f.EditID1->setText("C5678");
    f.Search().SearchFromInput(true);
    EXPECT_EQ(f.Edit_X->text(), "120");
    EXPECT_EQ(f.EditID1->text(), "DSBC-40-120-PPV");
    EXPECT_TRUE(f.BtnQuenlot->isHidden());
    EXPECT_TRUE(server.allExpectationsMet());
}

TEST_F(Search, OrderIdFailureMarksTheServicesFailed)
{
    Deployment::setOverride("ApiBaseUrl", fakes::refusingUrl());
    TMainForm &f = startWith({{"100", "C-1"}, {"101", "C1234-A"}});
    f.EditID1->setText("C1234");
    f.Search().SearchFromInput(true);
    EXPECT_TRUE(f.Start().FWebServicesFailed);
    EXPECT_EQ(focused(), "101"); // searched as text

    // No order id is resolved online any more.
    fakes::FakeHttpServer server;
    Deployment::setOverride("ApiBaseUrl", server.url());
    f.Search().SearchFromInput(true);
    EXPECT_TRUE(server.received().empty());
    EXPECT_EQ(focused(), "101");
}

TEST_F(Search, HangingOrderIdServiceEndsInTheTimeOut)
{
    fakes::FakeHttpServer server;
    server.expect("POST", kOrderIdPath).neverReply();
    Deployment::setOverride("ApiBaseUrl", server.url());
    Deployment::setOverride("HttpTotalTimeoutSeconds", "1");
    TMainForm &f = startWith({{"101", "C1234-A"}});
    f.EditID1->setText("C1234");
    QElapsedTimer clock;
    clock.start();
    f.Search().SearchFromInput(true);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_TRUE(f.Start().FWebServicesFailed);
    EXPECT_EQ(focused(), "101");
}

TEST_F(Search, KeysThatChangeNothingSendNoRequestAgain)
{
    fakes::FakeHttpServer server;
    server.expect("GET", kSparePartsPath).reply(503, "busy");
    server.expect("POST", kOrderIdPath)
        .reply(200, R"({"STATUS":"FALSE","ITEMSXML":"","MESSAGES":[{"MESSAGE":"unknown"}]})");
    Deployment::setOverride("ApiBaseUrl", server.url());
    auto service = std::make_shared<fakes::FakeMaterialInfoClient>();
    TMainForm &f = startWith({{"100", "AB-1"}});
    f.Language().FWebBase = server.url("/");
    f.Search().FMaterialInfoClient = service;
    f.FTables->FIdCodeStartTable.Add("QQ");
    const auto sent = [&server](const std::string &path) {
        int n = 0;
        for (const fakes::ReceivedRequest &r : server.received())
            n += r.path == path ? 1 : 0;
        return n;
    };
    // Keys that leave the text as it is.
    const auto shiftSelectAllAndEnd = [&f] {
        QTest::keyClick(f.EditID1, Qt::Key_Shift);
        QTest::keyClick(f.EditID1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f.EditID1, Qt::Key_End);
    };

    // A product key whose request failed.
    type(f.EditID1, kProductKey);
    EXPECT_EQ(sent(kSparePartsPath), 1);
    shiftSelectAllAndEnd();
    EXPECT_EQ(sent(kSparePartsPath), 1);
    // Typed anew, it is not asked for again in this run; it shows as not found at once.
    QTest::keyClick(f.EditID1, Qt::Key_Backspace);
    type(f.EditID1, kProductKey.right(1));
    EXPECT_EQ(sent(kSparePartsPath), 1);
    EXPECT_EQ(f.EditID1->text(), kProductKey);
    EXPECT_TRUE(f.ToolBarMain->isHidden());

    // An order id the service does not know: Return asks once.
    f.EditID1->clear();
    type(f.EditID1, "C1234");
    QTest::keyClick(f.EditID1, Qt::Key_Return);
    EXPECT_EQ(sent(kOrderIdPath), 1);
    shiftSelectAllAndEnd();
    QTest::keyClick(f.EditID1, Qt::Key_Return);
    EXPECT_EQ(sent(kOrderIdPath), 1);

    // Ident codes are asked for at every key that changes them, and only then.
    f.EditID1->clear();
    type(f.EditID1, "QQ-1");
    ASSERT_EQ(service->requests.size(), 3); // "QQ", "QQ-", "QQ-1"
    shiftSelectAllAndEnd();
    EXPECT_EQ(service->requests.size(), 3);
    EXPECT_TRUE(server.allExpectationsMet());
}

TEST_F(Search, SlowRequestKeepsTheWindowPaintingAndDefersItsTimers)
{
    fakes::FakeHttpServer server;
    server.expect("POST", kOrderIdPath)
        .replyAfter(600ms, 200, orderIdAnswer("8012345", "DSBC-32", "", ""));
    // The quick datasheet of the article found, asked for in the background.
    server.expect("POST", "/apps/pim-data-hub/graphql").reply(500);
    Deployment::setOverride("ApiBaseUrl", server.url());
    TMainForm &f = startWith({{"100", "AB-1"}, {"8012345", "DSBC-32"}});

    // The list's paints while the request is out, and whether they show the hourglass.
    struct PaintSpy : QObject
    {
        int paints = 0;
        bool hourglass = true;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && ServiceCall::Busy()) {
                ++paints;
                const QCursor *cursor = QApplication::overrideCursor();
                hourglass = hourglass && cursor && cursor->shape() == Qt::WaitCursor;
            }
            return false;
        }
    } spy;
    f.ProductList->viewport()->installEventFilter(&spy);
    QTimer repaint;
    QObject::connect(&repaint, &QTimer::timeout, f.ProductList->viewport(),
                     [&f] { f.ProductList->viewport()->update(); });
    repaint.start(50);

    // A window timer connected as the window connects its own.
    QTimer timer;
    int firedDuringRequest = 0;
    int handled = 0;
    bool handledDuringRequest = false;
    QObject::connect(&timer, &QTimer::timeout, &f,
                     [&] { firedDuringRequest += ServiceCall::Busy() ? 1 : 0; });
    QObject::connect(&timer, &QTimer::timeout, &f, ServiceCall::DeferWhileBusy(&f, [&] {
        ++handled;
        handledDuringRequest = handledDuringRequest || ServiceCall::Busy();
    }));
    timer.start(20);

    type(f.EditID1, "C1234");
    const int handledBefore = handled;
    QTest::keyClick(f.EditID1, Qt::Key_Return);
    EXPECT_TRUE(server.mismatches().empty());
    EXPECT_EQ(focused(), "8012345");
    EXPECT_GE(spy.paints, 1);
    EXPECT_TRUE(spy.hourglass);
    EXPECT_GT(firedDuringRequest, 5);
    EXPECT_FALSE(handledDuringRequest);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The deferred run comes once the search has gone back to the event loop.
    EXPECT_EQ(handled, handledBefore);
    timer.stop();
    QCoreApplication::processEvents();
    EXPECT_EQ(handled, handledBefore + 1);
}

// The window manager's close during a request abandons it: the search code goes on in the
// open window without the answer (the service did not fail), then the window closes.
TEST_F(Search, CloseDuringARequestAbandonsItThenCloses)
{
    fakes::FakeHttpServer server;
    server.expect("POST", kOrderIdPath).neverReply();
    Deployment::setOverride("ApiBaseUrl", server.url());
    TMainForm &f = startWith({{"100", "AB-1"}, {"8012345", "DSBC-32"}});
    bool closedDuringRequest = true;
    QTimer::singleShot(100, &f, [&f, &closedDuringRequest] {
        f.close(); // as the window manager's close button does
        closedDuringRequest = f.isHidden();
    });
    f.EditID1->setText("C1234");
    EXPECT_THROW(f.Search().SearchFromInput(true), ECallAbandoned);
    EXPECT_FALSE(closedDuringRequest);
    EXPECT_NE(focused(), "8012345"); // no answer came
    EXPECT_FALSE(f.Start().FWebServicesFailed);
    EXPECT_FALSE(f.isHidden());
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.isHidden()); // and then the window closed
}

// --- upper case ---------------------------------------------------------------------------------

TEST_F(Search, TypingUpperCasesEveryCharacterInItsPlace)
{
    TMainForm &f = startWith({{"100", "AB-1"}});
    // Keys of any character, as a keyboard layout gives them.
    const auto typeText = [&f](const QString &text) {
        f.EditID1->setFocus();
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype n = text[i].isHighSurrogate() ? 2 : 1;
            QTest::sendKeyEvent(QTest::Click, f.EditID1, Qt::Key_unknown, text.mid(i, n),
                                Qt::NoModifier);
            i += n - 1;
        }
    };
    const struct
    {
        QString typed;
        QString shown;
    } cases[] = {
        {"abc-12", "ABC-12"},
        {QStringLiteral("straße"), QStringLiteral("STRAßE")}, // ß has no capital of one character
        {QStringLiteral("äöü"), QStringLiteral("ÄÖÜ")},
        {QStringLiteral("ǆa"), QStringLiteral("ǄA")}, // dž has one
        {QStringLiteral("ﬁx"), QStringLiteral("ﬁX")}, // the ligature fi capitalises to two letters
        {QStringLiteral("ŉn"), QStringLiteral("ŉN")}, // ŉ likewise
        {QStringLiteral("𐐨a"), QStringLiteral("𐐨A")}, // a letter of two code units keeps both
    };
    for (const auto &c : cases) {
        f.EditID1->clear();
        typeText(c.typed);
        EXPECT_EQ(f.EditID1->text(), c.shown) << c.typed.toStdString();
    }

    // Typed in the middle, the caret stays behind the new character.
    f.EditID1->setText("AB-12");
    f.EditID1->setCursorPosition(2);
    typeText(QStringLiteral("ßx"));
    EXPECT_EQ(f.EditID1->text(), QStringLiteral("ABßX-12"));
    EXPECT_EQ(f.EditID1->cursorPosition(), 4);
}

// --- ident codes ---------------------------------------------------------------------------------

TEST_F(Search, IdentCodesThroughTheMaterialInformationService)
{
    auto service = std::make_shared<fakes::FakeMaterialInfoClient>();
    service->know("AB-12-100-PPV", "3F", {"0000100", "0000101", "AB-12-100-PPV-X", "3F"});
    TMainForm &f = startWith({{"100", "XY-1"}, {"101", "XY-2"}});
    f.FTables->FIdCodeStartTable.Add("AB");

    // Without a configured service every answer is an error.
    EXPECT_FALSE(f.Search().SearchByIDCode("AB-12-100-PPV\t3F"));
    f.Search().FMaterialInfoClient = service;
    EXPECT_FALSE(f.Search().SearchByIDCode("QQ-12\t3F")); // no ident-code beginning
    EXPECT_TRUE(service->requests.isEmpty());

    // Typed: the catalogue finds nothing, the live ident-code search asks the service.
    f.EditID1->setText("AB-12-100-PPV");
    f.EditID2->setText("3F");
    f.EditID2->show();
    f.Search().SearchFromInput(true);
    EXPECT_EQ(focused(), "100");
    EXPECT_EQ(f.EditID1->text(), "AB-12-100-PPV-X");
    EXPECT_EQ(f.EditID2->text(), "3F");
    EXPECT_EQ(f.Edit_X->text(), "100");

    // The live ident-code option off: nothing is asked.
    service->requests.clear();
    Settings->CBLiveIDCodeSearch->setChecked(false);
    f.EditID1->setText("AB-12-100-PPV");
    f.Search().SearchFromInput(true);
    EXPECT_TRUE(service->requests.isEmpty());
    EXPECT_EQ(focused(), "");
}

TEST_F(Search, MatchCodeOption)
{
    TMainForm &f = startWith({{"100", "AB-12 X"}, {"101", "AB12 XY"}});
    f.EditID1->setText("AB12");
    f.Search().SearchFromInput(true);
    EXPECT_EQ(focused(), "101");
    // On: the rows' type codes are compared without separators.
    Settings->CheckBoxMatchcode->setChecked(true);
    f.Search().SearchFromInput(true);
    EXPECT_EQ(focused(), "100");

    // On: once more with the entry's separators removed, which the exclusion does not catch.
    Deployment::setOverride("SearchExcludedPrefixes", "AB-");
    f.EditID1->setText("AB-12.X");
    f.Search().SearchFromInput(true);
    EXPECT_EQ(focused(), "100");
    Settings->CheckBoxMatchcode->setChecked(false);
    f.Search().SearchFromInput(true);
    EXPECT_EQ(focused(), "");
}

// --- X length
// -------------------------------------------------------------------------------------

TEST_F(Search, XLengthColoursAndTypeCode)
{
    TMainForm &f = startWith({{"500", "ABC-    -D", "X"}, {"501", "XYZ-    -D", "X"}});
    f.FCustomerData->FXLengthInfos = {{"500", "10", "200.5", " mm"}, {"500", "1", "2", "m"}};
    f.Search().SearchProduct("ABC", false);
    f.Panel_XLength->show();
    const QColor orange(0xFF, 0x96, 0x00);
    const QColor red(0xD0, 0x00, 0x19);
    const struct
    {
        QString length;
        QColor text;
        QColor back;
    } cases[] = {{"100", orange, Qt::white}, {"200.5", orange, Qt::white}, {"250", Qt::white, red},
                 {"9.9", Qt::white, red},    {"1,5", Qt::white, red},      {"", Qt::white, red}};
    for (const auto &c : cases) {
        f.Edit_X->clear();
        type(f.Edit_X, c.length);
        if (c.length.isEmpty())
            QTest::keyClick(f.Edit_X, Qt::Key_Shift);
        EXPECT_EQ(f.Search().LabelX2->text(), " 10..200.5 mm");
        EXPECT_EQ(f.Edit_X->palette().color(QPalette::Text), c.text) << c.length.toStdString();
        EXPECT_EQ(f.Edit_X->palette().color(QPalette::Base), c.back) << c.length.toStdString();
    }
    f.Edit_X->clear();
    type(f.Edit_X, "120");
    EXPECT_EQ(f.LabelTypeCode->text(), "ABC-120-D");
    EXPECT_EQ(f.EditID1->text(), "ABC-120-D");

    // An article without a limit leaves label and colours as they are.
    f.Search().SearchProduct("XYZ", false);
    type(f.Edit_X, "0");
    EXPECT_EQ(f.Search().LabelX2->text(), " 10..200.5 mm");
    EXPECT_EQ(f.LabelTypeCode->text(), "XYZ-1200-D");

    // Return searches and gives the focus back to the length field.
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.EditID1->setText("ABC");
    f.Edit_X->setFocus();
    QTest::keyClick(f.Edit_X, Qt::Key_Return);
    EXPECT_EQ(focused(), "500");
    EXPECT_TRUE(f.Edit_X->hasFocus());
}

// --- region change
// ---------------------------------------------------------------------------------

TEST_F(Search, RebuildReselectsTheShownArticle)
{
    TMainForm &f = startWith({{"1", "ONLY-ROW"}});
    f.Start().FSearchFieldUntouched = true; // as before the first click on a row
    f.ResultList().RebuildProductViews();   // the search field is untouched: nothing happens
    EXPECT_EQ(f.FProductListModel->Rows().RootCount(), 1);

    f.Search().ResetSearchFields();
    f.LabelPartNo->setText(f.FTables->FPartNoTable.Strings(5));
    f.ResultList().RebuildProductViews();
    EXPECT_GT(f.FProductListModel->Rows().RootCount(), 30000);
    EXPECT_EQ(focused(), f.FTables->FPartNoTable.Strings(5));
    EXPECT_EQ(f.LabelPartNo->text(), f.FTables->FPartNoTable.Strings(5));
}

} // namespace
