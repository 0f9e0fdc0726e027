// Function keys and the Return key of the main window, driven by key events as the
// windows receive them; stand-in buttons record which action runs.
#include "MainFormFixture.h"
#include "core/DesktopLinks.h"
#include "core/ProductListModel.h"
#include "core/StartValues.h"
#include "core/forms/ClipboardActions.h"
#include "core/forms/ClipboardMonitor.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainWindowTools.h"
#include "core/forms/ProductTreePane.h"
#include "core/forms/QuickActionBar.h"
#include "core/forms/SearchSection.h"
#include "core/forms/SettingsDLG.h"
#include "fakes/FakeClipboard.h"
#include "partslist/PartsListModel.h"
#include "partslist/forms/UnitEditableListView.h"
#include "partslist/forms/UnitPartsList.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

class QuickActions : public MainFormFixture
{
protected:
    QByteArray windowsLanguage() const override { return "ENG"; }
    void SetUp() override
    {
        MainFormFixture::SetUp();
        beforeCreate = [this](TMainForm &f) { f.Clipboard().FClipboardPort = clipboard; };
    }
    void TearDown() override
    {
        delete PartListForm;
        PartListForm = nullptr;
        MainFormFixture::TearDown();
    }

    TMainForm &startShown(bool partsListWindow = false)
    {
        if (partsListWindow) {
            const auto before = beforeCreate;
            beforeCreate = [before](TMainForm &f) {
                before(f);
                PartListForm = new TPartListForm(f.PartsLists(), &f);
            };
        }
        start();
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // No start-up filter pass a second later over the rows put in place here.
        form->Tree().ListFilterTimer->stop();
        TProductListModel &model = *form->FProductListModel;
        model.BeginRebuild();
        model.Rows().Clear();
        TProductData d;
        d.PartNo = QStringLiteral("538935");
        d.TypeCode = QStringLiteral("CD-34");
        model.Rows().AddRoot(std::move(d));
        model.EndRebuild();
        // As before the first click on a row: a rebuild would bring the catalogue back.
        form->Start().FSearchFieldUntouched = true;
        form->Search().SearchProduct(QStringLiteral("538935"), true);
        return *form;
    }

