// The delivery-date button and the basket transfer in the main window, over real HTTP to
// fake services: what a user sees on the button, what the services receive, the boxes and
// the page.
#include "core/Deployment.h"
#include "core/DesktopLinks.h"
#include "core/FormatSettings.h"
#include "core/ProductListModel.h"
#include "core/ProductRows.h"
#include "core/ProgramGlobals.h"
#include "core/StartValues.h"
#include "core/forms/FirstActivation.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainFormFixture.h"
#include "core/forms/ProductListView.h"
#include "core/forms/ProductTreePane.h"
#include "core/forms/SettingsDLG.h"
#include "fakes/FakeHttpServer.h"
#include "partslist/forms/PartsListCommands.h"
#include "platform/SafeSave.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "services/OnlineBasket.h"
#include "services/ServiceExceptions.h"
#include "services/forms/BasketTransfer.h"
#include "services/forms/DeliveryDateQuery.h"

#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

const std::string kDatePath = "/sales/sales-document/v1/order_simulate";
// Only the common start of the address; customer and sales organisation are appended for each
// request.
const std::string kPricePath = "/sales/prices/v2/products";
const std::string kCartPath = "/cpp/camosWebAPIService/api/stateless/v1.0.0/cart-items";

// Builds an answer with one item, with the date put in as given. The material is always 100,
// whichever article was asked for, so the button's date does not hang on the material named in the
// answer.
std::string dateAnswer(const char *date, int returnCode = 0)
{
    return std::string(R"({"ITEMS":[{"MATERIAL":"100","IDENTCODE1":"","IDENTCODE2":"",)") +
           R"("XLENGTH":"","REQ_QTY":1,"SAP_DLV_DATE":")" + date +
           R"(","SAP_DLV_PLANT":"DE01","SAP_MESSAGE":"","SAP_RETCODE":)" +
           std::to_string(returnCode) + R"(}],"SAP_RETURN_MESSAGES":[]})";
}

// Keeps the whole URL with its scheme, because the basket opens both web links and a local page.
// Every call reports success.
class RecordingOpener : public ILinkOpener
{
public:
    bool OpenUrl(const QUrl &url) override
    {
        opened.append(url.toString());
        return true;
    }
    QString BrowserProgram(int) override { return QString(); }
    bool StartBrowser(const QString &, const QString &) override { return false; }
    QStringList opened;
};

// One row to put in the list. The kind becomes the button code, and the packing unit is the
// quantity the basket sends when several rows are selected.
struct Article
{
    QString partNo, typeCode, kind, packingUnit;
    bool group = false;
};

// Drives the real window against one HTTP server. startWith() fills the list, then show() prepares
// a single article and select() a multiple selection; the actions behave differently for the two.
class DeliveryDateAndBasketWindow : public MainFormFixture
{
protected:
    QByteArray windowsLanguage() const override { return "ENG"; }

    void SetUp() override
    {
        MainFormFixture::SetUp();
        // The services, the basket and the web pages share this one server, so its count of
        // received requests covers them all.
        Deployment::setOverride("ApiBaseUrl", server.url());
        Deployment::setOverride("ApiKey", "Key0123456789abcdefABCDEF0123456");
        Deployment::setOverride("BasketApiHost", server.url());
        Deployment::setOverride("WebBase", server.url("/"));
    }
    void TearDown() override
    {
        MainFormFixture::TearDown();
        Deployment::clearOverrides();
        // The price request leaves its format for the rest of the run: not for other tests.
        FormatSettings() = TFormatSettings::FromLocale(QLocale());
    }

