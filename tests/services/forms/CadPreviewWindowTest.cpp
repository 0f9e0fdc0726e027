// The main window's CAD-preview button and the preview window, over a stand-in browser.
#include "FakeEmbeddedBrowser.h"
#include "core/ProductListModel.h"
#include "core/ProgramGlobals.h"
#include "core/StartValues.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainFormFixture.h"
#include "core/forms/MainWindowLayout.h"
#include "core/forms/ProductTreePane.h"
#include "core/forms/SearchSection.h"
#include "core/forms/SettingsDLG.h"
#include "services/forms/MainFormCadPreview.h"
#include "services/forms/UnitCADPreview.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

const QString kPreview = QStringLiteral("https://www.maker.test/us/en/cax/cad-preview/?part=");

// The main form with three rows in its list, over fake browsers. start() creates the form and has
// to run before show(), button() and preview(), which all go through it.
class CadPreviewWindow : public MainFormFixture
{
protected:
    QByteArray windowsLanguage() const override { return "ENG"; }

    TMainForm &start()
    {
        create();
        Settings->ProductRangeButton(2)->setChecked(true);
        form->FormActivate();
        // Stopped so that a pending list filter cannot fire later, while a test waits in the event
        // loop with the rows set by hand.
        form->Tree().ListFilterTimer->stop();
        TProductListModel &model = *form->FProductListModel;
        model.BeginRebuild();
        model.Rows().Clear();
        const auto add = [&model](const char *partNo, bool group) {
            TProductData d;
            d.PartNo = QString::fromLatin1(partNo);
            d.TypeCode = QStringLiteral("DSBC-32");
            d.ButtonCode = QStringLiteral("F");
            d.IsGroupRow = group;
            model.Rows().AddRoot(std::move(d));
        };
        // The order counts: the group row is the third, and a later case picks it through index(2,
        // 1).
        add("8000000", false);
        add("8000001", false);
        add("8000002", true);
        model.EndRebuild();
        // Set after the activation, so these fixed values are the ones in force. kPreview begins
        // with the same base and locale and has to change together with them.
        form->Language().FWebBase = QStringLiteral("https://www.maker.test/");
        form->Language().FLocaleSegment = QStringLiteral("us/en");
        form->User().FAnalyticsParam = QStringLiteral("&cid=pardex");
        return *form;
    }
    // The article as a click on its row shows it: the only row selected.
    void show(const QString &partNo, const QString &id1)
    {
        // Needed because a case may have selected all rows before, and the preview needs a single
        // one.
        form->ProductList->clearSelection();
        ASSERT_TRUE(form->Search().SearchProduct(partNo, true));
        form->EditID1->setText(id1);
        // A code of an earlier article, hidden.
        form->EditID2->setText(QStringLiteral("R3"));
    }
    QToolButton *button() const { return form->CadPreview().ButtonCADPreview; }
    TFormCADPreview *preview() const { return form->CadPreview().Window(); }
    // Valid only once a browser has been made, that is after the first press of the button;
    // addresses() checks for that itself.
    TFakeBrowser &browser() const { return *TFakeBrowser::last(); }
    // The addresses the preview was sent to.
    QStringList addresses() const
    {
        QStringList urls;
        if (TFakeBrowser::last())
            for (const TFakeBrowser::Navigation &n : browser().navigations)
                urls.append(n.url.toString(QUrl::FullyEncoded));
        return urls;
    }
    int readInteger(const QString &name)
    {
        // Makes the value come from the stored settings and not from memory; -1 tells that it is
        // missing.
        RegistryConfig::reset();
        TRegistryIniFile ini(key());
        return ini.ReadInteger(QString(), name, -1);
    }

    FakeBrowsers browsers;
};