    // A key as a window of the program receives it.
    static void key(QWidget *window, QEvent::Type type, Qt::Key k, bool autoRepeat = false)
    {
        QKeyEvent event(type, k, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(window->windowHandle(), &event);
    }

    // A stand-in for the button whose click an action runs; records into `clicks`.
    // The window's own button of that name, or a stand-in while the window has none.
    void recordClicks(const char *name)
    {
        auto *b = form->findChild<QToolButton *>(QString::fromLatin1(name));
        if (!b) {
            b = new QToolButton(form.get());
            b->setObjectName(QString::fromLatin1(name));
        }
        // Only the click counts here: the button's own work (a web request) stays out.
        QObject::disconnect(b, &QToolButton::clicked, nullptr, nullptr);
        QObject::connect(b, &QToolButton::clicked,
                         [this, name] { clicks.append(QString::fromLatin1(name)); });
    }

    // The menus are made when the function-key menu first opens.
    QAction *item(int key, int code) const
    {
        emit form->QuickActions().PopupMenuActionOnF->aboutToShow();
        for (const QList<QAction *> &items : form->QuickActions().FFunctionKeyMenus[key].Items) {
            for (QAction *a : items) {
                if (a->property("tag").toInt() == code)
                    return a;
            }
        }
        return nullptr;
    }
    int storedCode(int key)
    {
        RegistryConfig::reset();
        return TRegistryIniFile(MainFormFixture::key())
            .ReadInteger(QString(), QStringLiteral("F%1L").arg(key), -1);
    }

    std::shared_ptr<fakes::FakeClipboard> clipboard = std::make_shared<fakes::FakeClipboard>();
    QStringList clicks;
};

TEST_F(QuickActions, FunctionKeyRunsOnReleaseAndRepeatNeverOnTheFirstPress)
{
    storeInteger(QStringLiteral("F5L"), 81); // copy the part number
    TMainForm &f = startShown();
    const QString title = f.QuickActions().CB_Copybacktoclipboard->title() + " > " +
                          f.QuickActions().ActionItem("CB_PartNo")->text();
    EXPECT_EQ(f.QuickActions().FFunctionKeyMenus[5].Key->title(), title);
    EXPECT_TRUE(
        f.QuickActions().FFunctionKeyMenus[5].Items.isEmpty()); // not made before the menu opens
    key(&f, QEvent::KeyRelease, Qt::Key_F5);
    EXPECT_EQ(clipboard->writes, QStringList{"538935\r\n"});
    clipboard->writes.clear();
    ASSERT_TRUE(item(5, 81)->isChecked());
    EXPECT_EQ(f.QuickActions().FFunctionKeyMenus[5].Key->title(), title);

    key(&f, QEvent::KeyPress, Qt::Key_F5);
    EXPECT_TRUE(clipboard->writes.isEmpty());
    key(&f, QEvent::KeyRelease, Qt::Key_F5, true); // the release of an auto-repeat pair
    key(&f, QEvent::KeyPress, Qt::Key_F5, true);
    key(&f, QEvent::KeyRelease, Qt::Key_F5, true);
    key(&f, QEvent::KeyPress, Qt::Key_F5, true);
    EXPECT_EQ(clipboard->writes.size(), 2);
    key(&f, QEvent::KeyRelease, Qt::Key_F5);
    EXPECT_EQ(clipboard->writes, QStringList(3, "538935\r\n"));
    EXPECT_TRUE(
        f.ClipboardMonitor().FIgnoreClipboardUpdate); // the copy is marked as the program's own

    // The key works in a modal dialog too; a key without an action does nothing.
    QDialog dialog(&f);
    dialog.setModal(true);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    key(&dialog, QEvent::KeyRelease, Qt::Key_F5);
    key(&dialog, QEvent::KeyRelease, Qt::Key_F6);
    EXPECT_EQ(clipboard->writes.size(), 4);
}

TEST_F(QuickActions, ChoosingActionsAndStoringThem)
{
    storeInteger(QStringLiteral("F3L"), 85);
    storeInteger(QStringLiteral("F4L"), 4242); // no item has this code
    TMainForm &f = startShown();
    const QString f4 = f.QuickActions().FFunctionKeyMenus[4].Key->title();

    // The no-action item clears F3, each time it is chosen.
    ASSERT_TRUE(item(3, 85)->isChecked());
    QAction *none = f.QuickActions().FFunctionKeyMenus[3].NoAction;
    for (int i = 0; i < 2; ++i) {
        none->trigger();
        EXPECT_FALSE(item(3, 85)->isChecked());
        EXPECT_EQ(f.QuickActions().FFunctionKeyMenus[3].Key->title(), none->text());
    }

    // "Browser: Chrome" for F2: the settings' browser choice, nothing opened.
    item(2, 502)->trigger();
    EXPECT_TRUE(item(2, 502)->isChecked());
    EXPECT_TRUE(f.QuickActions().FFunctionKeyMenus[2].Key->title().endsWith(" > Browser: Chrome"));
    key(&f, QEvent::KeyRelease, Qt::Key_F2);
    EXPECT_EQ(Settings->CBBrowser->currentIndex(), 2);
    EXPECT_TRUE(clipboard->writes.isEmpty());

    // Another item of F2 replaces the first; a language code of the selected entry does
    // nothing.
    const int entry = f.LanguageCB->currentIndex();
    item(2, 100 + entry)->trigger();
    EXPECT_FALSE(item(2, 502)->isChecked());
    key(&f, QEvent::KeyRelease, Qt::Key_F2);
    EXPECT_EQ(f.LanguageCB->currentIndex(), entry);
    EXPECT_EQ(f.QuickActions().FFunctionKeyMenus[4].Key->title(), f4); // a key without an action
    close();
    EXPECT_EQ(storedCode(2), 100 + entry);
    EXPECT_EQ(storedCode(3), 200);
    EXPECT_EQ(storedCode(4), 200);
    EXPECT_EQ(storedCode(5), 200);
}

TEST_F(QuickActions, ChoicesKeptWhenTheMenusWereNeverOpened)
{
    storeInteger(QStringLiteral("F3L"), 85);
    storeInteger(QStringLiteral("F4L"), 4242);
    storeInteger(QStringLiteral("F6L"), 333); // the no-action item
    TMainForm &f = startShown();
    EXPECT_FALSE(f.QuickActions().FFunctionKeyMenus[4].Key->title().contains(" > "));
    EXPECT_FALSE(f.QuickActions().FFunctionKeyMenus[6].Key->title().contains(" > "));
    close();
    EXPECT_EQ(storedCode(3), 85);
    EXPECT_EQ(storedCode(4), 200);
    EXPECT_EQ(storedCode(6), 200);
}

TEST_F(QuickActions, LanguageAndQuickStartCodes)
{
    TMainForm &f = startShown();
    const int other = f.LanguageCB->currentIndex() == 0 ? 1 : 0;
    item(7, 100 + other)->trigger();
    key(&f, QEvent::KeyRelease, Qt::Key_F7);
    EXPECT_EQ(f.LanguageCB->currentIndex(), other);
    EXPECT_EQ(f.LabelPartNo->text(), "538935"); // the article is shown again

    f.LocalTools().SpeedButtonAdd[2]->setToolTip("Tool");
    QObject::connect(f.LocalTools().SpeedButtonAdd[2], &QToolButton::clicked,
                     [this] { clicks.append("SpeedButtonAdd2"); });
    item(8, 302)->trigger();
    key(&f, QEvent::KeyRelease, Qt::Key_F8);
    EXPECT_EQ(clicks, QStringList{"SpeedButtonAdd2"});
}

TEST_F(QuickActions, ReturnRunsTheCheckedTogglesInOrder)
{
    TMainForm &f = startShown(true);
    const auto rows = [] { return PartListForm->Model(PartListForm->CurrentList())->Count(); };
    recordClicks("BtnDeliveryDate");
    auto *search = new QToolButton(&f);
    search->setObjectName("ButtonSearch");
    QObject::connect(search, &QToolButton::clicked,
                     [&] { clicks.append(QStringLiteral("ButtonSearch, rows %1").arg(rows())); });
    f.QuickActions().ActionItem("RET_PL")->setChecked(true);
    f.QuickActions().ActionItem("RET_ShippingDate")->setChecked(true);
    f.QuickActions().ActionItem("RET_PartNo")->setChecked(true);
    // The search page is recorded when it is opened.
    struct SearchOpener : ILinkOpener
    {
        std::function<void()> opened;
        bool OpenUrl(const QUrl &) override
        {
            opened();
            return true;
        }
        QString BrowserProgram(int) override { return {}; }
        bool StartBrowser(const QString &, const QString &) override { return false; }
    };
    auto opener = std::make_shared<SearchOpener>();
    opener->opened = [&] { clicks.append(QStringLiteral("ButtonSearch, rows %1").arg(rows())); };
    f.Clipboard().FLinkOpener = opener;
    f.QuickActions().ActionItem("RET_PL")->setChecked(true);
    f.QuickActions().ActionItem("RET_ShippingDate")->setChecked(true);
    f.QuickActions().ActionItem("RET_PartNo")->setChecked(true);
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));

    // The search page first, then the article into the parts list, the copy last.
    f.EditID1->setFocus();
    QTest::keyClick(f.EditID1, Qt::Key_Return);
    EXPECT_EQ(clicks, QStringList({"BtnDeliveryDate", "ButtonSearch, rows 0"}));
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(clipboard->writes, QStringList{"538935\r\n"});

    // Not while an order id waits for Return, the product tree or a parts list has the
    // focus, or the Return actions are off.
    clicks.clear();
    f.Search().FOrderIdPending = true;
    QTest::keyClick(f.ProductList, Qt::Key_Return);
    f.Search().FOrderIdPending = false;
    f.ProductTree->setFocus();
    QTest::keyClick(f.ProductTree, Qt::Key_Return);
    EXPECT_TRUE(clicks.isEmpty());
    PartListForm->show();
    PartListForm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(PartListForm));
    PartListForm->ListView(PartListForm->CurrentList())->setFocus();
    f.QuickActions().RunReturnKeyAction();
    EXPECT_TRUE(clicks.isEmpty());
    PartListForm->hide();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));

    f.ProductList->setFocus();
    f.QuickActions().ButtonActionOnReturn->click();
    EXPECT_FALSE(f.QuickActions().RET_Enabled->isChecked());
    EXPECT_EQ(TMainForm::ImageIndex(f.QuickActions().ButtonActionOnReturn), 2);
    QTest::keyClick(f.ProductList, Qt::Key_Return);
    EXPECT_TRUE(clicks.isEmpty());
    f.QuickActions().ButtonActionOnReturn->click();
    EXPECT_EQ(TMainForm::ImageIndex(f.QuickActions().ButtonActionOnReturn), 3);
    QTest::keyClick(f.ProductList, Qt::Key_Return);
    EXPECT_EQ(clicks.size(), 2);
    EXPECT_EQ(rows(), 2);
}