    TMainForm &startWith(const std::vector<Article> &articles)
    {
        TMainForm &f = create();
        useLocalPictures(f); // no picture is asked of the service
        f.FormActivate();
        opener = std::make_shared<RecordingOpener>();
        f.Clipboard().FLinkOpener = opener;
        f.Start().FTempFolder = temp.path() + u'/';
        // Written in small letters on purpose: the basket sends and reports the name as JDOE.
        f.User().FUserName = QStringLiteral("jdoe");
        // No start-up filter pass a second later over the rows put in place here.
        f.Tree().ListFilterTimer->stop();
        TProductListModel &model = *f.FProductListModel;
        model.BeginRebuild();
        model.Rows().Clear();
        // The old pointers belong to rows that were just cleared and must not be used any more.
        nodes.clear();
        for (const Article &a : articles) {
            TProductData d;
            d.PartNo = a.partNo;
            d.TypeCode = a.typeCode;
            d.ButtonCode = a.kind;
            d.PackingUnit = a.packingUnit;
            d.Description = "Description " + a.partNo;
            d.IsGroupRow = a.group;
            // The node is kept in the order of the articles, so a test can name a row by its
            // position in the list.
            nodes.push_back(model.Rows().AddRoot(std::move(d)));
        }
        model.EndRebuild();
        return f;
    }
    void show(int row)
    {
        const QModelIndex i = form->FProductListModel->IndexFromNode(nodes[size_t(row)]);
        // Replaces any earlier selection with this one row, so the window sees a single article.
        form->ProductList->selectionModel()->setCurrentIndex(
            i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // Called directly, so the details are filled before the test goes on to write into the
        // fields.
        form->Detail().ShowArticleDetails(false);
    }
    void select(std::initializer_list<int> rows)
    {
        QItemSelectionModel *s = form->ProductList->selectionModel();
        // Needs at least one row. NoUpdate moves the current row without touching the selection;
        // clearing then keeps the current row, and the loop adds the wanted rows one by one.
        s->setCurrentIndex(form->FProductListModel->IndexFromNode(nodes[size_t(*rows.begin())]),
                           QItemSelectionModel::NoUpdate);
        s->clearSelection();
        for (int r : rows)
            s->select(form->FProductListModel->IndexFromNode(nodes[size_t(r)]),
                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // The price users' fields as the first activation leaves them for an internal user.
    void becomePriceUser(const QString &customer, const QString &country)
    {
        form->User().FInternalUser = true;
        form->FirstActivation().CBCustNo->show();
        // The box holds name, country and number in one text. The number is what the requests
        // need, and it comes last: "ACME Ltd GB 0001234567" gives 0001234567.
        form->FirstActivation().CBCustNo->setEditText(customer);
        form->FirstActivation().EditCountry->setText(country);
    }
    // A body that is not a JSON object gives an empty object, so the comparisons fail without a
    // crash.
    static QJsonObject json(const std::string &body)
    {
        return QJsonDocument::fromJson(QByteArray::fromStdString(body)).object();
    }

    fakes::FakeHttpServer server;
    QTemporaryDir temp;
    std::shared_ptr<RecordingOpener> opener;
    // Borrowed pointers; the nodes belong to the model and last until its rows are cleared.
    std::vector<TProductNode *> nodes;
};

// The tests use these by position: 0 is plain, 1 has two ident codes, 2 a variable length and 3 is
// a group row that no service may receive. The packing units 1, 5 and 2 differ, so a quantity
// shows which row it came from.
const std::vector<Article> kArticles = {
    {"100", "DSBC-32-50", "", "1"},
    {"101", "AB | CD", "F", "5"},
    {"102", "XL-    -A", "X", "2"},
    {"0", "Accessories (2)", "", "", true},
};

TEST_F(DeliveryDateAndBasketWindow, ShippingDateOfTheShownArticle)
{
    TMainForm &f = startWith(kArticles);
    show(2); // an article with a variable length
    f.Edit_X->setText(QStringLiteral("250"));
    f.PartsListCommands().EditNo->setText(QStringLiteral("3"));
    // The number is pasted into the expected body below as it stands, so it has to be digits alone
    // for that comparison to mean anything.
    ASSERT_TRUE(QRegularExpression("^[0-9]{1,10}$").match(f.Language().FCustomerNo).hasMatch())
        << f.Language().FCustomerNo.toStdString();
    // The whole body is compared. The length 250 appears twice: filled into the gap of "XL-    -A"
    // to give XL-250-A, and by itself as XLENGTH.
    server.expect("POST", kDatePath)
        .header("Authorization", "Key0123456789abcdefABCDEF0123456")
        .noHeader("User-Agent")
        .body(R"({"HEADER": {"CUSTOMER_NUMBER": ")" + f.Language().FCustomerNo.toStdString() +
              R"(","SALES_ORG": ")" + f.Language().FSalesOrg.toStdString() +
              R"(","MESSAGE_LANGUAGE_ISO": "EN"},"ITEMS": [{"ITM_NUMBER": "10",)"
              R"("MATERIAL": "102","REQ_QTY": "3","IDENTCODE1": "XL-250-A","XLENGTH": "250"}]})")
        .reply(200, dateAnswer("2025-03-07"));

    f.Detail().BtnDeliveryDate->click();
    EXPECT_TRUE(server.allExpectationsMet());
    // Not a price user: a blank, then the date in the program-wide format.
    const QString expected = u' ' + DateToText(QDate(2025, 3, 7), FormatSettings());
    EXPECT_EQ(f.Detail().BtnDeliveryDate->text(), expected);
    EXPECT_TRUE(f.Detail().BtnDeliveryDate->font().bold());
    EXPECT_EQ(f.Detail().BtnDeliveryDate->palette().color(QPalette::ButtonText), QColor(0x0091DC));
    // The button grows with its text: the width in its own bold font plus 100.
    EXPECT_EQ(f.Detail().BtnDeliveryDate->minimumWidth(),
              QFontMetrics(f.Detail().BtnDeliveryDate->font()).horizontalAdvance(expected) + 100);

    // A group row asks nothing.
    show(3);
    // The count of one below is the request from the first click, so the group row added none.
    f.DeliveryDates().BtnDeliveryDateClick();
    EXPECT_EQ(server.received().size(), 1u);
    // The answer's width went with the answer: the caption is back with its own width.
    const QString caption = f.Detail().BtnDeliveryDate->text();
    // Makes sure that the button really changed; otherwise the width check below would only repeat
    // the earlier one.
    EXPECT_NE(caption, expected);
    EXPECT_FALSE(f.Detail().BtnDeliveryDate->font().bold());
    EXPECT_EQ(f.Detail().BtnDeliveryDate->minimumWidth(),
              QFontMetrics(f.Detail().BtnDeliveryDate->font()).horizontalAdvance(caption) + 100);
}

// For a price user one click sends two requests, the price and then the date, and the button joins
// both answers.
TEST_F(DeliveryDateAndBasketWindow, PriceUserSeesPriceThenDate)
{
    TMainForm &f = startWith(kArticles);
    becomePriceUser(QStringLiteral("ACME Ltd GB 0001234567"), QStringLiteral("DE"));
    show(1); // ident codes from the fields
    f.EditID1->setText(QStringLiteral("AB"));
    f.PartsListCommands().EditNo->setText(QStringLiteral("2"));
    QString customer, salesOrg;
    // The window is asked for the values that go into the price address; the customer is then
    // checked against the box's text so that a wrong split is noticed here.
    f.DeliveryDates().GetCustomerAndSalesOrg(customer, salesOrg);
    ASSERT_EQ(customer, u"0001234567");
    server.expect("POST", kPricePath + "/customer/0001234567/salesorg/" + salesOrg.toStdString())
        .bodyMatches("the article, quantity 2",
                     [](const std::string &body) {
                         return body.find(R"("material": "101","item": "10","icode1": "AB")") !=
                                    std::string::npos &&
                                body.find(R"("quantity": 2)") != std::string::npos;
                     })
        .reply(200, R"({"GetNetPriceResponse":{"materials":{"item":{"material":"101",)"
                    R"("icode1":"AB","icode2":"","quantity":2,"unit":"PCE","net":1234.5,)"
                    R"("currency":"EUR","pricedate":"2025-03-07","messages":""}}}})");
    // The date request carries the box's customer too, not the default number of the language that
    // other users send.
    server.expect("POST", kDatePath)
        .bodyMatches("the box's customer",
                     [](const std::string &body) {
                         return body.find(R"("CUSTOMER_NUMBER": "0001234567")") !=
                                std::string::npos;
                     })
        .reply(200, dateAnswer("2025-03-07"));

    f.DeliveryDates().BtnDeliveryDateClick();
    EXPECT_TRUE(server.allExpectationsMet());
    // The price left the user's format with its currency in place: the date follows it.
    EXPECT_EQ(FormatSettings().CurrencyString, u"EUR");
    EXPECT_EQ(f.Detail().BtnDeliveryDate->text(),
              CurrencyToText(1234.5, FormatSettings()) + u' ' +
                  DateToText(QDate(2025, 3, 7), FormatSettings()));
    // US English: the currency before the amount, a blank between them.
    EXPECT_EQ(f.Detail().BtnDeliveryDate->text(), u"EUR 1,234.50 3/7/2025");
}

TEST_F(DeliveryDateAndBasketWindow, ServiceFailuresReachTheCaller)
{
    TMainForm &f = startWith(kArticles);
    show(0);
    server.expect("POST", kDatePath).reply(500, "down");
    // Caught by hand because the message matters: it holds the status and its reason, but not the
    // body "down".
    try {
        f.DeliveryDates().BtnDeliveryDateClick();
        ADD_FAILURE() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), u"Error retrieving delivery date: 500 Internal Server Error");
    }
    fakes::FakeHttpServer empty;
    // The address is changed while the window is open, and the next click already uses it.
    Deployment::setOverride("ApiBaseUrl", empty.url());
    // A successful status without any item still gives no date, so it ends in an exception of its
    // own type.
    empty.expect("POST", kDatePath).reply(200, R"({"ITEMS":[],"SAP_RETURN_MESSAGES":[]})");
    EXPECT_THROW(f.DeliveryDates().BtnDeliveryDateClick(), EDeliveryDateException);
    f.PartsListCommands().EditNo->setText(QStringLiteral("many"));
    // The quantity is converted before anything is sent, so the count below stays at the one
    // request from the empty answer.
    EXPECT_THROW(f.DeliveryDates().BtnDeliveryDateClick(), EConvertError);
    EXPECT_EQ(empty.received().size(), 1u);
}

