// The reverse-accessories window as a new user meets it: an article typed in, "is Accessory
// of.." pressed, the window listing the articles that the catalogue's tables link to it
// (worked out here by a plain reading of the generated tables), and its clicks showing
// articles in the main window.
#include "core/CatalogueTables.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainWindowLayout.h"
#include "core/forms/SearchSection.h"
#include "productinfo/forms/ArticleActionsFixture.h"
#include "productinfo/forms/ReverseAccessoriesSearch.h"
#include "productinfo/forms/UnitFormAccWindow.h"

#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

struct TExpected
{
    QString PartNo;
    std::vector<ReverseAccessories::TEntry> Entries; // in list order
};

class ReverseAccessoriesWindow : public ArticleActionsFixture
{
protected:
    void TearDown() override
    {
        delete FormAccWindow;
        FormAccWindow = nullptr;
        ArticleActionsFixture::TearDown();
    }
    TMainForm &startWithWindow()
    {
        TMainForm &f = startWithAllRows();
        // Made after the main window, as the program makes it.
        FormAccWindow = new TFormAccWindow;
        return f;
    }

    // The groups listing each accessory, read from the link table line by line.
    QHash<QString, QSet<QString>> groupsOfAccessories() const
    {
        QHash<QString, QSet<QString>> groups;
        const THashedStringList &links = form->FTables->FAccGroupArticlesTable;
        for (int line = 1; line < links.Count(); ++line) {
            const QStringList fields = links[line].split(u',');
            for (qsizetype i = 1; i < fields.size(); ++i)
                groups[fields[i]].insert(QString::number(line - 1));
        }
        return groups;
    }

    // The rows of the result list (hidden ones too) in list order, and the rows that link to
    // each group.
    void indexRows()
    {
        rows.clear();
        rowsOfGroup.clear();
        form->FProductListModel->Rows().ForEach([&](const TProductNode *n) {
            if (n->Data.IsGroupRow || n->Data.AccLinkIds.isEmpty())
                return true;
            for (const QString &id : n->Data.AccLinkIds.split(u','))
                rowsOfGroup[id.trimmed()].append(static_cast<int>(rows.size()));
            rows.push_back(n);
            return true;
        });
    }

    // The articles that link to one of the groups, each part number once.
    TExpected articlesLinkingTo(const QString &partNo, const QSet<QString> &groups) const
    {
        TExpected e{partNo, {}};
        QSet<int> hits;
        for (const QString &group : groups) {
            for (const int row : rowsOfGroup.value(group))
                hits.insert(row);
        }
        QList<int> linking = hits.values();
        std::sort(linking.begin(), linking.end());
        QSet<QString> listed;
        for (const int row : linking) {
            const TProductData &d = rows[static_cast<size_t>(row)]->Data;
            if (!listed.contains(d.PartNo.toCaseFolded())) {
                listed.insert(d.PartNo.toCaseFolded());
                e.Entries.push_back({d.PartNo, d.TypeCode, d.Description});
            }
        }
        return e;
    }

    // An accessory of a few articles that also is an article of the list.
    TExpected accessoryOfAFew()
    {
        indexRows();
        const QHash<QString, QSet<QString>> groups = groupsOfAccessories();
        QStringList partNos = groups.keys();
        partNos.sort();
        for (const QString &partNo : partNos) {
            TExpected e = articlesLinkingTo(partNo, groups.value(partNo));
            if (e.Entries.size() >= 2 && e.Entries.size() <= 8 &&
                form->Search().FindProductNodeByPartNo(partNo))
                return e;
        }
        ADD_FAILURE() << "no accessory of a few articles in the tables";
        return {};
    }

    QStringList listed() const
    {
        QStringList rows;
        const QTableWidget *list = FormAccWindow->ListViewRevAcc;
        for (int r = 0; r < list->rowCount(); ++r)
            rows << list->item(r, 0)->text() + u'|' + list->item(r, 1)->text() + u'|' +
                        list->item(r, 2)->text();
        return rows;
    }
    static QStringList asRows(const std::vector<ReverseAccessories::TEntry> &entries)
    {
        QStringList rows;
        for (const ReverseAccessories::TEntry &e : entries)
            rows << e.PartNo + u'|' + e.TypeCode + u'|' + e.Description;
        return rows;
    }

