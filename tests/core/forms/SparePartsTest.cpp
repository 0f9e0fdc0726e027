// The spare parts of an expanded result row, asked for from a fake spare-parts service.
#include "MainFormFixture.h"
#include "core/CatalogueTables.h"
#include "core/Deployment.h"
#include "core/KV_Str.h"
#include "core/ProductListCellStyle.h"
#include "core/ProductListColumns.h"
#include "core/ProductListModel.h"
#include "core/ProgramGlobals.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainWindowLayout.h"
#include "core/forms/MainWindowTools.h"
#include "core/forms/ProductListView.h"
#include "core/forms/ProductTreePane.h"
#include "core/forms/SettingsDLG.h"
#include "fakes/FakeHttpServer.h"
#include "platform/ConnectionState.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "services/HttpClient.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

const std::string kPath = "/spc/de_de/spare-parts-catalogue-backend/v1/checkExternalService";
const std::string kHeader = "PartNo;Pos;Type;Designation;Quantity\r\n";

class FixedConnection : public IConnectionState
{
public:
    explicit FixedConnection(bool connected) : m_connected(connected) {}
    bool Connected() const override { return m_connected; }

private:
    bool m_connected;
};

class SpareParts : public MainFormFixture
{
protected:
    QByteArray windowsLanguage() const override { return "ENG"; }
    void SetUp() override
    {
        MainFormFixture::SetUp();
        Deployment::setOverride(QStringLiteral("WebBase"), server.url("/"));
    }
    void TearDown() override
    {
        MainFormFixture::TearDown();
        Deployment::clearOverrides();
    }

    // The window with a row of an article whose links carry its ident codes, and its
    // accessory groups.
    TMainForm &startWithIdentCodeArticle(bool connected = true)
    {
        TMainForm &f = create();
        useLocalPictures(f); // no picture is asked of the service
        f.FormActivate();
        f.Tree().ListFilterTimer->stop(); // no start-up filter pass in the middle of the test
        f.FConnectionState = std::make_shared<FixedConnection>(connected);
        Settings->ProductRangeButton(2)->setChecked(true);
        f.FProductListModel->Rows().ForEach([&](TProductNode *n) {
            // A row the list shows: the first activation filters it by the tree's node.
            if (!row && !n->Data.AccLinkIds.isEmpty() && n->Level() == 0 &&
                f.FProductListModel->IndexFromNode(n, 0).isValid())
                row = n;
            return row == nullptr;
        });
        EXPECT_NE(row, nullptr);
        if (row && !f.Detail().IsIDCodeToolPartNo(row->Data.PartNo))
            f.FTables->FIdCodeToolTable.Add(row->Data.PartNo);
        groups = KV_Str::CountTokens(row->Data.AccLinkIds, u",");
        return f;
    }
    // Expands the row as a click on its button does; its children afterwards.
    QList<const TProductNode *> expand()
    {
        TProductListModel &model = *form->FProductListModel;
        const QModelIndex index = model.IndexFromNode(row, 0);
        form->ProductList->collapse(index);
        form->ProductList->expand(index);
        QList<const TProductNode *> children;
        for (int i = 0; i < row->ChildCount(); ++i)
            children.append(row->Child(i));
        return children;
    }
    std::vector<QString> childRows(const TProductNode *group) const
    {
        std::vector<QString> rows;
        for (int i = 0; i < group->ChildCount(); ++i) {
            const TProductData &d = group->Child(i)->Data;
            rows.push_back(d.PartNo + u' ' + d.TypeCode + u' ' + d.PackingUnit + u' ' +
                           d.Description);
        }
        return rows;
    }

    fakes::FakeHttpServer server;
    TProductNode *row = nullptr;
    int groups = 0;
};

TEST_F(SpareParts, MergedLinesGoUnderAGroupBeforeTheAccessories)
{
    TMainForm &f = startWithIdentCodeArticle();
    server.expect("GET", kPath)
        .reply(200, kHeader + "100;x;T-1;Screw;2\r\n100;x;T-1;Screw;3\r\n200;x;T-2;Nut;1\r\n"
                              "100;x;T-9;Screw;3\r\n\r\n;x;T-3;Washer;4\r\n");
    const auto children = expand();
    ASSERT_EQ(children.size(), groups + 1);
    const TProductNode *group = children[0];
    EXPECT_TRUE(group->Data.IsGroupRow);
    // The count is one less than the rows under the group.
    EXPECT_EQ(group->Data.TypeCode,
              f.Language().FTexts.FTextSpareParts + u' ' + f.EditID1->text() + " [2]");
    EXPECT_EQ(childRows(group),
              (std::vector<QString>{"100 T-1 5 Screw", "200 T-2 1 Nut", "100 T-9 3 Screw"}));
    for (int i = 0; i < group->ChildCount(); ++i)
        EXPECT_TRUE(group->Child(i)->Data.IsChildRow);
    EXPECT_TRUE(children[1]->Data.IsGroupRow); // the first accessory group

    // Both ident codes are asked for, the hidden second one too, with the user agent.
    const auto received = server.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].header("User-Agent"), UserAgentText.toStdString());
    EXPECT_NE(received[0].target.find("&item2=&typeOfService=IDENTCODE"), std::string::npos);
    EXPECT_TRUE(server.allExpectationsMet());

    // A second ident code that is shown names the group too.
    f.EditID2->setText("3F");
    f.EditID2->show();
    ASSERT_EQ(expand().size(), groups + 1);
    EXPECT_TRUE(row->Child(0)->Data.TypeCode.endsWith(" | 3F [2]"));
}