TEST_F(DeliveryDateAndBasketWindow, SelectedRowsGoToTheConfiguratorBasket)
{
    TMainForm &f = startWith(kArticles);
    Settings->RB_CPQ->setChecked(true);
    UserAgentText = QStringLiteral("Pardex-Test");
    select({0, 1, 3}); // the group row last
    // The quotation marks would end the JSON string early if they were not escaped; the matcher
    // parses the body and expects them back unchanged.
    f.LabelMultiSelect->setText(QStringLiteral("3 \"products\" selected"));
    server.expect("POST", kCartPath)
        .header("User-Agent", "Pardex-Test")
        .header("CWA_STATELESS_CMDLN", "CPQConnect")
        .noHeader("Authorization")
        .bodyMatches("two items, no group row",
                     [](const std::string &body) {
                         const QJsonObject o = json(body);
                         const QJsonArray items = o["items"].toArray();
                         // Three rows are selected but two items arrive: the group row is left
                         // out. The quantities 1 and 5 are the packing units, and a row without a
                         // length sends xstroke 0.
                         return o["userId"] == "JDOE" && o["Source"] == "Pardex" &&
                                o["Description"] == "3 \"products\" selected" &&
                                items.size() == 2 && items[0]["materialNumber"] == "100" &&
                                items[0]["quantity"] == 1 && items[1]["materialNumber"] == "101" &&
                                items[1]["quantity"] == 5 && items[1]["xstroke"] == 0 &&
                                items[1]["typeCode"] == "AB | CD";
                     })
        .reply(201, "{}");

    f.Basket().BtnAdd2BasketClick();
    EXPECT_TRUE(server.allExpectationsMet());
    ASSERT_EQ(messages.size(), 1);
    // The box is of the warning kind after a success too, so the kind does not tell the outcome;
    // title and text do.
    EXPECT_EQ(messages[0].kind, MessageDialogs::Kind::Warning);
    EXPECT_EQ(messages[0].title,
              "Transfer to " + Settings->RB_CPQ->text() + " shopping cart finished");
    EXPECT_EQ(messages[0].text, "2 position(s) successfully transferred to " +
                                    Settings->RB_CPQ->text() + " basket of JDOE");
    EXPECT_TRUE(f.Basket().HTMLMemo.isEmpty());
    // The buffers live only for one transfer and have to be empty again once the click has
    // returned.
    EXPECT_FALSE(f.Basket().FBasketBuffers.has_value());

    // 200 is no success: the box says so and the body stays.
    fakes::FakeHttpServer other;
    Deployment::setOverride("BasketApiHost", other.url());
    // For this service only 201 means that the items were created.
    other.expect("POST", kCartPath).reply(200, "{}");
    f.Basket().BtnAdd2BasketClick();
    // Nothing clears the messages here, so the first box is still at index 0 and the new one at 1.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[1].title.endsWith(u"shopping cart failed"));
    EXPECT_EQ(messages[1].text, OnlineBasket::ApiBaseUrl() + "\r\nOK 200\r\nUser name: JDOE");
    ASSERT_EQ(f.Basket().HTMLMemo.size(), 1);
    // The body is kept so that it can be looked at after the failure; it has to be the complete
    // one with both items.
    EXPECT_EQ(json(f.Basket().HTMLMemo[0].toStdString())["items"].toArray().size(), 2);
}