    void typeIn(const QString &partNo)
    {
        form->EditID1->clear();
        QTest::keyClicks(form->EditID1, partNo);
        ASSERT_EQ(form->LabelPartNo->text(), partNo);
    }
    QToolButton *button() const { return form->ReverseAccessories().BtnRevAccessories; }

    std::vector<const TProductNode *> rows;
    QHash<QString, QList<int>> rowsOfGroup;
};

} // namespace

TEST_F(ReverseAccessoriesWindow, ListsTheArticlesItIsAnAccessoryOf)
{
    TMainForm &f = startWithWindow();
    const TExpected expected = accessoryOfAFew();
    ASSERT_FALSE(expected.PartNo.isEmpty());
    EXPECT_EQ(button()->toolTip(), "is Accessory of..");

    typeIn(expected.PartNo);
    const QString typeCode = f.LabelTypeCode->text();
    const QString description = f.LabelDESCRIPTION->text();
    QTest::mouseClick(button(), Qt::LeftButton);
    TFormAccWindow &w = *FormAccWindow;
    ASSERT_FALSE(w.isHidden());
    const QString count = "  [" + QString::number(expected.Entries.size()) + "]";
    EXPECT_EQ(w.windowTitle(),
              expected.PartNo + " " + typeCode + " " + description + " is Accessory of.." + count);
    EXPECT_EQ(w.LabelHeadline->text(),
              " " + expected.PartNo + " - " + typeCode + " is Accessory of.." + count);
    EXPECT_EQ(listed(), asRows(expected.Entries));
    EXPECT_EQ(w.ListViewRevAcc->horizontalHeaderItem(0)->text(), f.Language().GetProgramString(14));
    EXPECT_EQ(w.ListViewRevAcc->horizontalHeaderItem(1)->text(), f.Language().GetProgramString(44));
    EXPECT_EQ(w.ListViewRevAcc->horizontalHeaderItem(2)->text(), f.Language().GetProgramString(43));
    EXPECT_EQ(w.ButtonClose->text(), f.Language().GetProgramString(26));
    EXPECT_EQ(w.LabelHeadline->font().pointSize(), f.MainLayout().ZoomPosition());
    EXPECT_EQ(w.ListViewRevAcc->horizontalHeader()->font(), w.LabelHeadline->font());

    // A click on an entry shows that article in the main window; the headline brings back
    // the searched one.
    const QTableWidget *list = w.ListViewRevAcc;
    const QRect second = list->visualRect(list->model()->index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(f.LabelPartNo->text(), expected.Entries[1].PartNo);
    ASSERT_NE(f.Search().FocusedProductNode(), nullptr);
    EXPECT_EQ(f.Search().FocusedProductNode()->Data.PartNo, expected.Entries[1].PartNo);
    QTest::mousePress(w.LabelHeadline, Qt::LeftButton);
    EXPECT_EQ(f.LabelPartNo->text(), expected.PartNo);

    // Rows a filter hides are found all the same.
    f.FProductListModel->SetRowsHidden([](const TProductNode &) { return true; });
    QTest::mouseClick(button(), Qt::LeftButton);
    EXPECT_EQ(listed(), asRows(expected.Entries));
    f.FProductListModel->ShowAllRows();

    // An article in no group: the message, and the window as it was.
    const QHash<QString, QSet<QString>> groups = groupsOfAccessories();
    const TProductNode *lone = f.FProductListModel->Rows().FindFirst([&](const TProductNode &n) {
        return !n.Data.IsGroupRow && n.Data.ButtonCode.isEmpty() && !n.Data.PartNo.isEmpty() &&
               !groups.contains(n.Data.PartNo);
    });
    ASSERT_NE(lone, nullptr);
    typeIn(lone->Data.PartNo);
    messages.clear();
    const QString title = w.windowTitle();
    QTest::mouseClick(button(), Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].kind, MessageDialogs::Kind::Warning);
    EXPECT_EQ(messages[0].title, "is Accessory of..");
    EXPECT_EQ(messages[0].text, lone->Data.PartNo + " - " + f.LabelTypeCode->text() + " - " +
                                    f.LabelDESCRIPTION->text() + "\r\n\r\n" +
                                    f.Language().GetProgramString(279));
    EXPECT_EQ(w.windowTitle(), title);
    EXPECT_EQ(listed(), asRows(expected.Entries));

    // Closing only hides the window.
    QTest::mouseClick(w.ButtonClose, Qt::LeftButton);
    EXPECT_TRUE(w.isHidden());
    EXPECT_EQ(FormAccWindow, &w);
}