TEST_F(SpareParts, AListFilterPassDueDuringTheRequestWaitsUntilTheExpansionIsDone)
{
    TMainForm &f = startWithIdentCodeArticle();
    server.expect("GET", kPath).reply(200, kHeader + "100;x;T-1;Screw;2\r\n200;x;T-2;Nut;1\r\n");
    ASSERT_EQ(expand().size(), groups + 1); // the row selected
    f.EditID2->setText("3F");
    f.EditID2->show();
    f.Tree().ListFilterTimer->start(0); // due at once, so it fires while the request waits
    ASSERT_EQ(expand().size(), groups + 1);
    EXPECT_TRUE(row->Child(0)->Data.TypeCode.endsWith(" | 3F [1]"));
    EXPECT_TRUE(f.Tree().ListFilterTimer->isActive()); // its pass has not run yet
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.Tree().ListFilterTimer->isActive(); }, 30000));
}

TEST_F(SpareParts, NoGroupWithoutAnAnswerToShow)
{
    const struct
    {
        const char *why;
        int status;
        std::string body;
    } cases[] = {
        {"a header and one line", 200, kHeader + "100;x;T-1;Screw;2\r\n"},
        {"not found", 404, kHeader + "100;x;T-1;Screw;2\r\n200;x;T-2;Nut;1"},
        {"a server error", 500, ""},
    };
    startWithIdentCodeArticle();
    for (const auto &c : cases) {
        fakes::FakeHttpServer service;
        Deployment::setOverride(QStringLiteral("WebBase"), service.url("/"));
        service.expect("GET", kPath).reply(c.status, c.body);
        const auto children = expand();
        EXPECT_EQ(children.size(), groups) << c.why; // the accessory groups alone
        EXPECT_TRUE(service.allExpectationsMet()) << c.why;
        EXPECT_TRUE(messages.isEmpty()) << c.why;
    }
}

TEST_F(SpareParts, OfflineOrOutsideTheIdentCodeArticlesNothingIsAsked)
{
    TMainForm &f = startWithIdentCodeArticle(false); // no network
    EXPECT_EQ(expand().size(), groups);
    f.FConnectionState = std::make_shared<FixedConnection>(true);
    f.LocalTools().BtnOffline->setChecked(true); // the offline mode
    EXPECT_EQ(expand().size(), groups);
    f.LocalTools().BtnOffline->setChecked(false);
    f.FTables->FIdCodeToolTable.Delete(f.FTables->FIdCodeToolTable.IndexOf(row->Data.PartNo));
    EXPECT_EQ(expand().size(), groups);
    EXPECT_TRUE(server.received().empty());
}

TEST_F(SpareParts, UnreachableServiceEndsTheExpansionWithItsError)
{
    startWithIdentCodeArticle();
    Deployment::setOverride(QStringLiteral("WebBase"), fakes::refusingUrl("/"));
    EXPECT_THROW(expand(), EHttpTransportException);
    EXPECT_EQ(row->ChildCount(), 0); // neither spare parts nor accessories
    // A quantity to add up that is no number fails the same way.
    Deployment::setOverride(QStringLiteral("WebBase"), server.url("/"));
    server.expect("GET", kPath).reply(200, kHeader + "100;x;T-1;Screw;two\r\n100;x;T-1;Screw;3");
    EXPECT_THROW(expand(), EConvertError);
    EXPECT_EQ(row->ChildCount(), 0);
}

} // namespace

// At a low zoom the type column is narrower than the group's caption: the caption runs on
// over the group row's empty cells instead of being cut at the column's edge.
TEST_F(SpareParts, TheGroupCaptionRunsOnOverTheEmptyCellsBesideANarrowTypeColumn)
{
    TMainForm &f = startWithIdentCodeArticle();
    f.resize(1400, 900);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.MainLayout().TrackBarZoom->setValue(6);
    server.expect("GET", kPath).reply(200, kHeader + "100;x;T-1;Screw;2\r\n200;x;T-2;Nut;1\r\n");
    const auto children = expand();
    ASSERT_FALSE(children.isEmpty());
    QHeaderView *header = f.ProductList->header();
    header->resizeSection(ProductListColumns::kType, 40);
    const QModelIndex group = f.FProductListModel->IndexFromNode(children[0], 0);
    f.ProductList->scrollTo(group);
    QApplication::processEvents();

    // Something is drawn over the group's fill in the part-number cell, which holds no text.
    const QRect cell =
        f.ProductList->visualRect(group.siblingAtColumn(ProductListColumns::kPartNo));
    ASSERT_TRUE(cell.isValid());
    ASSERT_TRUE(group.siblingAtColumn(ProductListColumns::kPartNo).data().toString().isEmpty());
    const QImage shot = f.ProductList->viewport()->grab().toImage();
    int drawn = 0;
    for (int y = cell.top() + 1; y < cell.bottom(); ++y) {
        for (int x = cell.left() + 1; x < cell.right() - 1; ++x)
            drawn += shot.pixelColor(x, y) != ProductListColors::GroupRow;
    }
    EXPECT_GT(drawn, 10);
}