TEST_F(DeliveryDateAndBasketWindow, OneShownArticleAndItsRefusedQuantity)
{
    TMainForm &f = startWith(kArticles);
    f.User().FInternalUser = true; // others always send to the shop
    show(2);
    Settings->RB_CPQ->setChecked(true);
    f.Edit_X->setText(QStringLiteral("250"));
    f.Panel_XLength->show();
    f.PartsListCommands().EditNo->setText(QStringLiteral("4"));
    // A single article takes its quantity from the field, here 4, and not from its packing unit 2;
    // the length goes along as xstroke 250.
    server.expect("POST", kCartPath)
        .bodyMatches("the shown article",
                     [](const std::string &body) {
                         const QJsonArray items = json(body)["items"].toArray();
                         return items.size() == 1 && items[0]["materialNumber"] == "102" &&
                                items[0]["quantity"] == 4 && items[0]["xstroke"] == 250;
                     })
        .reply(201, "");
    f.Basket().BtnAdd2BasketClick();
    EXPECT_TRUE(server.allExpectationsMet());

    f.PartsListCommands().EditNo->setText(QStringLiteral("4, \"x\": 1"));
    // Anything but a plain number is refused before the body is sent, as the rest of this text
    // would otherwise become a further field of the JSON item.
    EXPECT_THROW(f.Basket().BtnAdd2BasketClick(), OnlineBasket::EBasketInputError);
    EXPECT_EQ(server.received().size(), 1u); // nothing sent
    // The buffers are given up on the way out through the exception as well.
    EXPECT_FALSE(f.Basket().FBasketBuffers.has_value());

    // The shop target opens the shown article's basket link.
    Settings->RB_OLS->setChecked(true);
    f.PartsListCommands().EditNo->setText(QStringLiteral("4"));
    f.Basket().BtnAdd2BasketClick();
    ASSERT_EQ(opener->opened.size(), 1);
    // The link carries the part number as m_1 and the quantity as q_1; no request is sent to the
    // basket service for it.
    EXPECT_TRUE(opener->opened[0].contains(u"/addtobasket/wrap?m_1=102&q_1=4"));
}