TEST_F(ReverseAccessoriesWindow, MostCommonAccessoryStopsAtFiveHundred)
{
    TMainForm &f = startWithWindow();
    indexRows();
    const QHash<QString, QSet<QString>> groups = groupsOfAccessories();
    TExpected all;
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        TExpected e = articlesLinkingTo(it.key(), it.value());
        if (e.Entries.size() > all.Entries.size())
            all = std::move(e);
    }
    const QString common = all.PartNo;
    ASSERT_GE(all.Entries.size(), 500u) << "the sample's most common accessory";
    f.LabelPartNo->setText(common);
    QTest::mouseClick(button(), Qt::LeftButton);
    EXPECT_TRUE(FormAccWindow->windowTitle().endsWith("is Accessory of..  [>500]"));
    ASSERT_EQ(FormAccWindow->ListViewRevAcc->rowCount(), 500);
    // The first 500 of the list, in its order.
    EXPECT_EQ(listed(), asRows({all.Entries.begin(), all.Entries.begin() + 500}));
}

TEST_F(ReverseAccessoriesWindow, PlacementIsStoredAndRestored)
{
    TMainForm &f = startWithWindow();
    const QRect screen = f.screen()->availableGeometry();
    // Nothing stored: beside the main window's corner, 600 x 600, and on the screen.
    EXPECT_EQ(FormAccWindow->x(), f.x() + 100);
    EXPECT_EQ(FormAccWindow->size(), QSize(600, 600));
    EXPECT_TRUE(screen.contains(FormAccWindow->geometry())) << screen.height();
    FormAccWindow->move(40, 50);
    FormAccWindow->resize(420, 380);
    close();
    delete FormAccWindow;
    FormAccWindow = nullptr;

    create();
    FormAccWindow = new TFormAccWindow;
    EXPECT_EQ(FormAccWindow->pos(), QPoint(40, 50));
    EXPECT_EQ(FormAccWindow->size(), QSize(420, 380));

    // A place that leaves the window's foot below the screen is moved up.
    FormAccWindow->move(40, screen.bottom() - 100);
    close();
    delete FormAccWindow;
    FormAccWindow = nullptr;
    create();
    FormAccWindow = new TFormAccWindow;
    EXPECT_EQ(FormAccWindow->x(), 40);
    EXPECT_TRUE(screen.contains(FormAccWindow->geometry()));

    // The close button fills the middle half of the window.
    FormAccWindow->show();
    FormAccWindow->resize(800, 400);
    QCoreApplication::processEvents();
    const QMargins margins = FormAccWindow->PanelBottom->layout()->contentsMargins();
    EXPECT_EQ(margins.left(), 200);
    EXPECT_EQ(margins.right(), 200);
}

TEST_F(ReverseAccessoriesWindow, MadeOnFirstUseWhereTheStartWouldHavePlacedIt)
{
    // Nothing stored: the place is taken from the main window as it stands at the start.
    TMainForm &f = startWithAllRows();
    TFormAccWindow::KeepPlacementUntilMade();
    const QPoint corner = f.pos() + QPoint(100, 100);
    f.move(f.pos() + QPoint(30, 20));
    ASSERT_EQ(FormAccWindow, nullptr);
    // A session that never opened it stores that place.
    close();
    const auto stored = [this](const char *name) {
        RegistryConfig::reset();
        return TRegistryIniFile(key()).ReadInteger(QString(), QString::fromLatin1(name), -1);
    };
    EXPECT_EQ(QRect(stored("RevAccWindowPositionLeft"), stored("RevAccWindowPositionTop"),
                    stored("RevAccWindowWidth"), stored("RevAccWindowHeight")),
              QRect(corner, QSize(600, 600)));

    // Its first user makes it at the stored place; the button shows the list in it.
    storeInteger(QStringLiteral("RevAccWindowWidth"), 420);
    startWithAllRows();
    TFormAccWindow::KeepPlacementUntilMade();
    ASSERT_EQ(FormAccWindow, nullptr);
    TFormAccWindow *made = TFormAccWindow::Window();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->geometry(), QRect(corner, QSize(420, 600)));
    const TExpected expected = accessoryOfAFew();
    typeIn(expected.PartNo);
    QTest::mouseClick(button(), Qt::LeftButton);
    EXPECT_EQ(FormAccWindow, made);
    EXPECT_FALSE(made->isHidden());
    EXPECT_EQ(listed(), asRows(expected.Entries));
}