TEST_F(CadPreviewWindow, TheButtonShowsAndHidesTheWindowWhereItWasAndTheCloseKeepsIt)
{
    // Stored before start(), so the values are there when the form and the preview window are
    // made. The "0" means undocked, which is why the window opens at the stored 40, 60 and not at
    // the main window's edge.
    storeString("3DWindowAlligned", "0");
    storeInteger("Window3DPreviewLeft", 40);
    storeInteger("Window3DPreviewTop", 60);
    storeInteger("Window3DPreviewWidth", 30); // below the least size
    storeInteger("Window3DPreviewHeight", 300);
    TMainForm &f = start();
    show("8000000", "AB C");
    EXPECT_EQ(preview(), nullptr); // made at the first press
    EXPECT_EQ(button()->text(), "\u25BA\n3D\n\u25BA");
    EXPECT_EQ(button()->accessibleName(), "Show or hide the 3D CAD preview"); // its hint

    button()->click();
    ASSERT_NE(preview(), nullptr);
    TFormCADPreview &w = *preview();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(w.pos(), QPoint(40, 60));
    // The stored width of 30 is raised to the least width of 50, and the height of 300 is kept.
    EXPECT_EQ(w.size(), QSize(50, 300));
    EXPECT_FALSE(w.BtnAlign3DWindow->isChecked());
    EXPECT_EQ(w.BtnAlign3DWindow->property("imageIndex").toInt(), 0);
    EXPECT_EQ(w.ButtonUpdatePreview->toolTip(), "Update View");
    EXPECT_EQ(w.BtnAlign3DWindow->toolTip(), "3D Window alignment");
    EXPECT_EQ(button()->text(), "\u25C4\n3D\n\u25C4");
    // Its own profile, the program's user agent, no page menu.
    EXPECT_TRUE(browser().options.OwnProfile);
    EXPECT_EQ(browser().options.UserAgent, UserAgentText);
    EXPECT_FALSE(browser().options.ContextMenu);

    // Once the browser is ready, the shown article's preview (the hidden ID2 is not sent).
    ASSERT_TRUE(QTest::qWaitFor([&] { return addresses().size() == 1; }));
    EXPECT_EQ(addresses()[0],
              kPreview + "8000000&identCode1=AB%20C&identCode2=&cid=pardex&caller=pr");
    EXPECT_FALSE(browser().isHidden());
    EXPECT_EQ(w.windowTitle(), "8000000 | AB C");

    button()->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(button()->text(), "\u25BA\n3D\n\u25BA");
    // Shown again: the article shown now.
    show("8000001", "XY-1");
    f.CadPreview().ButtonCADPreviewClick();
    // No waiting this time: the browser is ready already, so the address is sent within the click
    // handler.
    ASSERT_EQ(addresses().size(), 2);
    EXPECT_EQ(addresses()[1],
              kPreview + "8000001&identCode1=XY-1&identCode2=&cid=pardex&caller=pr");
    EXPECT_EQ(TFakeBrowser::made().size(), 1u); // the same browser

    w.resize(120, 200);
    close();
    // The new width, neither the 30 stored at first nor the 50 it was raised to.
    EXPECT_EQ(readInteger("Window3DPreviewWidth"), 120);
    EXPECT_EQ(readInteger("Window3DPreviewHeight"), 200);
    EXPECT_EQ(readInteger("Window3DPreviewLeft"), 40);
}

TEST_F(CadPreviewWindow, TheWindowShowsOnlyWhatItCanShow)
{
    TMainForm &f = start();
    show("8000000", "AB C");
    button()->click();
    TFormCADPreview &w = *preview();
    ASSERT_TRUE(QTest::qWaitFor([&] { return addresses().size() == 1; }));

    // An order id from the web configurator.
    f.BtnQuenlot->setText(QStringLiteral("C1234567"));
    f.BtnQuenlot->show();
    w.ButtonUpdatePreview->click();
    EXPECT_EQ(addresses().back(),
              kPreview + "8000000&identCode1=C1234567&cid=pardex&acceptExemplary=0&caller=pr");
    EXPECT_EQ(w.windowTitle(), "8000000 | C1234567");
    // Hidden again so that the order id does not take part in the cases below, which depend on the
    // selection and the search field.
    f.BtnQuenlot->hide();

    struct Case
    {
        const char *why;
        std::function<void()> select;
    };
    const Case cases[] = {
        {"two rows selected",
         [&] {
             // Leaves one valid article selected first, so the second selected row is the only
             // reason for showing nothing.
             show("8000000", "AB C");
             f.ProductList->selectAll();
         }},
        {"the article's type code in the search field", [&] { show("8000000", "DSBC-32"); }},
        {"a number in the search field", [&] { show("8000000", "12345"); }},
        {"a group row",
         [&] {
             f.ProductList->clearSelection();
             f.ProductList->setCurrentIndex(f.ProductList->model()->index(2, 1));
         }},
    };
    for (const Case &c : cases) {
        c.select();
        // Counted after the selection and before the press, so only an address sent by the update
        // button would make the case fail.
        const qsizetype before = addresses().size();
        w.ButtonUpdatePreview->click();
        EXPECT_EQ(addresses().size(), before) << c.why;
        EXPECT_TRUE(browser().isHidden()) << c.why;
        EXPECT_EQ(w.windowTitle().toStdString(), "") << c.why;
    }
}

TEST_F(CadPreviewWindow, TheAlignButtonDocksTheWindowAtTheMainWindowsRightEdge)
{
    TMainForm &f = start();
    f.move(100, 80);
    f.resize(900, 600);
    show("8000000", "AB C");
    button()->click(); // docked by default
    TFormCADPreview &w = *preview();
    EXPECT_TRUE(w.BtnAlign3DWindow->isChecked());
    // The left edge is the main window's x of 100 plus its width including the frame, and the top
    // is its y of 80.
    EXPECT_EQ(w.pos(), QPoint(100 + f.frameGeometry().width(), 80));

    w.BtnAlign3DWindow->click(); // undocked: the window stays where it is moved to
    EXPECT_EQ(w.BtnAlign3DWindow->property("imageIndex").toInt(), 0);
    w.move(10, 10);
    // Aligning has no effect while the align button is unchecked, so the window stays at 10, 10.
    // Pressing the button again moves it back without a further call.
    f.MainLayout().AlignCADPreviewWindow();
    EXPECT_EQ(w.pos(), QPoint(10, 10));
    w.BtnAlign3DWindow->click();
    EXPECT_EQ(w.BtnAlign3DWindow->property("imageIndex").toInt(), 1);
    EXPECT_EQ(w.pos(), QPoint(100 + f.frameGeometry().width(), 80));
}

} // namespace