TEST_F(DeliveryDateAndBasketWindow, SelectedRowsGoOnTheShopsPage)
{
    TMainForm &f = startWith(kArticles);
    Settings->RB_OLS->setChecked(true);
    select({0, 1, 2});
    // These characters have a meaning in HTML, so the page has to carry them as entities to show
    // the text as it was typed.
    f.LabelMultiSelect->setText(QStringLiteral("Pumps <new> & more"));
    f.Basket().BtnAdd2BasketClick();

    const QString path = f.Start().FTempFolder + "Export.html";
    ASSERT_EQ(opener->opened.size(), 1);
    // The opener recorded a URL, so it is turned back into a path before the comparison.
    EXPECT_EQ(QUrl(opener->opened[0]).toLocalFile(), path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray page = file.readAll();
    // The page starts with the UTF-8 byte order mark, which tells the browser the encoding.
    EXPECT_TRUE(page.startsWith("\xEF\xBB\xBF<html>"));
    // The page lists the user's selection, so group and others get no right to read it.
    EXPECT_EQ(file.permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
    EXPECT_TRUE(page.contains("Pumps &lt;new&gt; &amp; more</h2>"));
    EXPECT_TRUE(page.contains(
        ("<form method=\"GET\" action=\"" + f.Language().FWebBase + "ols/addtobasket/wrap\">")
            .toUtf8()));
    // The fields are numbered from 1 in the order of the rows: the second article, 101 with
    // packing unit 5, gives q_2 with the value 5.
    for (const char *input : {R"(<input name="m_1" value="100" type="hidden">)",
                              R"(<input name="q_2" value="5" type="hidden">)",
                              R"(<input name="m_3" value="102" type="hidden">)"})
        EXPECT_TRUE(page.contains(input)) << input;
    EXPECT_TRUE(
        page.contains(("<td>" + f.PartsListCommands().EditNo->toolTip() + "</td>").toUtf8()));
    EXPECT_FALSE(f.Basket().FBasketBuffers.has_value());

    // The simplified-Chinese China entry sends the form to the China shop.
    f.LanguageCB->setCurrentIndex(61);
    f.Basket().BtnAdd2BasketClick();
    // The second click writes to the same path, so the file is opened anew to read the new
    // content.
    QFile china(path);
    ASSERT_TRUE(china.open(QIODevice::ReadOnly));
    // The text is compared exactly, including the blank after "action=" that the form for the
    // other shop does not have.
    EXPECT_TRUE(china.readAll().contains(
        ("<form method=\"GET\" action= \"" + OnlineBasket::ChinaShopFormUrl() + "\">").toUtf8()));
}

} // namespace