TEST_F(QuickActions, GroupCheckMarks)
{
    TMainForm &f = start();
    // The design: no copy-back, nothing opened or added; the Return key copies nothing.
    EXPECT_FALSE(f.QuickActions().CB_Copybacktoclipboard->menuAction()->isChecked());
    EXPECT_FALSE(f.QuickActions().DO_DirectlyOpen->menuAction()->isChecked());
    EXPECT_FALSE(f.QuickActions().AT_Addto->menuAction()->isChecked());
    EXPECT_TRUE(f.QuickActions().CB_DoNothing->isChecked());
    EXPECT_TRUE(f.QuickActions().ActionItem("RET_Search")->isChecked());

    f.QuickActions().ActionItem("CB_TypePartNo")->trigger();
    f.QuickActions().ActionItem("DO_Datasheet")->trigger();
    f.QuickActions().ActionItem("RET_Type")->trigger();
    EXPECT_FALSE(f.QuickActions().CB_DoNothing->isChecked()); // one choice of the copy-back
    EXPECT_TRUE(f.QuickActions().CB_Copybacktoclipboard->menuAction()->isChecked());
    EXPECT_TRUE(f.QuickActions().DO_DirectlyOpen->menuAction()->isChecked());
    EXPECT_FALSE(f.QuickActions().AT_Addto->menuAction()->isChecked());
    EXPECT_TRUE(f.QuickActions().RET_CopyToClip->menuAction()->isChecked());
    f.QuickActions().ActionItem("AT_Sorvane")->trigger();
    f.QuickActions().CB_DoNothing->trigger();
    EXPECT_TRUE(f.QuickActions().AT_Addto->menuAction()->isChecked());
    EXPECT_FALSE(f.QuickActions().CB_Copybacktoclipboard->menuAction()->isChecked());
}

} // namespace
